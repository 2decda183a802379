/*
 * Runs the keypad controller with the SunVote driver on a simulator library, from opening the base
 * to votes, key presses, exam cards and a lost base. The test loads the same library as the
 * driver, so its scripting calls change what the driver meets, and the recorded calls show what
 * the driver did. The class, the keypad ids and the driver family are set before OpenReady. After
 * that the controller works on its own time, so tests wait with stepUntil.
 */
#include "features/classroom/keypad/CCTDeviceControllerSunvote.h"
#include "features/classroom/keypad/CSunvoteExamStatus.h"
#include "os/DynamicLibrary.h"
#include "tests/features/classroom/KeypadFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using vqtest::kClass;

// The SunVote simulator's scripting calls, through the same library the driver loads.
class SunvoteSimulator {
public:
    SunvoteSimulator() {
        std::string error;
        library = os::DynamicLibrary::open(SUNVOTE_SIM, &error);
        EXPECT_TRUE(library) << error;
        reset = library->function<void()>("SVSIM_Reset", &error);
        setBase = library->function<void(const char*, int, int)>("SVSIM_SetBase", &error);
        key = library->function<void(const char*, int, const char*)>("SVSIM_Key", &error);
        lose = library->function<void()>("SVSIM_Lose", &error);
        callsText = library->function<int(char*, int)>("SVSIM_Calls", &error);
        EXPECT_TRUE(reset && setBase && key && lose && callsText) << error;
        // A library loaded twice in one process shares its state, so what an earlier test scripted
        // could otherwise carry over.
        reset();
    }
    // The body runs before the members are destroyed, so the library is still loaded for this
    // call.
    ~SunvoteSimulator() { reset(); }
    std::string Calls() {
        // Filled with zeros, so the text stays terminated wherever a shorter log ends.
        std::vector<char> buffer(65536, '\0');
        callsText(buffer.data(), static_cast<int>(buffer.size()));
        return buffer.data();
    }
    // The added line break stops a longer line from matching: "0:7" is not found in "0:70".
    bool Called(const std::string& line) { return Calls().find(line + "\n") != std::string::npos; }

    // The pointers below lead into this library and are valid only while it stays open.
    std::optional<os::DynamicLibrary> library;
    void (*reset)() = nullptr;
    // code, connect answer (1 "1", 0 none, 2 "0"), whether the connection check passes
    void (*setBase)(const char*, int, int) = nullptr;
    void (*key)(const char* keypad, int kind, const char* value) = nullptr;
    void (*lose)() = nullptr;
    int (*callsText)(char*, int) = nullptr;
};

class SunvoteDriverTest : public vqtest::KeypadFixture {
protected:
    SunvoteDriverTest() {
        // The class has three students, but the id list gives a keypad to 101 alone, number 7.
        AddClass(kClass, {{101, 1}, {102, 1}, {103, 1}});
        KeypadIds(R"({"data":["UKEYPADID101","7"]})");
        tmpFolder = ::testing::TempDir() + "sunvote-" + std::to_string(::getpid());
        std::filesystem::create_directories(tmpFolder);
        places.userTmpDir = [this] { return tmpFolder; };
        UseFamilies({CCTKeypadPlaces::SunvoteFamily(SUNVOTE_SIM)});
    }
    ~SunvoteDriverTest() override {
        // The controller ends before its folder is removed, so it cannot write there afterwards.
        EndController();
        std::filesystem::remove_all(tmpFolder);
    }
    // A failed ASSERT leaves this helper but not the test that called it.
    void Command(const char* json) {
        vqJson command;
        ASSERT_TRUE(command.parse(json));
        Controller()->Execute(command);
    }
    // Gives the last message with code 2011, or null if there is none. The pointer leads into
    // listener.messages, so use it before that list changes.
    const CCTControllerMsg* LastPress() const {
        const CCTControllerMsg* press = nullptr;
        for (const CCTControllerMsg& m : listener.messages)
            press = m.m_nMsgCode == 2011 ? &m : press;
        return press;
    }

    // Outlives the destructor's body, so the simulator is reset only after the controller has
    // ended.
    SunvoteSimulator sim;
    std::string tmpFolder;
};

TEST_F(SunvoteDriverTest, AnOpenBaseIsNamedByItsCodeAndKnowsTheClassKeypads) {
    OpenReady();
    EXPECT_EQ(Controller()->GetDeviceName(), "ztB7");
    EXPECT_TRUE(sim.Called("WriteHDParam 0 48 0:7"));
    EXPECT_EQ(Controller()->FindUserByKeypad("7"), 101);
}

TEST_F(SunvoteDriverTest, AQuestionWithTwoBlanksReadsTheBasesKeyValues) {
    OpenReady();
    Command(R"({"cmd":"set-question-type","params":{"qtype":1,"blank_count":2}})");
    ASSERT_TRUE(Controller()->RequestMode(CCTControllerThread::kCollect));
    ASSERT_TRUE(
        harness.stepUntil([&] { return Controller()->GetState() == CCTControllerThread::kCollecting; }));
    // 14 is the vote's mode, and the text after it repeats "3:0" once for each of the two blanks.
    EXPECT_TRUE(sim.Called("VoteStart2 14 5,0,2,3:0,3:0"));
    // Blank 2 with key value 1, which should arrive as "2:A".
    sim.key("7", 1, "2:1");
    ASSERT_TRUE(harness.stepUntil([&] { return LastPress() != nullptr; }));
    EXPECT_EQ(LastPress()->m_strData, "2:A");
    EXPECT_EQ(LastPress()->m_nUserId, 101);
    EXPECT_EQ(LastPress()->m_nType, 2);
}

TEST_F(SunvoteDriverTest, TemporaryCardsOfAnExamArePairedAndKept) {
    OpenReady();
    Command(R"({"cmd":"set-exam-questions","params":[{"id":"q1","type":1},{"id":"q2","type":4}]})");
    // Cards and students are paired by position. With three students and two cards, 103 gets none.
    Command(R"({"cmd":"add-temp-card","params":{"userids":[101,102,103],"cardids":["T1","T2"]}})");
    const std::map<std::string, int> kept{{"T1", 101}, {"T2", 102}};
    // The file is written by the controller in its own time, so the pairs are looked up after it
    // has appeared.
    ASSERT_TRUE(harness.stepUntil([&] { return CSunvoteExamStatus::Load(tmpFolder) == kept; }));
    EXPECT_EQ(Controller()->FindUserByKeypad("T1"), 101);
    EXPECT_EQ(Controller()->FindUserByKeypad("T2"), 102);
    // The student's own keypad is stale while the temporary card stands in: it names nobody.
    EXPECT_EQ(Controller()->FindUserByKeypad("7"), 0);
    ASSERT_TRUE(Controller()->RequestMode(CCTControllerThread::kCollect));
    // Mode 200 is the exam's, and the 2 after "1," counts its questions.
    ASSERT_TRUE(harness.stepUntil([&] { return sim.Called("VoteStart2 200 1,2,6,q1:4,q2:1#4"); }));
}

TEST_F(SunvoteDriverTest, ALostBaseLosesTheReceiver) {
    OpenReady();
    sim.lose();
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2007); }));
    EXPECT_EQ(Controller()->GetState(), CCTControllerThread::kLost);
}

TEST_F(SunvoteDriverTest, ABaseThatDoesNotAnswerFailsTheProbeAndTheNextFamilyIsTried) {
    // The connect answer is "none" although the connection check would pass, so the missing answer
    // alone makes the probe fail.
    sim.setBase("B7", 0, 1);
    UseFamilies(
        {CCTKeypadPlaces::SunvoteFamily(SUNVOTE_SIM), [receiver = receiver](CCTControllerThread& owner) {
             return std::unique_ptr<CCTDeviceControllerImpl>(new vqtest::ScriptedDriver(owner, receiver));
         }});
    OpenReady();
    // This name comes from the scripted driver, so the second family was the one opened.
    EXPECT_EQ(Controller()->GetDeviceName(), "fk7");
}

}  // namespace
