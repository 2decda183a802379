/*
 * Drives the class-test home object with page events and keypad presses and compares what it sends
 * out. The fixture fills a CClassTestPlaces with callbacks that record their arguments as text or
 * answer from fixture fields, so no real page, screen or log is involved. Events enter through
 * OnEventFromJS and presses through OnKeypadMessage, while delayed work comes out as the harness
 * steps frames. The rules for addresses, roles and answer mapping are static functions, checked
 * with tables and without the fixture.
 */
#include "base/vqJson.h"
#include "features/classroom/classtest/CClassTestHome2.h"
#include "features/classroom/keypad/CCTControllerMsg.h"
#include "features/classroom/keypad/CEventBridge.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ClassTestAddresses, ThePagesOpenWithTheirViewsAndOnlyDigitIndexIds) {
    struct Case {
        bool root;
        bool resources;
        // An index is added only if it is all digits. "4&appid=1" is dropped as a whole, not cut
        // down to 4, so its tail cannot add a second parameter to the address.
        const char* index;
        const char* uri;
    } cases[] = {
        {true, false, "", "vqshell://vqapp?appid=1205&_reactParam=/_root"},
        {false, true, "", "vqshell://vqapp?appid=1205&_reactParam=/_res_center"},
        {false, false, "", "vqshell://vqapp?appid=1205"},
        {false, false, "42", "vqshell://vqapp?appid=1205&_reactParam=/?index_id=42"},
        {true, false, "42", "vqshell://vqapp?appid=1205&_reactParam=/_root?index_id=42"},
        {false, false, "4&appid=1", "vqshell://vqapp?appid=1205"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CClassTestHome2::HomeUri(c.root, c.resources, c.index), c.uri) << c.index;
    EXPECT_EQ(CClassTestHome2::KeypadAppUri(0), "vqshell://vqapp?appid=1289&_reactParam=/_report");
    EXPECT_EQ(CClassTestHome2::KeypadAppUri(1), "vqshell://vqapp?appid=1289&_reactParam=/_exam");
    // A value other than the two with a page of their own falls back to the bare application
    // address.
    EXPECT_EQ(CClassTestHome2::KeypadAppUri(2), "vqshell://vqapp?appid=1289");
}

TEST(ClassTestAddresses, RightAnswersAreMappedForTheLog) {
    struct Case {
        int qtype;
        const char* answer;
        // For type 2 each letter becomes its zero-based position, so "AC" gives "02"; type 6 does
        // the same but keeps the commas. Type 1 is the other way round from a position, with A as
        // 1 and B as 0, and type 11 passes through unchanged.
        const char* mapped;
    } cases[] = {{1, "A", "1"}, {1, "B", "0"}, {2, "AC", "02"}, {6, "B,D", "1,3"}, {11, "AB", "AB"}};
    for (const Case& c : cases)
        EXPECT_EQ(CClassTestHome2::MapRightAnswer(c.qtype, c.answer), c.mapped) << c.qtype << c.answer;
}

class ClassTestHome : public ::testing::Test {
protected:
    // The callbacks capture the fixture itself, so the home object must not outlive it. They are
    // all set before the object is made at the end.
    ClassTestHome() {
        places.runUri = [this](const std::string& uri) {
            uris.push_back(uri);
            return true;
        };
        // The browser id is put in front of the event text, so a test also sees which page the
        // event was sent to.
        places.raiseOnPage = [this](int64_t browserId, vqJson& event) {
            std::string text;
            event.toString(&text);
            raised.push_back(std::to_string(browserId) + " " + text);
            return true;
        };
        places.answerPage = [this](int64_t, const char* callback, vqJson& result) {
            std::string text;
            result.toString(&text);
            answers.push_back(std::string(callback) + " " + text);
        };
        // Only the number of student answers is recorded, next to the class, the question id and
        // the right answer in its mapped form.
        places.logProblem = [this](int classId, CHWItemInfo* item,
                                   const std::vector<CCTLogMng::Answer>& given) {
            logged.push_back(std::to_string(classId) + " " + item->questionId + " " + item->correct_answer + " " +
                             std::to_string(given.size()));
        };
        // Read from the field at each call, so a test can change the role after the home object
        // exists.
        places.userType = [this] { return userType; };
        places.zoneForms = [] { return std::vector<int>{201}; };
        places.toolClassId = [] { return 602; };
        places.hasPage = [this](int64_t) { return pageThere; };
        places.setToolClass = [this](int classId) { toolClasses.push_back(classId); };
        places.giveFlowers = [this](int classId, const std::vector<int>& students, const char* reason) {
            std::string text = std::to_string(classId) + " " + reason + ":";
            for (int id : students)
                text += " " + std::to_string(id);
            flowers.push_back(text);
            return true;
        };
        home = new CClassTestHome2(places);
    }
    // Runs before the fixture's members are destroyed, so the recording vectors are still alive if
    // the object calls back while it goes.
    ~ClassTestHome() override { home->release(); }
    void Page(int64_t browserId, const char* json, const char* callback = "cb") {
        vqJson data;
        // A failed assertion leaves only this helper, not the calling test; the event is then not
        // sent and the test's later checks run without it.
        ASSERT_TRUE(data.parse(json));
        home->OnEventFromJS(browserId, CClassTestHome2::kToNative, &data, callback);
    }
    void Press(const char* keypad, int userId) {
        CCTControllerMsg press;
        press.m_nMsgCode = 2011;
        press.m_nType = 2;
        press.m_strKeypadId = keypad;
        press.m_nUserId = userId;
        press.m_strData = "A";
        EXPECT_TRUE(home->OnKeypadMessage(CEventBridge::kControllerMsg, &press, nullptr, nullptr));
    }

    // Declared first, so the harness is ready before the other members are built and is torn down
    // after them.
    vqtest::EngineHarness harness;
    CClassTestPlaces places;
    std::vector<std::string> uris;
    std::vector<std::string> raised;
    std::vector<std::string> answers;
    std::vector<std::string> logged;
    int userType = 3;
    bool pageThere = true;
    std::vector<int> toolClasses;
    std::vector<std::string> flowers;
    CClassTestHome2* home = nullptr;
};

TEST(ClassTestRoles, TeachersOfClassesRunClassTestsPupilsAndParentsNever) {
    struct Case {
        int userType;
        // The cases close in on a range from both sides: 601 and 799 are accepted, 600 and 800 are
        // not. 201 is accepted on its own while 202 is not, and a teacher without forms is
        // refused. For user types 1 and 2 even accepted forms do not help.
        std::vector<int> forms;
        bool runs;
    } cases[] = {
        {3, {201}, true},       {3, {320, 601}, true}, {3, {799}, true},  {3, {202}, false},
        {3, {600, 800}, false}, {3, {}, false},        {1, {201}, false}, {2, {201, 601}, false},
    };
    for (const Case& c : cases) {
        // The empty list is a case too, so the message must not read its first element.
        EXPECT_EQ(CClassTestHome2::CanRunClassTest(c.userType, c.forms), c.runs)
            << c.userType << " " << (c.forms.empty() ? 0 : c.forms[0]);
    }
}

TEST_F(ClassTestHome, PupilsAndParentsNeverOpenAClassTestPage) {
    for (int type : {1, 2}) {
        userType = type;
        EXPECT_FALSE(home->Show(1, "", false));
        EXPECT_FALSE(home->ShowKeypadApp(0));
    }
    EXPECT_TRUE(uris.empty());
    // The same object now opens the page, which shows that the role is asked for when the page is
    // opened and not kept from construction.
    userType = 3;
    EXPECT_TRUE(home->Show(0, "17", false));
    EXPECT_EQ(uris, (std::vector<std::string>{"vqshell://vqapp?appid=1205&_reactParam=/?index_id=17"}));
}

TEST_F(ClassTestHome, PressesBeforeThePageIsReadyWaitAndArriveOneEach50Ms) {
    Press("A1", 101);
    Press("A2", 102);
    // Twice the 50 ms delivery interval passes here, so the presses are held back by the missing
    // page and not by the timer.
    harness.step(0.1f);
    EXPECT_TRUE(raised.empty());
    Page(7, R"({"event":"page-ready"})", "ready");
    ASSERT_EQ(answers.size(), 1u);
    vqJson ready;
    // Skips the callback name and its space, "ready " being six characters, to leave the JSON. The
    // reply is parsed and not compared as text because setup_time differs from run to run.
    ASSERT_TRUE(ready.parse(answers[0].substr(6).c_str()));
    EXPECT_EQ(ready.getInt("classid", 0), 602);
    EXPECT_EQ(ready.getInt("native_version", 0), 9);
    EXPECT_FALSE(ready.getBool("device_connection", true));
    EXPECT_GT(ready.getInt64("setup_time", 0), 0);
    // A frame in which no time passes must not deliver a press, even though the page is ready and
    // two are waiting.
    harness.step(0);
    EXPECT_TRUE(raised.empty());
    harness.step(0.05f);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0],
              R"(7 {"event":"test-new-answer","params":{"msg_type":2011,"type":2,"keypad_id":"A1",)"
              R"("user_id":101,"data":"A"}})");
    harness.step(0.05f);
    EXPECT_EQ(raised.size(), 2u);
    // Another browser's page is not listened to.
    Page(8, R"({"event":"setup-auto-input"})", "other");
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(ClassTestHome, EveryFinishedQuestionIsLoggedOnceInOrder) {
    Page(7, R"({"event":"page-ready"})");
    Page(7, R"({"event":"test-add-history","params":{"qid":"q1","qtype":1,"right_answer":"B",
        "student_answer":[{"id":101,"answer":"B","time_cost":3}]}})");
    Page(7, R"({"event":"test-add-history","params":{"qid":"q2","qtype":2,"right_answer":"C",
        "student_answer":[{"id":101,"answer":"A"},{"id":102,"answer":"C"}]}})");
    harness.step(0);
    harness.step(0);
    // q1 has type 1, so its right answer B is logged as 0; q2 has type 2, so C becomes 2. The last
    // number counts the students' answers, right or wrong: one for q1 and two for q2.
    EXPECT_EQ(logged, (std::vector<std::string>{"602 q1 0 1", "602 q2 2 2"}));
}

TEST_F(ClassTestHome, PageEventsWithoutAReceiverGetTheirAnswers) {
    Page(7, R"({"event":"page-ready"})", "ready");
    struct Case {
        const char* event;
        const char* answer;  // empty: none
    } cases[] = {
        {R"({"event":"pad-test-cmd"})", R"({"result":-1})"},
        {R"({"event":"pad-test-exit"})", ""},
        {R"({"event":"query-device-name"})", R"({"result":-1,"msg":"device not ready!"})"},
        {R"({"event":"clear-temp-cards"})", R"({"result":0})"},
        {R"({"event":"setup-keyboard-test"})", R"({"result":-1,"msg":"fail"})"},
        {R"({"event":"cancel-keyboard-test"})", R"({"result":-1,"msg":"fail"})"},
        {R"({"event":"stop-examination"})", R"({"result":-1,"msg":"fail"})"},
        {R"({"event":"set-power-off-level","params":{"level":2}})", R"({"result":-1,"msg":"fail"})"},
        {R"({"event":"cancel-auto-input"})", R"({"result":0,"msg":"sucess"})"},
        {R"({"event":"save-history","params":{"classid":5,"history":"h1"}})", R"({"result":0})"},
        {R"({"event":"save-history"})", ""},
        {R"({"event":"stat-enter","params":{}})", ""},
        {R"({"event":"no-such-event"})", R"({"result":-500,"msg":"not implemented event"})"},
    };
    for (const Case& c : cases) {
        answers.clear();
        Page(7, c.event, "cb");
        // An empty expectation means that the callback must not be called at all, which is
        // different from a call with an empty result.
        EXPECT_EQ(answers, c.answer[0] ? std::vector<std::string>{std::string("cb ") + c.answer}
                                       : std::vector<std::string>{})
            << c.event;
    }
    // Without its page, an event that answers does nothing.
    pageThere = false;
    answers.clear();
    Page(7, R"({"event":"query-device-name"})", "cb");
    EXPECT_TRUE(answers.empty());
}

TEST_F(ClassTestHome, TheFirstHistoryOfAClassStaysForTheRun) {
    Page(7, R"({"event":"page-ready"})");
    // HistoryOf needs no object, so what is stored here outlasts this fixture. Class 9001 is
    // therefore used by this test alone; another test that saved under it would decide which
    // history came first.
    Page(7, R"({"event":"save-history","params":{"classid":9001,"history":"first"}})");
    Page(7, R"({"event":"page-exit","params":{"classid":9001,"history":"second"}})");
    EXPECT_EQ(CClassTestHome2::HistoryOf(9001), "first");
    // Leaving the page also resets the browser id to 0.
    EXPECT_EQ(home->GetBrowserId(), 0);
}

}  // namespace

namespace {

TEST_F(ClassTestHome, AClassChangeKeepsTheOldClassHistoryAndNamesTheNewClass) {
    Page(7, R"({"event":"page-ready"})");
    answers.clear();
    // 602 is what toolClassId returns, so this change is refused, and it must not show up in
    // toolClasses below.
    Page(7, R"({"event":"change-class","params":{"classid":602}})", "same");
    // The history belongs to the class being left, classid_from, and not to the one being entered.
    // It is filed under 9102 and comes back in the next answer, when the page changes to 9102.
    Page(7, R"({"event":"change-class","params":{"classid":9101,"classid_from":9102,"history":"h"}})", "a");
    Page(7, R"({"event":"change-class","params":{"classid":9102}})", "b");
    EXPECT_EQ(answers, (std::vector<std::string>{R"(same {"result":-1,"msg":"same class"})",
                                                 R"(a {"result":0})", R"(b {"history":"h","result":0})"}));
    EXPECT_EQ(toolClasses, (std::vector<int>{9101, 9102}));
}

// The page's flowers open the red-flower screen on the next frame for the students it names, with the
// class test's reason; an empty list opens nothing, and the page waits for no answer.
TEST_F(ClassTestHome, FlowersFromThePageOpenTheRedFlowerScreenForItsStudents) {
    // Taken from the text table, so the expected text follows the loaded wording instead of
    // repeating it.
    const std::string reason = GetMsgString("@mygift_msg4", "");
    struct Case {
        const char* event;
        std::vector<std::string> opened;
    } cases[] = {
        {R"({"event":"stat-send-flower","params":{"userlist":[101,102]}})", {"602 " + reason + ": 101 102"}},
        {R"({"event":"stat-send-flower","params":{"userlist":[]}})", {}},
        {R"({"event":"stat-send-flower","params":{"userlist":"101"}})", {}},
    };
    for (const Case& c : cases) {
        // No page-ready is sent in this test, so `answers` starts empty and the check after the
        // loop can ask for no answer at all.
        flowers.clear();
        Page(7, c.event);
        EXPECT_TRUE(flowers.empty()) << c.event;
        // The screen opens on the UI thread's next frame, never later.
        if (!c.opened.empty()) {
            ASSERT_TRUE(harness.stepUntil([&] { return !flowers.empty(); })) << c.event;
        }
        // One more frame catches a screen that opens for an empty or malformed list, and a second
        // opening in the case that expects one.
        harness.step();
        EXPECT_EQ(flowers, c.opened) << c.event;
    }
    EXPECT_TRUE(answers.empty());
}

}  // namespace
