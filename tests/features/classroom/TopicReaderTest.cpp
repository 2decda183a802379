/*
 * Checks the topic reader in three steps: its JSON answers turned into presses, the choice of a
 * device path, and a whole controller run on a simulated reader library. The fixture names a first
 * library that does not exist, so its tests reach the second one. Events sent through the
 * simulator come back as controller messages in the listener, where the tests read them.
 */
#include "features/classroom/keypad/CCTDeviceControllerTopicReader.h"
#include "features/classroom/keypad/CCTReaderAnswer.h"
#include "os/DynamicLibrary.h"
#include "tests/features/classroom/KeypadFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::kClass;

TEST(ReaderAnswers, AnswerTextsBecomeKeypadData) {
    // Spaces are removed, so " A C " gives AC. SmallNum is added as ":2" only when the question
    // has two blanks, and type 8 turns the answer into "rush". Entries that are not objects or
    // lack a card are skipped, unreadable bytes become question marks, and text that is not a JSON
    // list gives no presses.
    struct Case {
        int type;
        const char* text;
        int blanks;
        std::vector<std::string> presses;  // card=data
    } cases[] = {
        {2, "[{\"CardID\":\"11\",\"RepeatFlag\":\"1\",\"Answer\":\"\xA1\xC1\"}]", 1, {"11=B"}},
        {2, "[{\"CardID\":\"11\",\"RepeatFlag\":\"1\",\"Answer\":\" \xA1\xCC\\t\"}]", 1, {"11=A"}},
        {2,
         R"([{"CardID":"12","RepeatFlag":"1","Answer":" A C "},{"CardID":"13","Answer":"D"}])",
         1,
         {"12=AC", "13=D"}},
        {2, R"([{"CardID":"12","Answer":"B","SmallNum":"2"}])", 2, {"12=B:2"}},
        {2, R"([{"CardID":"12","Answer":"B","SmallNum":"2"}])", 1, {"12=B"}},
        {8, R"([{"CardID":"14","Answer":"C"}])", 1, {"14=rush"}},
        {2, R"([{"Answer":"C"},{"CardID":5},7,"x"])", 1, {}},
        {2, "[{\"CardID\":\"15\",\"Answer\":\"\xFF\xFE\"}]", 1, {"15=??"}},
        {2, R"({"CardID":"16"})", 1, {}},
        {2, "not json", 1, {}},
        {5, R"([{"CardID":"17","Answer":"C"}])", 1, {}},
        {2, nullptr, 1, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const CCTReaderPress& press : ReadReaderPresses(c.type, c.text, c.blanks))
            got.push_back(press.cardId + "=" + press.data);
        EXPECT_EQ(got, c.presses) << (c.text ? c.text : "(null)");
    }
}

TEST(ReaderAnswers, TheDevicePathIsTheFirstEntryOfTwoCharactersOrMore) {
    EXPECT_EQ(CCTDeviceControllerTopicReader::PathFromList("/dev/a;/dev/b;"), "/dev/a");
    // The empty entry and the single "x" are too short, so the third entry is taken.
    EXPECT_EQ(CCTDeviceControllerTopicReader::PathFromList(";x;/dev/b"), "/dev/b");
    EXPECT_EQ(CCTDeviceControllerTopicReader::PathFromList("x;"), "");
    EXPECT_EQ(CCTDeviceControllerTopicReader::PathFromList(""), "");
}

// The reader simulator's scripting calls, through the same library the driver loads.
class ReaderSimulator {
public:
    ReaderSimulator() {
        std::string error;
        library = os::DynamicLibrary::open(TOPICREADER_V2_SIM, &error);
        EXPECT_TRUE(library) << error;
        reset = library->function<void()>("TPSIM_Reset", &error);
        emit = library->function<void(int, int, const char*, int)>("TPSIM_Emit", &error);
        calls = library->function<int(char*, int)>("TPSIM_Calls", &error);
        setDevices = library->function<void(const char*)>("TPSIM_SetDevices", &error);
        pending = library->function<int()>("TPSIM_Pending", &error);
        reset();
    }
    std::string Calls() {
        // The first call, without a buffer, returns the length. One more character makes room for
        // the terminator, which the resize below removes again.
        std::string text(calls(nullptr, 0) + 1, '\0');
        calls(text.data(), static_cast<int>(text.size()));
        text.resize(text.size() - 1);
        return text;
    }

    std::optional<os::DynamicLibrary> library;
    void (*reset)() = nullptr;
    void (*emit)(int, int, const char*, int) = nullptr;
    int (*calls)(char*, int) = nullptr;
    void (*setDevices)(const char*) = nullptr;
    int (*pending)() = nullptr;
};

class TopicReaderTest : public vqtest::KeypadFixture {
protected:
    TopicReaderTest() {
        UseFamilies(CCTKeypadPlaces::ReaderFamilies("libNoSuchReader.so", TOPICREADER_V2_SIM));
    }
    // Flattens the messages with code 2011 into "keypad:user:data" in the order heard, so one
    // comparison covers sender, student and answer.
    std::vector<std::string> Presses() {
        std::vector<std::string> heard;
        for (const CCTControllerMsg& m : listener.messages) {
            if (m.m_nMsgCode == 2011)
                heard.push_back(m.m_strKeypadId + ":" + std::to_string(m.m_nUserId) + ":" + m.m_strData);
        }
        return heard;
    }
    ReaderSimulator sim;
};

TEST_F(TopicReaderTest, AMissingFirstLibraryFallsThroughToTheSecondAndItsPressesArrive) {
    AddClass(kClass, {{101, 1}, {102, 1}});
    // Ids and keypads alternate in the list: 101 holds keypad 11 and 102 holds 12.
    KeypadIds(R"({"data":["UKEYPADID101","11","UKEYPADID102","12"]})");
    OpenReady();
    EXPECT_EQ(Controller()->GetDeviceName(), "tb77");
    ASSERT_TRUE(Controller()->RequestMode(CCTControllerThread::kCollect));
    // The calls are read after this message, so the start of collecting is already among them.
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2009); }));
    const std::string calls = sim.Calls();
    // The white list is on from the start and holds the class's keypads.
    EXPECT_NE(
        calls.find("EnableWhitelist 1\nRemovefromWhitelist *\nAddtoWhitelist 11;12;\nSetWorkMode 1 0\n"),
        std::string::npos)
        << calls;

    // Five events give three presses. The second repeats RepeatFlag 3 for the same card and is
    // dropped, while flag 4 from that card counts as a new press.
    sim.emit(2, 1, R"([{"CardID":"11","RepeatFlag":"3","Answer":"A"}])", 0);
    sim.emit(2, 1, R"([{"CardID":"11","RepeatFlag":"3","Answer":"A"}])", 0);  // the same press again
    sim.emit(2, 1, R"([{"CardID":"12","RepeatFlag":"1","Answer":" B D "}])", 0);
    sim.emit(2, 0, R"([{"CardID":"12","RepeatFlag":"2","Answer":"C"}])", 0);  // no count: nothing
    sim.emit(2, 1, R"([{"CardID":"11","RepeatFlag":"4","Answer":"C"}])", 0);
    // Waiting for pending to reach 0 as well makes sure the events that should give nothing have
    // also been handled before the comparison.
    ASSERT_TRUE(harness.stepUntil([&] { return sim.pending() == 0 && Presses().size() >= 3; }));
    EXPECT_EQ(Presses(), (std::vector<std::string>{"11:101:A", "12:102:BD", "11:101:C"}));
}

TEST_F(TopicReaderTest, AVanishedReaderIsReportedLost) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":[]})");
    OpenReady();
    // No path changes here: the event alone makes the controller report the loss.
    sim.emit(1, 0, nullptr, 0);
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2015); }));
    // The whole list is compared, so a second report of the loss would fail too.
    EXPECT_EQ(listener.Codes(), (std::vector<int>{2002, 2006, 2007, 2015}));
}

TEST_F(TopicReaderTest, TheSecondLibraryLosesItsReaderWhenTheListedPathChanges) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":[]})");
    OpenReady();
    // The listed path no longer matches the opened one. Nothing is emitted, so the driver finds
    // out by itself at its heartbeat, which the clock moved by 5000 ms brings on.
    sim.setDevices("/dev/sim-reader1;");
    clockMs += 5000;  // the next heartbeat
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2015); }));
    // The same codes in the same order as for a loss reported by an event.
    EXPECT_EQ(listener.Codes(), (std::vector<int>{2002, 2006, 2007, 2015}));
}

}  // namespace
