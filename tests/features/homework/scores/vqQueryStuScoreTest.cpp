/*
 * Drives the score query screen against a fake HTTP server, from the first request to the results
 * or to a message with a button. A test sets body, status and hold, pushes the query scene, lets
 * the reply in on a stopped clock and then advances the scheduler past the minimum wait. Keeping
 * network waiting apart from scheduler time is what lets the tests measure that wait. When exams
 * are found, a results scene takes the query's place; other outcomes stay on the query. Tests that
 * open several screens pop each one and step two frames, so the next starts from the same opener.
 */
#include "features/homework/scores/vqQueryStuScore.h"

#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCArmature.h"
#include "features/homework/scores/vqQueryStuScoreHasResult.h"
#include "features/homework/scores/vqScoreTexts.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingChat.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include <algorithm>
#include <string>
#include <vector>

using cocos2d::CCDirector;

namespace {

// The formats fix the order of the arguments that the expected texts rely on: an exam term takes
// the year, then the stage, then the grade, so grade 8 ends in "J 2".
constexpr const char* kTexts =
    R"({"RscStrings":{)"
    R"("querystudentscore_score_inquery":"Results %d",)"
    R"("querystudentscore_returnToTheHomePage":"Home",)"
    R"("querystudentscore_errorNoResult":"No result",)"
    R"("querystudentscore_contactCustomerServer":"Contact",)"
    R"("querystudentscore_errorNoNet":"No network",)"
    R"("querystudentscore_tryAgain":"Again",)"
    R"("querystudentscore_examtitle":"Exam %d",)"
    R"("querystudentscore_examqimo":"Term %d %s %lld",)"
    R"("querystudentscore_pupil":"P","querystudentscore_junior":"J",)"
    R"("querystudentscore_senoir":"S","querystudentscore_noScore":"none",)"
    R"("querystudentscore_noD":"nd","querystudentscore_chinese":"Chinese",)"
    R"("querystudentscore_math":"Math","querystudentscore_english":"English",)"
    R"("querystudentscore_physics":"Physics","querystudentscore_chemistry":"Chemistry",)"
    R"("querystudentscore_gym":"Gym","querystudentscore_history":"History",)"
    R"("querystudentscore_geography":"Geography","querystudentscore_biology":"Biology",)"
    R"("querystudentscore_infomation":"IT","querystudentscore_BasicLiteracy":"Literacy",)"
    R"("querystudentscore_other":"Other"}})";

// The exam mixes the forms a subject can take: score and grade (chin, math), grade alone (histd,
// sysc), score alone (adsc), and subjects left out altogether. The test of the twelve subject
// lines depends on this mix, so a change here changes its table.
constexpr const char* kOneExam =
    R"({"c":200,"msg":"","v":[{"grade":8,"name":"Ada","exam_no":"E-1","resc":612.54,"xnmc":"12",)"
    R"("chin":102.5,"chind":"A","math":118,"mathd":"B","histd":"C","sysc":"D","adsc":7}]})";

// The helpers build on each other: Open pushes the screen, WaitForReply lets the reply in without
// passing time, and OpenAnswered does both and then passes the waiting time. Tests that need to
// act between these steps call the first two themselves.
class ScoreQuery : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        vqtest::SessionUser user = vqtest::SessionUser::pupil(2001, "Ada");
        user.loginName = "pupil01";
        // A fatal assertion inside a helper only returns from that helper, so this wrapper is
        // needed to end SetUp too when signing in fails.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, kTexts));
        // The handler reads the members at each request, so a test can change body or status
        // between two calls without registering the route again. The change must come before the
        // action that sends the request.
        server.on("POST", vqQueryStuScore::kServicePath, [this](const vqtest::RecordedRequest&) {
            vqtest::CannedReply reply = vqtest::jsonReply(body, status);
            reply.holdUntilReleased = hold;
            return reply;
        });
    }
    // The query pushed over the running scene, its first frames on a stopped clock.
    vqQueryStuScore* Open() {
        cocos2d::CCScene* scene = vqQueryStuScore::scene();
        EXPECT_NE(scene, nullptr);
        // Remembered before the push, because after the next frames the running scene is the query
        // itself. Tests compare against it to show that going back leads to where the query was
        // opened.
        opener = CCDirector::sharedDirector()->getRunningScene();
        CCDirector::sharedDirector()->pushScene(scene);
        // pushScene only queues the scene; the director makes it the running one in a following
        // frame. The frames have zero length, so none of the waiting time is used up here.
        harness.steps(2, 0);
        // The cast relies on the query being the first child of its scene.
        return static_cast<vqQueryStuScore*>(scene->getChildren()->objectAtIndex(0));
    }
    // Frames on a stopped clock until the condition holds; gives up after thirty seconds of wall time.
    bool StepStoppedUntil(const std::function<bool()>& condition) {
        // The limit is wall time because step(0) does not move the scheduler's clock, so a limit
        // counted on that clock would never be reached.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            harness.step(0);
            // Gives the server's thread a chance to run instead of spinning through frames.
            std::this_thread::yield();
        }
        return true;
    }
    // The screen has its reply of the calls made so far, and no scheduler time passed meanwhile.
    bool WaitForReply(vqQueryStuScore* screen, size_t calls = 1) {
        // The count covers the requests since the start of the test, not those of this screen.
        // With the default of 1 a second screen passes the first check at once, and then its own
        // IsReplied does the waiting.
        return server.waitForRequests(calls) && StepStoppedUntil([&] { return screen->IsReplied(); });
    }
    // Opens the query and lets its reply in and the waiting time pass.
    vqQueryStuScore* OpenAnswered() {
        vqQueryStuScore* screen = Open();
        EXPECT_TRUE(WaitForReply(screen));
        // The reply came in on a stopped clock, so the whole minimum wait still has to pass before
        // the outcome may show.
        harness.advance(vqQueryStuScore::kMinWaitSeconds);
        return screen;
    }
    // The login name the call at index sent, or what went wrong.
    std::string CalledFor(size_t index = 0) {
        // The call travels as URL-encoded JSON in the form field "args", with the method in "m"
        // and the login name in "v.v1". Failures come back as text, so a failed comparison prints
        // what was sent. An index beyond the recorded requests throws from at().
        vqJson call;
        if (!call.parse(vq_url_decode(server.requests().at(index).formValue("args")).c_str()))
            return "no call";
        if (std::string(call.getString("m", "")) != "query_stu_score")
            return std::string("method ") + call.getString("m", "");
        return call.getChildString("v", "v1", "");
    }
    CLCText* Text(const char* name, cocos2d::CCNode* root = nullptr) {
        // Null both when the node is missing and when it is no text, so tests assert the result
        // before they read from it.
        return dynamic_cast<CLCText*>(named(name, root));
    }
    bool Shown(const char* name) {
        // Reads the node's own flag only. False can mean hidden or absent, so a false result does
        // not prove that the node exists.
        cocos2d::CCNode* node = named(name);
        return node && node->isVisible();
    }
    std::string ButtonTitle() {
        auto* button = dynamic_cast<CLCButton*>(named("call"));
        return button ? button->title : "";
    }
    vqQueryStuScoreHasResult* Results() {
        // Null while the query is still running, since its layer is of another type, and for a
        // bare scene, which has no child array until a first child is added. Tests can therefore
        // use it to tell whether the results have taken over.
        cocos2d::CCScene* running = CCDirector::sharedDirector()->getRunningScene();
        cocos2d::CCArray* children = running ? running->getChildren() : nullptr;
        return children && children->count()
                   ? dynamic_cast<vqQueryStuScoreHasResult*>(children->objectAtIndex(0))
                   : nullptr;
    }

    // The reply the server's thread reads: declared first, so it outlives the server.
    std::string body = kOneExam;
    int status = 200;
    bool hold = false;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingChat chat;
    // Declared after chat, which it is built from, so it is destroyed before the object it refers
    // to.
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    cocos2d::CCScene* opener = nullptr;
};

// Open's frames take no scheduler time, so the screen must still be waiting here even if the reply
// is already in.
TEST_F(ScoreQuery, TheFirstEntryAsksForTheSignedInPupilsResultsUnderTheWaitingAnimation) {
    vqQueryStuScore* screen = Open();
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(CalledFor(), "pupil01");
    ASSERT_NE(Text("Label_21_0"), nullptr);
    EXPECT_EQ(Text("Label_21_0")->text, "Results " + std::to_string(vqScoreTexts::CurrentYear()));
    EXPECT_FALSE(Shown("Label_21"));
    EXPECT_FALSE(Shown("Image_10"));
    EXPECT_FALSE(Shown("call"));

    cocos2d::extension::CCArmature* animation = screen->GetAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getName(), "NewAnimation");
    EXPECT_EQ(animation->getAnimation()->getCurrentIndex(), 0);
    EXPECT_FLOAT_EQ(animation->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(animation->getAnchorPoint().x, 0.5f);
    const cocos2d::CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    // With the anchor in the middle, half of the visible size centres the animation: a visible
    // area of 960 by 640 puts it at 480, 320.
    EXPECT_FLOAT_EQ(animation->getPositionX(), visible.width / 2);
    EXPECT_FLOAT_EQ(animation->getPositionY(), visible.height / 2);
    EXPECT_TRUE(animation->isVisible());
}

// The outcome waits for two seconds of the scheduler's clock from the call, then shows at once.
TEST_F(ScoreQuery, TheOutcomeShowsNoEarlierThanTwoSecondsAfterTheCall) {
    struct Case {
        float replyAfter;
        float stillWaiting;  // seconds after the reply with nothing shown yet; 0: shown at once
    } cases[] = {{0.5f, 1.45f}, {3.0f, 0}};
    status = 600;
    body = R"({"c":600,"msg":"Closed"})";
    // Holding the reply lets the test choose at which scheduler time it arrives.
    hold = true;
    size_t calls = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replyAfter);
        vqQueryStuScore* screen = Open();
        // The server keeps counting across the cases, so the second case has to wait for request
        // 2; waiting for 1 again would return before its call was made.
        ASSERT_TRUE(server.waitForRequests(++calls));
        harness.advance(c.replyAfter);
        server.release();
        ASSERT_TRUE(WaitForReply(screen, calls));
        if (c.stillWaiting > 0) {
            EXPECT_FALSE(Shown("call"));
            // In the first case 0.5 + 1.45 = 1.95 seconds have passed and nothing may show; the
            // further 0.1 makes 2.05 and the outcome is due. In the second the reply comes at 3.0
            // seconds, past the wait, so no more time is needed.
            harness.advance(c.stillWaiting);
            EXPECT_FALSE(Shown("call"));
            harness.advance(0.1f);
        }
        EXPECT_TRUE(Shown("call"));
        CCDirector::sharedDirector()->popScene();
        harness.steps(2, 0);
    }
}

// Each status shows its reason and way on; what is not a usable reply offers to try again.
TEST_F(ScoreQuery, EachOutcomeShowsItsReasonAndItsWayOn) {
    // The HTTP status and the "c" in the body are checked separately: the 502 case carries a body
    // with code 200 and still counts as no network. Only code 600 shows the server's own message,
    // with its tags unchanged, and the image; the 700 and 500 cases use local texts although a
    // "msg" came along.
    struct Case {
        int httpStatus;
        const char* body;
        const char* message;
        const char* button;
        int action;
        bool image;
    } cases[] = {
        {200, R"({"c":600,"msg":"<b>Not open</b>"})", "<b>Not open</b>", "Home", vqQueryStuScore::kActionBack,
         true},
        {200, R"({"c":700,"msg":"x"})", "No result", "Contact", vqQueryStuScore::kActionContact, false},
        {200, R"({"c":500,"msg":"x"})", "No network", "Again", vqQueryStuScore::kActionRetry, false},
        {200, R"({"msg":"no status"})", "No network", "Again", vqQueryStuScore::kActionRetry, false},
        {200, "not json", "No network", "Again", vqQueryStuScore::kActionRetry, false},
        {502, R"({"c":200,"v":[]})", "No network", "Again", vqQueryStuScore::kActionRetry, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        status = c.httpStatus;
        body = c.body;
        vqQueryStuScore* screen = OpenAnswered();
        EXPECT_EQ(screen->GetAction(), c.action);
        ASSERT_NE(Text("Label_21"), nullptr);
        EXPECT_TRUE(Shown("Label_21"));
        EXPECT_EQ(Text("Label_21")->text, c.message);
        EXPECT_TRUE(Shown("call"));
        EXPECT_EQ(ButtonTitle(), c.button);
        EXPECT_EQ(Shown("Image_10"), c.image);
        EXPECT_FALSE(screen->GetAnimation()->isVisible());
        CCDirector::sharedDirector()->popScene();
        harness.steps(2, 0);
    }
}

TEST_F(ScoreQuery, TheActionButtonGoesBackContactsTheServiceOrAsksAgain) {
    body = R"({"c":700})";
    OpenAnswered();
    click(CLCBase::AsControl(named("call")));
    EXPECT_EQ(chat.serviceChats, 1);

    // Contacting the service leaves the query open, so it is popped before a new one is opened for
    // the next part.
    CCDirector::sharedDirector()->popScene();
    harness.steps(2, 0);
    body = "{}";
    vqQueryStuScore* screen = OpenAnswered();
    // The number of requests so far is also the index of the next one. Two screens have asked once
    // each, so before is 2: the retry is request 3 and sits at index 2.
    const size_t before = server.requests().size();
    click(CLCBase::AsControl(named("call")));
    // The click itself must bring the waiting state back, before any frame or reply, so the old
    // message and button cannot stand beside the animation.
    EXPECT_TRUE(screen->GetAnimation()->isVisible());
    EXPECT_FALSE(Shown("call"));
    EXPECT_FALSE(Shown("Label_21"));
    ASSERT_TRUE(WaitForReply(screen, before + 1));
    EXPECT_EQ(CalledFor(before), "pupil01");
    harness.advance(vqQueryStuScore::kMinWaitSeconds);
    // Set only now, after the first retry has been answered with the old body, so that the second
    // retry is the one that gets code 600.
    body = R"({"c":600,"msg":"Closed"})";
    click(CLCBase::AsControl(named("call")));
    ASSERT_TRUE(WaitForReply(screen, before + 2));
    harness.advance(vqQueryStuScore::kMinWaitSeconds);
    EXPECT_EQ(ButtonTitle(), "Home");
    click(CLCBase::AsControl(named("call")));
    harness.steps(2, 0);
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), opener);
}

// The results take the query's place, so going back returns to where the query was opened.
TEST_F(ScoreQuery, ResultsReplaceTheQueryAndGoingBackReturnsToItsOpener) {
    OpenAnswered();
    harness.steps(2, 0);
    // The frames after the wait let the director swap the scenes; until then the first child is
    // still the query.
    ASSERT_NE(Results(), nullptr);
    tap("return");
    harness.steps(2, 0);
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), opener);
}

TEST_F(ScoreQuery, AQueryClosedBeforeItsReplyShowsNothing) {
    hold = true;
    vqQueryStuScore* screen = Open();
    // Popping the scene gives up its hold on the screen. This extra reference keeps the object
    // alive, so the late reply meets a screen that exists but no longer runs; the release at the
    // end balances it.
    screen->retain();
    ASSERT_TRUE(server.waitForRequests(1));
    tap("return");
    harness.steps(2, 0);
    ASSERT_EQ(CCDirector::sharedDirector()->getRunningScene(), opener);
    server.release();
    // Three seconds exceed the two-second wait, so a result or message that was going to show
    // would be due by now.
    harness.advance(3);
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), opener);
    screen->release();
}

// Found while another screen runs above the query: the results wait for the query's return.
TEST_F(ScoreQuery, ResultsNeverReplaceAScreenPushedAboveTheQuery) {
    hold = true;
    vqQueryStuScore* screen = Open();
    ASSERT_TRUE(server.waitForRequests(1));
    // A bare scene has no children, so Results() stays null while it runs and cannot be mistaken
    // for the results.
    cocos2d::CCScene* above = cocos2d::CCScene::create();
    CCDirector::sharedDirector()->pushScene(above);
    harness.steps(2, 0);
    server.release();
    // The reply is taken in even though the query is not the running scene; only showing the
    // results has to wait.
    ASSERT_TRUE(WaitForReply(screen));
    harness.advance(3);
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), above);
    CCDirector::sharedDirector()->popScene();
    harness.steps(2, 0);
    // The waiting animation held still while the query was not running.
    harness.advance(vqQueryStuScore::kMinWaitSeconds);
    ASSERT_NE(Results(), nullptr);
    // Going back must reach the opener and not the query, which shows that the results replaced it
    // instead of being pushed above it.
    tap("return");
    harness.steps(2, 0);
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), opener);
}

// The blocks of the results from the top: "name" per block, and for a subject list "list:<rows>".
std::vector<std::string> Blocks(CLCScrollView* scroll, std::vector<CLCListView*>* lists = nullptr) {
    std::vector<CLCBase*> shown;
    cocos2d::CCArray* items = scroll->GetItems();
    for (unsigned i = 0; items && i < items->count(); ++i) {
        // Items that are no controls or are hidden are left out, so the names list only what the
        // user can see.
        CLCBase* item = CLCBase::AsControl(items->objectAtIndex(i));
        if (item && item->isVisible())
            shown.push_back(item);
    }
    // The y axis points up, so the highest position comes first. The stable sort keeps the item
    // order for blocks at the same height.
    std::stable_sort(shown.begin(), shown.end(),
                     [](CLCBase* a, CLCBase* b) { return a->getPositionY() > b->getPositionY(); });
    std::vector<std::string> names;
    for (CLCBase* item : shown) {
        auto* list = dynamic_cast<CLCListView*>(item);
        // The count covers all rows of the list, so twelve subjects alone give "list:12" and
        // twelve with the end panel give "list:13".
        names.push_back(list ? "list:" + std::to_string(list->GetCellCount()) : item->name);
        if (list && lists)
            lists->push_back(list);
    }
    return names;
}

std::string LabelText(cocos2d::CCNode* root, const char* name) {
    // A missing label gives "(none)" and an empty one gives an empty text, so a line expected to
    // be blank also proves that its label is there.
    CLCBase* control = CLCBase::AsControl(root);
    auto* label = control ? dynamic_cast<CLCText*>(control->FindByName(name)) : nullptr;
    return label ? label->text : "(none)";
}

TEST_F(ScoreQuery, ExamTitlesNameTheStageAndTheGradeWithinIt) {
    const std::string year = std::to_string(vqScoreTexts::CurrentYear());
    // Grade 13 is titled as an exam without a stage. Grades 1 and 6 keep their number, 7 and 8
    // have 6 taken off (8 gives J 2), and the remaining cases have 9 taken off: 11 gives S 2, 0
    // gives S -9, and the largest int gives 2147483638.
    struct Case {
        int grade;
        std::string title;
    } cases[] = {
        {13, "Exam " + year},
        {1, "Term " + year + " P 1"},
        {6, "Term " + year + " P 6"},
        {7, "Term " + year + " J 1"},
        {8, "Term " + year + " J 2"},
        {11, "Term " + year + " S 2"},
        {0, "Term " + year + " S -9"},
        {-5, "Term " + year + " S -14"},
        {2147483647, "Term " + year + " S 2147483638"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        EXPECT_EQ(vqQueryStuScoreHasResult::ExamTitle(c.grade), c.title);
    }
}

TEST_F(ScoreQuery, AnExamShowsItsHeaderAndTwelveSubjectLinesInOrder) {
    OpenAnswered();
    vqQueryStuScoreHasResult* results = Results();
    ASSERT_NE(results, nullptr);
    std::vector<CLCListView*> lists;
    EXPECT_EQ(Blocks(results->GetScrollView(), &lists),
              (std::vector<std::string>{"Panel_35", "Panel_40", "list:13"}));
    CLCBase* header = results->GetScrollView()->FindByName("Panel_35");
    const std::string year = std::to_string(vqScoreTexts::CurrentYear());
    EXPECT_EQ(LabelText(header, "school"), "Term " + year + " J 2");
    EXPECT_EQ(LabelText(header, "_UserNickName"), "Ada");
    EXPECT_EQ(LabelText(header, "number"), "E-1");
    // The total is shown with one decimal: 612.54 becomes 612.5.
    EXPECT_EQ(LabelText(header, "score all"), "612.5");
    EXPECT_EQ(LabelText(header, "rank"), "12");

    // A missing score reads "0.0" in the lines from English to Gym but "none" from History to
    // Literacy. Other has a score and no grade, which shows as "nd", while lines with neither
    // leave the grade blank.
    struct Line {
        const char* subject;
        const char* score;
        const char* grade;
    } lines[] = {
        {"Chinese", "102.5", "A"}, {"Math", "118.0", "B"},    {"English", "0.0", ""},
        {"Physics", "0.0", ""},    {"Chemistry", "0.0", ""},  {"Gym", "0.0", ""},
        {"History", "none", "C"},  {"Geography", "none", ""}, {"Biology", "none", ""},
        {"IT", "none", ""},        {"Literacy", "none", "D"}, {"Other", "7.0", "nd"},
    };
    ASSERT_EQ(lists.size(), 1u);
    for (int row = 0; row < vqQueryStuScoreHasResult::kSubjectLines; ++row) {
        SCOPED_TRACE(row);
        cocos2d::CCNode* line = lists[0]->GetItemAt(row);
        ASSERT_NE(line, nullptr);
        EXPECT_NE(line->getParent(), nullptr) << "the line is shown in its list";
        EXPECT_EQ(LabelText(line, "subject"), lines[row].subject);
        EXPECT_EQ(LabelText(line, "score"), lines[row].score);
        EXPECT_EQ(LabelText(line, "graded"), lines[row].grade);
    }
    // Rows 0 to 11 are the subjects, so row 12 is the end panel that brings the list to 13.
    ASSERT_NE(lists[0]->GetItemAt(12), nullptr);
    EXPECT_EQ(CLCBase::AsControl(lists[0]->GetItemAt(12))->name, "Panel_61");
}

// Blocks follow the reply; only the last list ends with the end panel; what does not parse shows as
// far as it does.
TEST_F(ScoreQuery, ResultsShowOneBlockPerExamAsFarAsTheyParse) {
    // The text "ninety" counts as 0.0, and a grade one above the largest int still gets its block.
    // An object in place of the array opens the results with no block at all. In the last case the
    // number and the string are skipped, and 59.94 shows as 59.9.
    struct Case {
        const char* body;
        std::vector<std::string> blocks;
        const char* firstScore;
    } cases[] = {
        {R"({"c":200,"v":[{"grade":13,"chin":"ninety"},{"grade":2,"chin":80}]})",
         {"Panel_35", "Panel_40", "list:12", "Panel_35", "Panel_40", "list:13"},
         "0.0"},
        {R"({"c":200,"v":[{"grade":2147483648,"math":1}]})", {"Panel_35", "Panel_40", "list:13"}, "0.0"},
        {R"({"c":200,"v":{"grade":8}})", {}, nullptr},
        {R"({"c":200,"v":[7,"x",{"grade":3,"chin":59.94}]})", {"Panel_35", "Panel_40", "list:13"}, "59.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        body = c.body;
        OpenAnswered();
        vqQueryStuScoreHasResult* results = Results();
        ASSERT_NE(results, nullptr);
        std::vector<CLCListView*> lists;
        EXPECT_EQ(Blocks(results->GetScrollView(), &lists), c.blocks);
        if (c.firstScore) {
            ASSERT_FALSE(lists.empty());
            EXPECT_EQ(LabelText(lists[0]->GetItemAt(0), "score"), c.firstScore);
        }
        CCDirector::sharedDirector()->popScene();
        harness.steps(2, 0);
    }
}

// Back from a screen opened over the results, each exam is still shown once.
TEST_F(ScoreQuery, ComingBackToTheResultsShowsEachExamOnce) {
    OpenAnswered();
    vqQueryStuScoreHasResult* results = Results();
    ASSERT_NE(results, nullptr);
    const std::vector<std::string> before = Blocks(results->GetScrollView());
    ASSERT_FALSE(before.empty());
    // Covering the results and coming back takes them through exit and enter again, so blocks
    // added on every enter would show up twice here.
    CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.steps(2, 0);
    CCDirector::sharedDirector()->popScene();
    harness.steps(2, 0);
    ASSERT_EQ(Results(), results);
    EXPECT_EQ(Blocks(results->GetScrollView()), before);
}

// Large replies: a thousand exams all shown, a server message of a megabyte shown whole.
TEST_F(ScoreQuery, LargeRepliesAreShownWhole) {
    std::string exams;
    // k % 14 runs through the grades 0 to 13, so both kinds of title occur.
    for (int k = 0; k < 1000; ++k)
        exams += std::string(k ? "," : "") + R"({"grade":)" + std::to_string(k % 14) + R"(,"chin":)" +
                 std::to_string(k) + "}";
    body = R"({"c":200,"v":[)" + exams + "]}";
    OpenAnswered();
    vqQueryStuScoreHasResult* results = Results();
    ASSERT_NE(results, nullptr);
    const std::vector<std::string> blocks = Blocks(results->GetScrollView());
    // Each exam gives three blocks: two panels and a list. The last list is at index 2999 and the
    // one before it at 2996, which is size - 4; that one must have no end panel.
    ASSERT_EQ(blocks.size(), 3000u);
    EXPECT_EQ(blocks.back(), "list:13");
    EXPECT_EQ(blocks[blocks.size() - 4], "list:12");
    CCDirector::sharedDirector()->popScene();
    harness.steps(2, 0);

    // 1 << 20 is 1,048,576 characters; the comparison below would show a message that was cut
    // anywhere.
    const std::string message(1 << 20, 'm');
    body = R"({"c":600,"msg":")" + message + R"("})";
    OpenAnswered();
    ASSERT_NE(Text("Label_21"), nullptr);
    EXPECT_EQ(Text("Label_21")->text, message);
    harness.steps(2);
}

}  // namespace
