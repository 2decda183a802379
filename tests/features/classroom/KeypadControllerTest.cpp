/*
 * Runs one keypad controller against a scripted receiver, a fake HTTP server and recorded phones,
 * and checks the codes, requests and receiver commands that come out. A typical test adds a class,
 * sets the canned keypad-id reply, opens the receiver, then sends a request, a phone command or a
 * page event and steps the harness until the result shows. Page events go into a CClassTestHome2
 * whose places are lambdas writing into the test's own variables, so those variables must outlive
 * the pending answer. Canned replies have to be in place before the action that fetches them. The
 * receiver's log and commands are also written by the controller's side, so tests read them under
 * receiver->lock.
 */
#include "base/vqJsonNode.h"
#include "features/classroom/classtest/CClassTestHome2.h"
#include "features/classroom/classtest/CClassTestHomes.h"
#include "features/classroom/keypad/CCTDeviceKey.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqGlobalParams.h"
#include "features/classroom/keypad/vqKeypadTools.h"
#include "testing/FakeSessionData.h"
#include "testing/RecordingShell.h"
#include "tests/features/classroom/KeypadFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using vqtest::kClass;

// Page places of a page that is there and keeps every answer the home gives it, as text.
CClassTestPlaces AnsweringPage(std::vector<std::string>* answers) {
    // The lambda below keeps the bare pointer, so the caller's vector must live until the last
    // answer has come. Tests that declare it inside a loop therefore wait for the answer before
    // the turn ends.
    CClassTestPlaces places;
    places.answerPage = [answers](int64_t, const char*, vqJson& answer) {
        std::string text;
        answer.toString(&text);
        answers->push_back(text);
    };
    places.hasPage = [](int64_t) { return true; };
    return places;
}

class KeypadControllerTest : public vqtest::KeypadFixture {
protected:
    // Puts a one-student mapping straight into the controller, without a server read. The ids
    // follow from the class: 701 gives student 7010 with keypad K701.
    void PutMapping(int classId) {
        CCTClassMapping mapping(classId);
        mapping.Add({classId * 10, "K" + std::to_string(classId)});
        Controller()->PutClassMapping(mapping);
    }
};

TEST(KeypadMappings, StudentsReadTheirKeypadIdsAndSortByThem) {
    vqJson json;
    // Five rows, three survive: "o" is a number and becomes the text "42", while user 0 and the
    // empty keypad id are dropped.
    ASSERT_TRUE(json.parse(R"({"classid":5,"list":[{"u":3,"os":"B"},{"u":4,"o":42},{"u":0,"os":"Z"},
        {"u":5,"os":""},{"u":6,"os":"A"}]})"));
    CCTClassMapping mapping;
    ASSERT_TRUE(mapping.ReadJson(&json));
    std::vector<std::string> order;
    for (const CCTStudentMapping& s : mapping.Students())
        order.push_back(std::to_string(s.userId) + "=" + s.keypadId);
    // The order is by keypad id as text, so "42" comes before "A" and "B" although user 3 was
    // listed first.
    EXPECT_EQ(order, (std::vector<std::string>{"4=42", "6=A", "3=B"}));
    // A list without a class id is refused, even though its row is well formed.
    vqJson none;
    ASSERT_TRUE(none.parse(R"({"list":[{"u":3,"os":"B"}]})"));
    EXPECT_FALSE(mapping.ReadJson(&none));
}

TEST(KeypadMappings, DeviceKeysKeepPlainNamesAndHashTheOthers) {
    // Letters and digits come back unchanged, so the key stays readable.
    EXPECT_EQ(MakeDeviceKey("tb12345"), "tb12345");
    // This name has a hyphen and a space and comes back as 40 lowercase hex digits, a fixed length
    // whatever the input was.
    const std::string hashed = MakeDeviceKey("SV-01 base");
    EXPECT_EQ(hashed.size(), 40u);
    EXPECT_EQ(hashed.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(KeypadControllerTest, OnlyOpeningIsAcceptedBeforeTheReceiverWasOpened) {
    // Set before Controller() makes the controller, so its first probe already finds nothing.
    receiver->present = false;
    CCTControllerThread* thread = Controller();
    // Before an open these three modes are turned down at the call, with nothing queued for later:
    // the codes checked below hold no trace of them.
    for (int mode :
         {CCTControllerThread::kCollect, CCTControllerThread::kStopCollect, CCTControllerThread::kPair})
        EXPECT_FALSE(thread->RequestMode(mode)) << mode;
    EXPECT_TRUE(thread->RequestMode(CCTControllerThread::kOpen));
    // No receiver of any family: closed, and the thread ends.
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2015); }));
    // 2001 stands where a present receiver gives 2002, and no 2006 follows because the opening
    // never gets to ready.
    EXPECT_EQ(listener.Codes(), (std::vector<int>{2001, 2015}));
    EXPECT_EQ(thread->GetState(), CCTControllerThread::kClosed);
}

TEST_F(KeypadControllerTest, AStopEndsAnOpenThatWaitsForTheKeypadIds) {
    AddClass(kClass, {{101, 1}});
    // The held reply keeps the controller waiting for the ids, which is the state the stop has to
    // break.
    KeypadIds(R"({"data":["UKEYPADID101","A1"],"result":0})", true);
    ASSERT_TRUE(Controller()->RequestMode(CCTControllerThread::kOpen));
    // Waiting for the request to arrive makes sure the stop hits the wait for the reply and not an
    // earlier step of the opening.
    ASSERT_TRUE(
        harness.stepUntil([&] { return !api.requestsTo(CCTControllerThread::kBatchReadPath).empty(); }));
    EXPECT_EQ(Controller()->GetState(), CCTControllerThread::kOpening);
    // Well inside the wait for the ids, which would otherwise hold the thread to its end.
    EXPECT_TRUE(Controller()->StopAndWait(5000));
    // A stopped opening must not report ready on its way out.
    EXPECT_FALSE(listener.Heard(2006));
    // The late reply is still taken in, so nothing it carries is left behind.
    api.release();
    // The thread has ended by now, so this lookup shows that the reply is handled outside it and
    // that the mappings live in the controller object.
    EXPECT_TRUE(harness.stepUntil([&] { return Controller()->FindUserByKeypad("A1") == 101; }));
}

TEST_F(KeypadControllerTest, OpeningWaitsForTheClassKeypadIdsAndIsReadyAfterASecond) {
    // Student 103 has role 8 and takes no part, so the key list checked below must leave this id
    // out.
    AddClass(kClass, {{101, 1}, {102, 2}, {103, 8}, {104, 4}});
    // The reply names 101 plainly and 104 with leading zeros, and both forms must lead to the
    // student. 102 is asked for but gets no entry.
    KeypadIds(R"({"data":["UKEYPADID101","A1","UKEYPADID000104","C3"],"result":0})", true);
    // The fake clock moves only when the controller sleeps through places.sleepMs, so the
    // difference taken later is the time it chose to wait, not real time.
    const int64_t start = clockMs.load();
    ASSERT_TRUE(Controller()->RequestMode(CCTControllerThread::kOpen));
    // A collect asked for while opening still runs once the receiver is ready.
    ASSERT_TRUE(Controller()->RequestMode(CCTControllerThread::kCollect));
    ASSERT_TRUE(
        harness.stepUntil([&] { return !api.requestsTo(CCTControllerThread::kBatchReadPath).empty(); }));
    // Extra steps give a too early 2006 the chance to show before its absence is checked.
    harness.steps(5);
    EXPECT_EQ(Controller()->GetState(), CCTControllerThread::kOpening);
    EXPECT_FALSE(listener.Heard(2006));

    const auto reads = api.requestsTo(CCTControllerThread::kBatchReadPath);
    ASSERT_EQ(reads.size(), 1u);
    // The members go out in one request with unpadded ids, in the order they were added.
    EXPECT_EQ(reads[0].formValue("keys"), R"(["UKEYPADID101","UKEYPADID102","UKEYPADID104"])");
    EXPECT_EQ(reads[0].queryValue("app_id"), "1171");
    // The value comes from the fixture's places.sign, which shows that the request is signed
    // through the places.
    EXPECT_EQ(reads[0].queryValue("sign"), "s1gn");

    api.release();
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2009); }));
    // 2009 comes after 2006 although collecting was requested during the opening: the request
    // waited in line and was not lost.
    EXPECT_EQ(listener.Codes(), (std::vector<int>{2002, 2006, 2009}));
    EXPECT_GE(clockMs.load() - start, 1000);
    EXPECT_EQ(Controller()->FindUserByKeypad("A1"), 101);
    EXPECT_EQ(Controller()->FindUserByKeypad("C3"), 104);
    // Keypad ids match as a whole, so the first letter of "A1" finds nobody.
    EXPECT_EQ(Controller()->FindUserByKeypad("A"), 0);

    const auto ready = PhoneTexts(20);
    ASSERT_FALSE(ready.empty());
    vqJson info;
    // Index 1 is the second state text sent under code 20, the one for 2006; the text before it
    // belongs to the earlier code.
    ASSERT_TRUE(info.parse(ready[1].c_str()));
    EXPECT_EQ(info.getInt("msg", 0), 2006);
    // The name is the type "fk" followed by the id "7", both given by ScriptedDriver::Open. The
    // store key for class devices is built on the same name.
    EXPECT_STREQ(info.getString("name", ""), "fk7");
    EXPECT_STREQ(info.getString("type", ""), "fk");
    EXPECT_TRUE(info.getBool("is_manual", false));
    EXPECT_EQ(info.getInt("class", 0), kClass);
    // This is the number ScriptedDriver::GetCapacity fills in, passed on to the phones.
    EXPECT_EQ(info.getChildInt("capacity", "max_option_count", 0), 6);
}

TEST_F(KeypadControllerTest, KeypadIdRepliesBuildTheClassMappingOrLeaveIt) {
    AddClass(kClass, {{101, 1}});
    // An empty reply is enough to open, so the fixture's own class does not disturb the cases
    // below.
    KeypadIds(R"({"data":[],"result":0})");
    OpenReady();
    // The data is a flat list of key and value in turn, with the user id taken from the end of the
    // key: "UKEYPADID000123","A" gives 123=A. The third case skips a value that is no text, a key
    // with another prefix and a last key without value, which leaves 8=B. A reply whose first
    // member is no array still gives a mapping, but an empty one. A nonzero result, status 500 or
    // a body that is no JSON gives none.
    struct Case {
        const char* body;
        int status;
        bool mapped;
        // The expected students as user=keypad, in the mapping's own order. Not looked at when no
        // mapping is expected.
        std::vector<std::string> students;
    } cases[] = {
        {R"({"data":["UKEYPADID000123","A","UKEYPADID124","B"]})", 200, true, {"123=A", "124=B"}},
        {R"({"result":0,"data":["UKEYPADID5","A"]})", 200, true, {}},  // first member is no array
        {R"({"data":["UKEYPADID7",7,"UKEYPADID8","B","UKEYPADX","C","UKEYPADID9"]})", 200, true, {"8=B"}},
        {R"({"data":["UKEYPADID1","A"],"result":3})", 200, false, {}},
        {R"({"data":["UKEYPADID1","A"]})", 500, false, {}},
        {R"(not json)", 200, false, {}},
    };
    int classId = 600;
    for (const Case& c : cases) {
        // A new class per case, 601 onwards, because a class that already has a mapping is handed
        // back without a read.
        ++classId;
        // Only 123 is a member, yet the first case expects 124 as well: the mapping is built from
        // the reply and not cut down to the members.
        AddClass(classId, {{123, 1}});
        KeypadIds(c.body, false, c.status);
        bool done = false;
        // The callback writes to a local of this turn, so the loop must not go on before done is
        // set. The request itself is handed over and not touched again here.
        auto* request = new CCTClassLoadRequest{classId, [&done](int) { done = true; }};
        Controller()->LoadClassMapping(request);
        ASSERT_TRUE(harness.stepUntil([&] { return done; })) << c.body;
        std::optional<CCTClassMapping> mapping = Controller()->FindClassMapping(classId);
        // Asserted before the mapping is used, since FindClassMapping gives an empty optional for
        // a class without one.
        ASSERT_EQ(mapping.has_value(), c.mapped) << c.body;
        if (!mapping)
            continue;
        std::vector<std::string> students;
        for (const CCTStudentMapping& s : mapping->Students())
            students.push_back(std::to_string(s.userId) + "=" + s.keypadId);
        EXPECT_EQ(students, c.students) << c.body;
    }
}

TEST_F(KeypadControllerTest, AMappedClassAndAClassWithoutZoneAreHandedBackAtOnce) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":["UKEYPADID101","A"]})");
    OpenReady();
    // Class 500 got its mapping while opening, and 999 was not added, so findZone gives null for
    // it.
    for (int classId : {kClass, 999}) {
        int handedBack = 0;
        Controller()->LoadClassMapping(new CCTClassLoadRequest{classId, [&](int) { ++handedBack; }});
        // No harness step lies between the call and this check, so the callback must have run
        // inside LoadClassMapping, and once.
        EXPECT_EQ(handedBack, 1) << classId;
    }
}

TEST_F(KeypadControllerTest, ReadsCancelledOnTheirWayHandTheirRequestsBackAndLetTheControllerGo) {
    // One read is in transfer (its reply held), the next waits behind it for the client's only worker.
    AddClass(601, {{101, 1}});
    AddClass(602, {{102, 1}});
    KeypadIds(R"({"data":["UKEYPADID101","A"],"result":0})", true);
    // Taken before the reads start. The same count at the end proves that neither read still holds
    // a reference to the controller.
    const unsigned references = Controller()->retainCount();
    std::vector<int> handedBack;
    for (int classId : {601, 602})
        Controller()->LoadClassMapping(
            new CCTClassLoadRequest{classId, [&](int loaded) { handedBack.push_back(loaded); }});
    // Cancelling earlier could catch both requests in the queue, and the case of a read in
    // transfer would go untested.
    ASSERT_TRUE(harness.stepUntil([&] { return client->IsTransferring(); }));

    // What quitting does: the client lets go of every request.
    client->CancelRequestsOf(nullptr);
    // The waiting read comes back inside the cancel call. The one in transfer cannot, because the
    // worker still holds it until the server replies.
    EXPECT_EQ(handedBack, (std::vector<int>{602}));
    api.release();
    ASSERT_TRUE(harness.stepUntil([&] { return handedBack.size() == 2 && !client->IsTransferring(); }));
    // A few more steps would bring out a second hand-back of either request.
    harness.steps(3);
    EXPECT_EQ(handedBack, (std::vector<int>{602, 601}));
    // The held reply carried a good id for 101, but the read was cancelled, so nothing of it may
    // be stored.
    EXPECT_FALSE(Controller()->FindClassMapping(601).has_value());
    EXPECT_EQ(Controller()->retainCount(), references);
}


// A class whose members cannot be read is handed back without a mapping, once.
TEST_F(KeypadControllerTest, AClassWhoseMembersCannotBeReadIsHandedBackWithoutAMapping) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":["UKEYPADID101","A"]})");
    OpenReady();
    // With read set to false the zone has no members yet, so loading the class must fetch them
    // before it can ask for keypad ids.
    AddClass(602, {{102, 1}}, false);
    // Must follow AddClass, which registers a good reply for the same path; this one takes its
    // place.
    api.on("GET", "/rest/zone/602/all", vqtest::jsonReply(R"({"result":3,"msg":"Busy"})"));
    std::vector<int> handedBack;
    Controller()->LoadClassMapping(
        new CCTClassLoadRequest{602, [&](int loaded) { handedBack.push_back(loaded); }});
    ASSERT_TRUE(harness.stepUntil([&] { return !handedBack.empty(); }));
    // Stepping on after the first callback shows whether the failure path calls it again.
    harness.steps(3);
    EXPECT_EQ(handedBack.size(), 1u);
    EXPECT_FALSE(Controller()->FindClassMapping(602).has_value());
}
TEST_F(KeypadControllerTest, MembersNotCachedAreReadFirst) {
    // The members are left unread here, so the opening itself has to fetch them before it knows
    // which keys to ask for.
    AddClass(kClass, {{101, 1}, {102, 1}}, false);
    KeypadIds(R"({"data":["UKEYPADID102","B"]})");
    OpenReady();
    // Checked right after the ready code without another step: members and ids must both have been
    // in before 2006 was reported.
    EXPECT_EQ(Controller()->FindUserByKeypad("B"), 102);
}

TEST_F(KeypadControllerTest, PressesReachTheListenerAndThePhonesWithTheirStudents) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":["UKEYPADID101","A1"]})");
    // The receiver's own table holds S9 with -1, a stale entry, which must resolve to user 0 and
    // not be passed on as -1.
    receiver->SetOwnId("S9", -1);
    OpenReady();
    ASSERT_TRUE(Controller()->RequestMode(CCTControllerThread::kCollect));
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2009); }));
    // Presses are only queued here; the controller picks them up one at a time through
    // ScriptedDriver::Poll, which also looks up the student.
    receiver->Press("A1", "C");
    receiver->Press("S9", "D");  // a stale spare keypad names nobody, not even through the class
    // An entry of 0 reads the same as no entry, so A1 is still resolved through the class mapping,
    // to 101.
    receiver->SetOwnId("A1", 0);
    // Waiting for both presses, not just the first 2011, since the comparison below needs the
    // complete list.
    ASSERT_TRUE(harness.stepUntil([&] {
        int presses = 0;
        for (const CCTControllerMsg& m : listener.messages)
            presses += m.m_nMsgCode == 2011;
        return presses == 2;
    }));
    std::vector<std::string> heard;
    for (const CCTControllerMsg& m : listener.messages) {
        if (m.m_nMsgCode == 2011)
            heard.push_back(m.m_strKeypadId + ":" + std::to_string(m.m_nUserId) + ":" + m.m_strData);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"A1:101:C", "S9:0:D"}));
    const auto toPhones = PhoneTexts(20);
    vqJson press;
    // The two presses are the last texts under code 20, so the one before the last is A1's.
    ASSERT_TRUE(press.parse(toPhones[toPhones.size() - 2].c_str()));
    EXPECT_EQ(press.getInt("msg", 0), 2011);
    EXPECT_EQ(press.getInt("user_id", 0), 101);
    EXPECT_STREQ(press.getString("keypad_id", ""), "A1");
    EXPECT_STREQ(press.getString("data", ""), "C");
}

TEST_F(KeypadControllerTest, PhoneCodesDriveTheController) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":[]})");
    OpenReady();
    vqJson connect;
    // 13 is the phone's connect. It is answered under code 100 with the request number, apart from
    // the state texts under code 20.
    connect.setInt("cmd", 13);
    ASSERT_TRUE(Controller()->HandlePhoneCommand(connect));
    ASSERT_TRUE(harness.stepUntil([&] { return PhoneTexts(20).size() >= 2; }));
    EXPECT_EQ(PhoneTexts(100), (std::vector<std::string>{R"({"request":13})"}));
    vqJson again;
    ASSERT_TRUE(again.parse(PhoneTexts(20).back().c_str()));
    // The newest state text tells the phone that the receiver is ready, so a phone that joins late
    // need not wait for a change.
    EXPECT_EQ(again.getInt("msg", 0), 2006);

    // Codes 14 and 15 run in order.
    vqJson start;
    start.setInt("cmd", 14);
    vqJson stop;
    stop.setInt("cmd", 15);
    // Start and stop are handed over back to back without a step between. Both are accepted, and
    // the controller must work them off in this order to end in kStopped.
    EXPECT_TRUE(Controller()->HandlePhoneCommand(start));
    EXPECT_TRUE(Controller()->HandlePhoneCommand(stop));
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2010); }));
    EXPECT_EQ(Controller()->GetState(), CCTControllerThread::kStopped);
    vqJson other;
    other.setInt("cmd", 99);
    // A code outside the known ones is refused by the return value, which lets the caller try
    // something else with it.
    EXPECT_FALSE(Controller()->HandlePhoneCommand(other));
}

TEST_F(KeypadControllerTest, APhoneConnectToAClosedControllerAnswersAndOpens) {
    receiver->present = false;
    vqJson connect;
    connect.setInt("cmd", 13);
    ASSERT_TRUE(Controller()->HandlePhoneCommand(connect));
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2015); }));
    // The connect is answered even though there is no receiver to connect to.
    EXPECT_EQ(PhoneTexts(100), (std::vector<std::string>{R"({"request":13})"}));
    // No RequestMode was called here, so these codes show that the connect itself asked for the
    // opening.
    EXPECT_EQ(listener.Codes(), (std::vector<int>{2001, 2015}));
}

TEST_F(KeypadControllerTest, OnlyAPhoneConnectMakesAController) {
    receiver->present = false;
    // This test does not call Controller(), so the fixture holds no reference and the controller's
    // life depends on the phone command alone.
    vqKeypadTools tools;
    vqJson message;
    EXPECT_FALSE(tools.KeypadCommand(14, message, kClass));
    // With false the call looks up the current controller and does not make one, so null proves
    // that the refused command 14 left none behind.
    EXPECT_EQ(CCTControllerThread::GetKeypadController(false), nullptr);
    EXPECT_TRUE(tools.KeypadCommand(13, message, kClass));
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2015); }));
    EXPECT_EQ(PhoneTexts(100), (std::vector<std::string>{R"({"request":13})"}));
    EXPECT_TRUE(harness.stepUntil([] {
        // A controller found here comes with a reference of its own. It is released at each look,
        // or the polling would keep alive what it waits to see go.
        CCTControllerThread* current = CCTControllerThread::GetKeypadController(false);
        if (current)
            current->release();
        // Only the pointer is compared after the release; the object may already be gone.
        return current == nullptr;
    }));
}

TEST_F(KeypadControllerTest, TheClassTestOpensOnTheChapterItIsHanded) {
    vqtest::FakeSessionData session;
    session.addZone(kClass, 201);
    vqtest::ScopedService<vqSessionDataServices> sessionRegistered{session};
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    // Mode 1 adds "_root" to the path, the resource centre has its own path and takes no index,
    // and a null index leaves out the _reactParam part altogether.
    struct Case {
        int mode;
        bool fromResources;
        const char* indexId;
        const char* uri;
    } cases[] = {
        {0, false, "305", "vqshell://vqapp?appid=1205&_reactParam=/?index_id=305"},
        {1, false, "305", "vqshell://vqapp?appid=1205&_reactParam=/_root?index_id=305"},
        {0, true, "", "vqshell://vqapp?appid=1205&_reactParam=/_res_center"},
        {0, false, nullptr, "vqshell://vqapp?appid=1205"},
    };
    vqKeypadTools tools;
    for (const Case& c : cases) {
        // Cleared per case, so a second URI opened by one call would show up as a mismatch.
        shell.uris.clear();
        EXPECT_TRUE(tools.OpenClassTestOnChapter(c.mode, c.fromResources, c.indexId));
        EXPECT_EQ(shell.uris, (std::vector<std::string>{c.uri})) << (c.indexId ? c.indexId : "null");
    }
    // Closes the homes the calls opened while the session and shell they may still use are alive;
    // both are locals of this test.
    CClassTestHomes::CloseAll();
}

TEST_F(KeypadControllerTest, ATestStartSetsTheQuestionTypeBeforeCollecting) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":[]})");
    OpenReady();
    CClassTestPlaces pagePlaces;
    // Returning true tells the home that its event was raised on a page. The page itself is not
    // played here.
    pagePlaces.raiseOnPage = [](int64_t, vqJson&) { return true; };
    auto* home = new CClassTestHome2(pagePlaces);
    vqJson ready;
    ASSERT_TRUE(ready.parse(R"({"event":"page-ready"})"));
    // The page reports ready first, as a page would, and only then starts the test.
    home->OnEventFromJS(7, CClassTestHome2::kToNative, &ready, nullptr);
    vqJson start;
    ASSERT_TRUE(start.parse(R"({"event":"test-start","params":{"qtype":2,"option_count":4}})"));
    home->OnEventFromJS(7, CClassTestHome2::kToNative, &start, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2009); }));
    {
        std::lock_guard<std::mutex> hold(receiver->lock);
        // The question type has to reach the receiver before collecting starts, or the first
        // presses would be taken under the old type.
        EXPECT_EQ(receiver->log, (std::vector<std::string>{"set-question-type", "start"}));
    }
    // Leaving the page stops collecting.
    home->Close();
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2010); }));
    // The test owns the reference from new and drops it last, after the stop has been heard.
    home->release();
}

TEST_F(KeypadControllerTest, APageClassChangeReadsTheNewClassBeforeWhiteListingIt) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":["UKEYPADID101","A1"]})");
    OpenReady();
    // Added after OpenReady, so class 500 was opened with its own ids and 700 has no mapping when
    // the page asks for it.
    AddClass(700, {{201, 1}});
    // Replaces the reply for the one batch path, so from here on a read returns the id of student
    // 201.
    KeypadIds(R"({"data":["UKEYPADID201","Z9"]})");
    int pageClass = kClass;
    CClassTestPlaces pagePlaces;
    pagePlaces.raiseOnPage = [](int64_t, vqJson&) { return true; };
    pagePlaces.answerPage = [](int64_t, const char*, vqJson&) {};
    pagePlaces.hasPage = [](int64_t) { return true; };
    // The page's class is a local that the home reads and sets through these two lambdas, so it
    // must stay alive until the home is released.
    pagePlaces.toolClassId = [&] { return pageClass; };
    pagePlaces.setToolClass = [&](int classId) { pageClass = classId; };
    auto* home = new CClassTestHome2(pagePlaces);
    vqJson change;
    ASSERT_TRUE(change.parse(R"({"event":"change-class","params":{"classid":700}})"));
    home->OnEventFromJS(7, CClassTestHome2::kToNative, &change, "cb");
    // The receiver's log is the last thing to change: once it has an entry, the new class must
    // already be read and current.
    ASSERT_TRUE(harness.stepUntil([&] {
        std::lock_guard<std::mutex> hold(receiver->lock);
        return !receiver->log.empty();
    }));
    EXPECT_EQ(Controller()->GetCurrentClass(), 700);
    // The mapping is there when the white list goes out; sent earlier, the list would lack Z9.
    EXPECT_EQ(Controller()->FindUserByKeypad("Z9"), 201);
    {
        std::lock_guard<std::mutex> hold(receiver->lock);
        // One command and no "start": a class change while not collecting does not begin to
        // collect.
        EXPECT_EQ(receiver->log, (std::vector<std::string>{"set-white-list"}));
    }
    home->release();
}

TEST_F(KeypadControllerTest, TheProgramsClassChangeIsFollowedOnlyWhileNoAnswersAreCollected) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":["UKEYPADID101","A1"]})");
    OpenReady();
    // Both classes get mappings up front, so switching to them needs no server read and can be
    // checked at once.
    PutMapping(701);
    PutMapping(702);
    CClassTestPlaces pagePlaces;
    pagePlaces.userType = [] { return 3; };
    // 201 is the form AddClass gives its zones.
    pagePlaces.zoneForms = [] { return std::vector<int>{201}; };
    pagePlaces.runUri = [](const std::string&) { return true; };
    auto* home = new CClassTestHome2(pagePlaces);
    ASSERT_TRUE(home->Show(1, "", false));
    // Heard and Codes see only what reaches this listener, so the slot must be taken after Show
    // and before the codes waited for below.
    CEventBridge::Get().TakeSlot(&listener, event_selector(vqtest::Listener::OnMsg));  // the test listens
    CGlobalEvent::Fire(CClassTestHome2::kClassChanged, GlobalParamInt(701), nullptr);
    // Fire runs its handlers before it returns, so no step is needed before the check.
    EXPECT_EQ(Controller()->GetCurrentClass(), 701);
    ASSERT_TRUE(Controller()->RequestMode(CCTControllerThread::kCollect));
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2009); }));
    CGlobalEvent::Fire(CClassTestHome2::kClassChanged, GlobalParamInt(702), nullptr);
    // The change to 702 was delivered as well but left alone: answers being collected belong to
    // the students of 701.
    EXPECT_EQ(Controller()->GetCurrentClass(), 701);
    home->Close();
    home->release();
}

TEST_F(KeypadControllerTest, AutoInputAndKeypadStatusAnswerFromTheReceiver) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":["UKEYPADID101","A1"]})");
    OpenReady();
    std::vector<std::string> answers;
    CClassTestPlaces pagePlaces = AnsweringPage(&answers);
    // 102 has no keypad in the mapping and must still be listed, with an empty id.
    pagePlaces.classStudents = [](int) { return std::vector<int>{101, 102}; };
    auto* home = new CClassTestHome2(pagePlaces);
    // The first query names no class and is answered for the current one. 999 has no mapping, and
    // the third event sets the receiver up and starts collecting.
    for (const char* event : {R"({"event":"query-keyboard-status"})",
                              R"({"event":"query-keyboard-status","params":{"classid":999}})",
                              R"({"event":"setup-auto-input"})"}) {
        vqJson data;
        ASSERT_TRUE(data.parse(event));
        home->OnEventFromJS(7, CClassTestHome2::kToNative, &data, "cb");
    }
    // The three answers are complete without a step in between, so the home gives them inside
    // OnEventFromJS. Texts are compared whole, member order and spelling included.
    EXPECT_EQ(
        answers,
        (std::vector<std::string>{
            R"({"data":[{"id":101,"keypadid":"A1"},{"id":102,"keypadid":""}],"result":0})",
            R"({"result":-2,"msg":"class not found"})",
            R"({"cmd":"set-white-list","params":{"qtype":4,"enable":false},"result":0,"msg":"sucess"})"}));
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2009); }));
    {
        std::lock_guard<std::mutex> hold(receiver->lock);
        // Type and white list go first and the start comes last, so the receiver is set up before
        // the first press counts.
        EXPECT_EQ(receiver->log, (std::vector<std::string>{"set-question-type", "set-white-list", "start"}));
    }
    home->release();
}

TEST_F(KeypadControllerTest, AFailedStartClosesTheReceiver) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":[]})");
    // Probe and Open still work, so the receiver gets to ready and fails only when collecting is
    // asked for.
    receiver->startWorks = false;
    OpenReady();
    ASSERT_TRUE(Controller()->RequestMode(CCTControllerThread::kCollect));
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2015); }));
    // 2008 comes twice before the closing 2015, and 2009 is absent: a receiver that cannot start
    // is not kept open.
    EXPECT_EQ(listener.Codes(), (std::vector<int>{2002, 2006, 2008, 2008, 2015}));
}

TEST_F(KeypadControllerTest, SettingChangeReplacesTheMappings) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":["UKEYPADID101","A1"]})");
    OpenReady();
    vqJson command;
    // The new list holds class 500 with another student. It replaces the old mapping as a whole
    // and is not merged into it, so A1 is gone afterwards.
    ASSERT_TRUE(command.parse(
        R"({"cmd":"setting-change","params":{"list":[{"classid":500,"list":[{"u":105,"os":"Q"}]}]}})"));
    // Called directly on the controller; the lookups that follow need no step.
    Controller()->Execute(command);
    EXPECT_EQ(Controller()->FindUserByKeypad("Q"), 105);
    EXPECT_EQ(Controller()->FindUserByKeypad("A1"), 0);
    vqJson written;
    Controller()->WriteMappings(&written);
    std::string text;
    written.toString(&text);
    // The written form uses the same "classid", "u" and "os" members that are read, so stored
    // settings can be read back.
    EXPECT_EQ(text, R"({"list":[{"classid":500,"list":[{"u":105,"os":"Q"}]}]})");
}

// Unbinding a class removes its mapping and writes the receiver's entry; the page hears the store's answer.
TEST_F(KeypadControllerTest, UnbindingAClassWritesTheReceiversEntry) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":[]})");
    OpenReady();
    // Without a class the answer is -1 and for an unknown class -2, both without a write.
    // Unbinding 701 writes what remains, 500 and 702; 500 counts although its mapping holds no
    // students. When the store refuses, the page hears -4.
    struct Case {
        const char* event;
        const char* store;
        const char* answer;
        std::vector<int> written;  // the classes of the written entry; none: nothing written
    } cases[] = {
        {R"({"event":"unbind-class"})",
         R"({"result":0})",
         R"({"result":-1,"msg":"bad state / params."})",
         {}},
        {R"({"event":"unbind-class","params":{"classid":999}})",
         R"({"result":0})",
         R"({"result":-2,"msg":"class not found"})",
         {}},
        {R"({"event":"unbind-class","params":{"classid":701}})",
         R"({"result":0})",
         R"({"result":0})",
         {kClass, 702}},
        {R"({"event":"unbind-class","params":{"classid":702}})",
         R"({"result":3})",
         R"({"result":-4,"msg":"save fail!"})",
         {kClass, 701}},
    };
    for (const Case& c : cases) {
        // Put back at each turn, because an earlier case may have removed one of the two.
        PutMapping(701);
        PutMapping(702);
        api.on("POST", "/ssp/kv/pset.ashx", vqtest::jsonReply(c.store));
        std::vector<std::string> answers;
        CClassTestPlaces pagePlaces = AnsweringPage(&answers);
        auto* home = new CClassTestHome2(pagePlaces);
        // The server keeps requests from earlier cases, so writes are counted from here.
        const size_t before = api.requestsTo("/ssp/kv/pset.ashx").size();
        vqJson data;
        ASSERT_TRUE(data.parse(c.event));
        home->OnEventFromJS(7, CClassTestHome2::kToNative, &data, "cb");
        // The home may go before the store answers.
        home->release();
        ASSERT_TRUE(harness.stepUntil([&] { return !answers.empty(); })) << c.event;
        EXPECT_EQ(answers, std::vector<std::string>{c.answer}) << c.event;
        const auto writes = api.requestsTo("/ssp/kv/pset.ashx");
        // One unbinding makes a single write with the remaining classes, not one write per class.
        ASSERT_EQ(writes.size() - before, c.written.empty() ? 0u : 1u) << c.event;
        if (c.written.empty())
            continue;
        // The key ends in the device name "fk7", so each receiver has its own entry in the store.
        EXPECT_EQ(writes.back().queryValue("key"), "ClassTool_ClassDevicefk7");
        EXPECT_EQ(writes.back().queryValue("app_id"), "1171");
        vqJson stored;
        ASSERT_TRUE(stored.parse(writes.back().formValue("value").c_str()));
        std::vector<int> classes;
        // A missing list leaves classes empty, and the comparison then fails with the expected
        // classes shown. An item that is no object counts as 0 for the same reason.
        if (std::vector<vqJsonNode*>* list = stored.getArray("list")) {
            for (vqJsonNode* item : *list)
                classes.push_back(item && item->getObject() ? item->getObject()->getInt("classid", 0) : 0);
        }
        // The order of classes in the entry is not part of the check.
        std::sort(classes.begin(), classes.end());
        EXPECT_EQ(classes, c.written) << c.event;
    }
}

// Binding keypads: each user takes its card from whoever held it, new pairs are white-listed and each
// changed student's keypad id is stored; nothing changed answers at once.
TEST_F(KeypadControllerTest, BindingCardsMovesKeypadsAndStoresTheChangedStudents) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":[]})");
    OpenReady();
    // Stays in place across the cases, which build on each other: the second moves K701 to 7011
    // and the third finds it already there.
    PutMapping(701);  // student 7010 holds K701
    api.on("POST", "/ssp/kv/pset.ashx", vqtest::jsonReply(R"({"result":0})"));
    // Three users against two cards is refused. Moving K701 writes two keys, an empty value for
    // 7010 and the card for 7011. Repeating it stores nothing but still sends a white list
    // command, with empty lists. A temporary card goes to the receiver with its parameters
    // unchanged and is not stored.
    struct Case {
        const char* params;
        const char* answer;
        std::vector<std::string> writes;  // key=value
        const char* command;              // the last command to the receiver, or null for none
    } cases[] = {
        {R"({"classid":800,"userids":[1,2,3],"cardids":["a","b"]})",
         R"({"result":-3,"msg":"bad params"})",
         {},
         nullptr},
        {R"({"classid":701,"userids":[7011],"cardids":["K701"]})",
         R"({"result":0})",
         {"UKEYPADID7010=", "UKEYPADID7011=K701"},
         R"({"cmd":"add-white-list","params":{"cards":["K701"],"users":[7011]}})"},
        {R"({"classid":701,"userids":[7011],"cardids":["K701"]})",
         R"({"result":0})",
         {},
         R"({"cmd":"add-white-list","params":{"cards":[],"users":[]}})"},
        {R"({"istemp":true,"classid":701,"userids":[5],"cardids":["T5"]})",
         R"({"result":0})",
         {},
         R"({"cmd":"add-temp-card","params":{"istemp":true,"classid":701,"userids":[5],"cardids":["T5"]}})"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> answers;
        CClassTestPlaces pagePlaces = AnsweringPage(&answers);
        auto* home = new CClassTestHome2(pagePlaces);
        const size_t before = api.requestsTo("/ssp/kv/pset.ashx").size();
        {
            std::lock_guard<std::mutex> hold(receiver->lock);
            // Emptied so that the wait below cannot be satisfied by the command of the case
            // before.
            receiver->commands.clear();
        }
        vqJson data;
        ASSERT_TRUE(data.parse((std::string(R"({"event":"bind-card","params":)") + c.params + "}").c_str()));
        home->OnEventFromJS(7, CClassTestHome2::kToNative, &data, "cb");
        home->release();
        ASSERT_TRUE(harness.stepUntil([&] { return !answers.empty(); })) << c.params;
        EXPECT_EQ(answers, std::vector<std::string>{c.answer}) << c.params;
        std::vector<std::string> writes;
        const auto requests = api.requestsTo("/ssp/kv/pset.ashx");
        for (size_t i = before; i < requests.size(); ++i)
            writes.push_back(requests[i].queryValue("key") + "=" + requests[i].formValue("value"));
        // The writes are separate requests, so they are sorted before they are compared.
        std::sort(writes.begin(), writes.end());
        EXPECT_EQ(writes, c.writes) << c.params;
        if (c.command) {
            // The command reaches the receiver on the controller's side and may come later than
            // the page's answer, so it needs its own wait.
            ASSERT_TRUE(harness.stepUntil([&] {
                std::lock_guard<std::mutex> hold(receiver->lock);
                return !receiver->commands.empty();
            }));
            // The wait takes and frees this lock at each look, so it is free again here. Holding
            // it across the wait would block the driver that adds the command.
            std::lock_guard<std::mutex> hold(receiver->lock);
            EXPECT_EQ(receiver->commands.back(), c.command) << c.params;
        }
    }
    // A store that refuses one write fails the save; the binding stays.
    api.on("POST", "/ssp/kv/pset.ashx", vqtest::jsonReply(R"({"result":2})"));
    std::vector<std::string> refused;
    CClassTestPlaces pagePlaces = AnsweringPage(&refused);
    auto* home = new CClassTestHome2(pagePlaces);
    vqJson data;
    ASSERT_TRUE(
        data.parse(R"({"event":"bind-card","params":{"classid":701,"userids":[7012],"cardids":["K702"]}})"));
    home->OnEventFromJS(7, CClassTestHome2::kToNative, &data, "cb");
    home->release();
    ASSERT_TRUE(harness.stepUntil([&] { return !refused.empty(); }));
    EXPECT_EQ(refused, std::vector<std::string>{R"({"result":-4,"msg":"save fail!"})"});
    // 7012 keeps K702 in memory even though the page was told that saving failed.
    EXPECT_EQ(Controller()->FindClassMapping(701)->FindUser("K702"), 7012);
    // The class of the refused binding got its mapping all the same.
    EXPECT_TRUE(Controller()->FindClassMapping(800));
    const std::optional<CCTClassMapping> moved = Controller()->FindClassMapping(701);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->FindUser("K701"), 7011);
    // A student whose card was taken gives an empty keypad id.
    EXPECT_EQ(moved->FindKeypad(7010), "");
}

// The class settings list the taught classes (members read first when missing) with their students, the
// bound ones first, then for all classes the other classes the receiver has mappings for.
TEST_F(KeypadControllerTest, ClassSettingsListTaughtClassesThenForeignBoundOnes) {
    // 103 has role 8 and is missing from the expected lists.
    CGroupInfo* bound = AddClass(kClass, {{101, 1}, {102, 2}, {103, 8}});
    // 501 has no members yet. The first case makes the home read them before it can answer, and
    // the second finds them loaded.
    CGroupInfo* unread = AddClass(501, {{201, 4}}, false);
    KeypadIds(R"({"data":["UKEYPADID102","B2"]})");
    OpenReady();
    // 701 is not among the taught zones, so it is listed without students and with is_self false.
    PutMapping(701);
    // With a class id the answer holds that class alone; without one it holds the taught classes
    // and then 701. In class 500 student 102 comes before 101 because 102 has a keypad.
    struct Case {
        const char* params;
        const char* data;
    } cases[] = {
        {R"({"classid":501})",
         R"([{"classid":501,"students":[{"id":201,"keypadid":""}],"is_bound":false,"is_self":true}])"},
        {R"({})", R"([{"classid":500,"students":[{"id":102,"keypadid":"B2"},{"id":101,"keypadid":""}],)"
                  R"("is_bound":true,"is_self":true},)"
                  R"({"classid":501,"students":[{"id":201,"keypadid":""}],"is_bound":false,"is_self":true},)"
                  R"({"classid":701,"is_bound":true,"is_self":false}])"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> answers;
        CClassTestPlaces pagePlaces = AnsweringPage(&answers);
        pagePlaces.taughtZones = [&] { return std::vector<CGroupInfo*>{bound, unread}; };
        auto* home = new CClassTestHome2(pagePlaces);
        vqJson data;
        ASSERT_TRUE(data.parse(
            (std::string(R"({"event":"query-class-settings","params":)") + c.params + "}").c_str()));
        home->OnEventFromJS(7, CClassTestHome2::kToNative, &data, "cb");
        home->release();
        ASSERT_TRUE(harness.stepUntil([&] { return !answers.empty(); })) << c.params;
        EXPECT_EQ(answers, std::vector<std::string>{std::string(R"({"result":0,"data":)") + c.data + "}"})
            << c.params;
    }
}

TEST_F(KeypadControllerTest, AnExaminationSendsItsQuestionsAndCollectsAnswers) {
    AddClass(kClass, {{101, 1}});
    KeypadIds(R"({"data":[]})");
    OpenReady();
    std::vector<std::string> answers;
    CClassTestPlaces pagePlaces = AnsweringPage(&answers);
    // Students exist for class 500 alone, so a wrong class id would show as an empty list in the
    // answer.
    pagePlaces.classStudents = [](int classId) {
        return classId == kClass ? std::vector<int>{101, 102} : std::vector<int>{};
    };
    auto* home = new CClassTestHome2(pagePlaces);
    // No parameters, class 0, and a complete setup whose question list contains a bare number.
    for (const char* params :
         {"null", R"({"classid":0})", R"({"classid":500,"questions":[{"q":1},7,{"q":2}],"restoremode":1})"}) {
        vqJson data;
        ASSERT_TRUE(
            data.parse((std::string(R"({"event":"setup-examination","params":)") + params + "}").c_str()));
        home->OnEventFromJS(7, CClassTestHome2::kToNative, &data, "cb");
    }
    // All three are answered inside the event call. The good one returns the students by id and
    // does not wait for the receiver to start.
    EXPECT_EQ(answers,
              (std::vector<std::string>{R"({"result":-1,"msg":"fail"})", R"({"result":-1,"msg":"fail"})",
                                        R"({"result":0,"data":[{"id":101},{"id":102}]})"}));
    ASSERT_TRUE(harness.stepUntil([&] { return listener.Heard(2009); }));
    {
        std::lock_guard<std::mutex> hold(receiver->lock);
        // The number 7 is no object and is dropped, while both questions keep their order. The two
        // refused setups sent nothing, as the list holds one command.
        EXPECT_EQ(receiver->commands,
                  std::vector<std::string>{
                      R"({"cmd":"set-exam-questions","params":[{"q":1},{"q":2}],"restoremode":1})"});
        // The questions were sent before collecting started, so "start" is the newest entry.
        EXPECT_EQ(receiver->log.back(), "start");
    }
    home->release();
}

}  // namespace
