/*
 * Tests the RF keypad receiver driver against a simulator library that takes the place of the real
 * one. The simulator is scripted with a serial, a cable state and queued keypad messages, while
 * the controller runs in the keypad fixture and reports to its listener by message code. Every
 * outcome arrives later on, so tests step the harness until a code is heard. What is scripted
 * stays in the library until it is reset, so the order of scripting and opening matters.
 */
#include "features/classroom/keypad/CCTDeviceControllerRf21x.h"
#include "os/DynamicLibrary.h"
#include "tests/features/classroom/KeypadFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using vqtest::kClass;

// The RF simulator's scripting calls, through the same library the driver loads.
class RfSimulator {
public:
    RfSimulator() {
        std::string error;
        library = os::DynamicLibrary::open(RF21X_SIM, &error);
        EXPECT_TRUE(library) << error;
        reset = library->function<void()>("RFSIM_Reset", &error);
        setReceiver = library->function<void(const char*, int, int, int)>("RFSIM_SetReceiver", &error);
        queue = library->function<void(int, int, const char*)>("RFSIM_Queue", &error);
        calls = library->function<int(const char*)>("RFSIM_Calls", &error);
        EXPECT_TRUE(reset && setReceiver && queue && calls) << error;
        reset();
    }
    // The script is kept in the library and not in this object, so it is cleared on the way out as
    // well as at the start. The library member is still loaded while this body runs.
    ~RfSimulator() { reset(); }

    // Has to stay open as long as the function pointers below are used.
    std::optional<os::DynamicLibrary> library;
    void (*reset)() = nullptr;
    // serial ("" for none plugged in), cable, opens that fail, whether a keypad id can be set
    void (*setReceiver)(const char*, int, int, int) = nullptr;
    void (*queue)(int type, int keypadId, const char* data) = nullptr;
    int (*calls)(const char* call) = nullptr;
};

class RfReceiverTest : public vqtest::KeypadFixture {
protected:
    RfReceiverTest() {
        // Two students, 101 and 102, but only 101 has a keypad, number 7. The pairing test gives
        // 102 one.
        AddClass(kClass, {{101, 1}, {102, 1}});
        KeypadIds(R"({"data":["UKEYPADID101","7"]})");
        UseFamilies({CCTKeypadPlaces::RfFamily(RF21X_SIM)});
    }
    bool HeardAny(const std::vector<int>& codes) {
        for (int code : codes) {
            if (listener.Heard(code))
                return true;
        }
        return false;
    }

    RfSimulator sim;
};

TEST_F(RfReceiverTest, AMissingLibraryFailsTheProbeAndTheNextFamilyIsTried) {
    // The first family fails because its library cannot be loaded. The second builds a scripted
    // driver, and its name fk7 shows which one was used. The lambda copies receiver, so it does
    // not depend on the fixture object.
    UseFamilies({CCTKeypadPlaces::RfFamily("/nonexistent/librf21x-api.so"),
                 [receiver = receiver](CCTControllerThread& owner) {
                     return std::unique_ptr<CCTDeviceControllerImpl>(
                         new vqtest::ScriptedDriver(owner, receiver));
                 }});
    OpenReady();
    EXPECT_EQ(Controller()->GetDeviceName(), "fk7");
}

TEST_F(RfReceiverTest, AnOpenReceiverNamedByItsSerialHandsOnPressesWithTheirStudents) {
    sim.setReceiver("RF42", 1, 0, 1);
    OpenReady();
    EXPECT_EQ(Controller()->GetDeviceName(), "RF42");
    EXPECT_FALSE(Controller()->SupportsManualKeypadId());
    ASSERT_TRUE(Controller()->RequestMode(CCTControllerThread::kCollect));
    // The mode changes some frames after the request; the press is queued only when collecting has
    // begun.
    ASSERT_TRUE(
        harness.stepUntil([&] { return Controller()->GetState() == CCTControllerThread::kCollecting; }));
    sim.queue(2, 7, "C");
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2011); }));
    const CCTControllerMsg* press = nullptr;
    // Keeps the last press. The pointer leads into listener.messages, so it is used up before the
    // harness steps again and may add to that vector.
    for (const CCTControllerMsg& m : listener.messages)
        press = m.m_nMsgCode == 2011 ? &m : press;
    ASSERT_TRUE(press);
    EXPECT_EQ(press->m_nUserId, 101);
    EXPECT_EQ(press->m_strKeypadId, "7");
    EXPECT_EQ(press->m_strData, "C");
    // The cable is checked once 2 s have passed since the last check: pulled, the receiver is lost.
    sim.setReceiver("RF42", 0, 0, 1);
    // The clock belongs to the test: 2500 ms is past the 2 s, so the next frames check the cable
    // without a real wait.
    clockMs += 2500;
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2007); }));
    EXPECT_EQ(Controller()->GetState(), CCTControllerThread::kLost);
}

// Pairing programs keypad 5 for student 102; the receiver is opened again after every attempt that got
// as far as asking the keypads.
TEST_F(RfReceiverTest, PairingEndsWithTheKeypadsAnswerAndTheReceiverOpenAgain) {
    // Type 2 is a press and type 3 an answer to the pairing. A press from keypad 9 is passed over
    // and the answer from 5 gives 2013; an answer from 9 ends the attempt with 2012 even though 5
    // is next in the queue; a press from 5 alone counts as no answer, 2014.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> messages;  // type, keypad
        int failingReopens;
        int setKeypadWorks;
        int code;
        int state;
    } cases[] = {
        {"the asked keypad answers", {{2, 9}, {3, 5}}, 0, 1, 2013, CCTControllerThread::kReady},
        {"another keypad answers first", {{3, 9}, {3, 5}}, 0, 1, 2012, CCTControllerThread::kReady},
        {"no keypad answers", {{2, 5}}, 0, 1, 2014, CCTControllerThread::kReady},
        {"the receiver refuses the id", {}, 0, 0, 2012, CCTControllerThread::kReady},
        {"the receiver does not open again", {{3, 5}}, 1, 1, 2004, CCTControllerThread::kClosed},
    };
    for (const Case& c : cases) {
        sim.reset();
        // Codes left from the case before would satisfy HeardAny at once.
        listener.messages.clear();
        OpenReady();
        const int opens = sim.calls("open");
        // Scripted only after OpenReady, so that a failing open hits the reopening and not the
        // first opening.
        sim.setReceiver("RF0001", 1, c.failingReopens, c.setKeypadWorks);
        for (const auto& [type, keypad] : c.messages)
            sim.queue(type, keypad, "");
        Controller()->SetKeypadOfUser(102, "5");
        // Waits for any of the four endings and compares afterwards, so a wrong ending is reported
        // as such instead of running out of time.
        ASSERT_TRUE(harness.stepUntil([&] { return HeardAny({2012, 2013, 2014, 2004}); })) << c.name;
        EXPECT_TRUE(listener.Heard(c.code)) << c.name;
        EXPECT_EQ(Controller()->GetState(), c.state) << c.name;
        // A refused id never gets as far as reopening, so no open is added. A reopening that fails
        // is still one call.
        EXPECT_EQ(sim.calls("open") - opens, c.setKeypadWorks ? 1 : 0) << c.name;
        EndController();
    }
}

}  // namespace
