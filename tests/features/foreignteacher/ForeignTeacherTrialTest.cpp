/*
 * Drives the trial booking screen, and the settings screen that leads to the student's courses,
 * against a fake server, a pinned clock and recorded dialogs and payment calls. The fixture signs
 * a pupil in and runs a first scene; a test then pushes a screen, types and clicks by control
 * name, and steps the engine until the outcome can be checked. Server replies are built when a
 * request arrives, so a test changes them before the step that sends it. Where a test opens the
 * screen once a case, it pops it again at the end of the round.
 */
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"
#include "features/foreignteacher/screens/vqForeignTeacherCourseListScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherHomePageScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherMyCourseScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherMySettingScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherTryPhoneScene.h"

#include "base/vqDateTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingAppEntries.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include "testing/ScopedService.h"
#include "tests/features/foreignteacher/NewsContentParsers.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>

namespace {

using Screen = vqForeignTeacherTryPhoneScene;

// The tests tell outcomes apart by these short texts, so each must stay distinct. The retry text
// is a format: with 60 seconds left the button reads "60 s".
constexpr const char* kTexts = R"({"RscStrings":{"foreign_teacher_seconds2retry":"%d s",
  "foreign_teacher_send_verify_code":"Send","foreign_teacher_try_start":"Start","foreign_teacher_try_to_pay":"Pay",
  "foreign_teacher_try_again":"Had one","foreign_teacher_try_success":"Booked",
  "foreign_teacher_input_verify":"Code?"},"MsgStrings":{"msg_invalidphoneno":"Not a phone"}})";

// The pinned clock's time in seconds. It outlives a test, so SetUp puts it back to the same moment
// each time; only a test that needs time to pass moves it.
int64_t gNow = 0;
int64_t FakeNow() { return gNow; }

// The mutex and the reply strings are declared before the server, so they are destroyed after it
// and its handlers, which capture this, never outlive what they read.
class ForeignTeacherTrial : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        gNow = vq_parse_date_time("2024-03-05 08:00:00");
        // The lambda reads the member on each request instead of a text fixed here, which lets a
        // test assign another sign-in reply before open().
        server.on("GET", "/ftoto/login", [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(login);
        });
        server.on("GET", "/ftoto/authcode", vqtest::jsonReply(R"({"code":1000})"));
        server.on("POST", "/ftoto/trial", [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(trialReply);
        });
        server.on("GET", "/ftoto/courses", vqtest::jsonReply(R"({"code":1000,"data":{"pageCount":0,"entries":[]}})"));
        server.on("GET", "/ftoto/mycourses", vqtest::jsonReply(R"({"code":1000,"data":{"pageCount":0,"entries":[]}})"));
        vqtest::SessionUser user = vqtest::SessionUser::pupil(3001);
        user.loginName = loginName;
        // The routes and the login name have to be in place by now. If signing in fails fatally
        // the macro returns from SetUp, and no scene is run.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, kTexts));
        runScene();
    }
    // The error texts are shared beyond one fixture, so they are emptied to keep one test's texts
    // from the next.
    void TearDown() override { vqForeignTeacherErrorTexts::Shared().clear(); }

    // Shows a new trial screen and returns it once its sign-in is answered, or null if it could
    // not be made. The pointer is good only while the screen's scene is on the stack.
    Screen* open() {
        Screen* trial = Screen::create();
        if (trial == nullptr)
            return nullptr;
        // Counted before the push, because a test may open several screens: waiting for more than
        // this number means waiting for this screen's own sign-in, not an earlier one.
        const size_t logins = server.requestsTo("/ftoto/login").size();
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(trial));
        harness.stepUntil([&] { return server.requestsTo("/ftoto/login").size() > logins; });
        settle();
        return trial;
    }
    // Lets a request finish: steps until the waiting box is gone, then twice more for what follows
    // the reply. With no waiting box up, only the two steps are sure to run.
    void settle() {
        harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
    }
    CLCEdit* field(const char* name) { return dynamic_cast<CLCEdit*>(CLCBase::AsControl(named(name))); }
    CLCButton* button(const char* name) { return dynamic_cast<CLCButton*>(CLCBase::AsControl(named(name))); }
    // Null when the screen on show is of another type, which the tests use to check where a click
    // has led.
    template <class T>
    T* running() {
        return dynamic_cast<T*>(
            vqForeignTeacherBaseScene::ScreenOf(cocos2d::CCDirector::sharedDirector()->getRunningScene()));
    }
    // The code asked for the number in the field, the count-down started.
    void sendCode(const char* phone) {
        field("TextField_14")->SetText(phone);
        click(button("Button_17"));
        settle();
    }

    std::mutex mutex;
    std::string loginName = "stu-138 0013 8000";
    // The default student has had no trial and gets no price, so the start button reads "Start"; a
    // trial_price of 1 turns it into "Pay", and trial 1 brings the "Had one" box.
    std::string login = R"({"code":1000,"data":{"fb_user_id":42,"trial":0}})";
    // An id other than 0 stands for a finished booking here; the paid test answers id 0 with an
    // order number instead, and the screen goes on to payment.
    std::string trialReply = R"({"code":1000,"data":{"id":5}})";
    // Takes the function, not a value, so a later change to gNow is seen by the code under test.
    vqtest::PinnedLocalTime pinned{FakeNow};
    vqtest::RecordingAppEntries payment{{1048}};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// The phone field takes the login name's digits; only a mobile number is sent for a code, as typed and
// trimmed; the code's button then counts 60 down to 1 a second and offers sending again.
TEST_F(ForeignTeacherTrial, TheCodeGoesOnlyToAMobileNumberAndItsButtonCountsDown) {
    ASSERT_NE(open(), nullptr);
    // Only the digits of "stu-138 0013 8000" are kept: the prefix, the dash and the spaces fall
    // away.
    EXPECT_STREQ(field("TextField_14")->GetText(), "13800138000");
    EXPECT_EQ(button("Button_20_0")->title, "Start");
    const struct {
        const char* typed;
        bool sent;
        // Null for the refused inputs, and compared only in the branch for a sent one. The plus
        // sign is expected as %2B, since a bare plus in a query may be read as a space.
        const char* query;
    } cases[] = {
        {"12345", false, nullptr},
        {"", false, nullptr},
        {"1380013800a", false, nullptr},
        {"1380013800&x=1", false, nullptr},
        {"  +8613800138000 ", true, "phone=%2B8613800138000"},
    };
    // The accepted number has to stay the last case: it starts the wait, during which a click
    // sends nothing, so a case after it could not be told from a refusal.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const size_t boxes = dialogs.boxTexts().size();
        const size_t sent = server.requestsTo("/ftoto/authcode").size();
        sendCode(c.typed);
        ASSERT_EQ(server.requestsTo("/ftoto/authcode").size(), sent + (c.sent ? 1 : 0));
        if (!c.sent) {
            ASSERT_EQ(dialogs.boxTexts().size(), boxes + 1);
            EXPECT_EQ(dialogs.boxTexts().back(), "Not a phone");
        } else {
            EXPECT_EQ(server.requestsTo("/ftoto/authcode").back().query, c.query);
        }
    }
    Screen* trial = running<Screen>();
    EXPECT_EQ(button("Button_17")->title, "60 s");
    EXPECT_TRUE(button("Button_17")->IsSelected());
    EXPECT_FALSE(named("Panel_181")->isVisible());
    click(button("Button_17"));
    settle();
    // The one request is the accepted case's; the four refused inputs added none.
    EXPECT_EQ(server.requestsTo("/ftoto/authcode").size(), 1u) << "no second code while the wait runs";
    // The clock stands still here, so the count is driven by the stepped time alone: 59 steps show
    // "59 s" to "1 s", and the sixtieth, after the loop, ends the wait.
    for (int left = 59; left >= 1; --left) {
        harness.step(1.0f);
        ASSERT_EQ(button("Button_17")->title, std::to_string(left) + " s");
    }
    harness.step(1.0f);
    EXPECT_EQ(trial->countdown(), 0);
    EXPECT_EQ(button("Button_17")->title, "Send");
    EXPECT_FALSE(button("Button_17")->IsSelected());
    EXPECT_TRUE(named("Panel_181")->isVisible());
}

// A wait left unfinished goes on with its seconds left when the screen is shown again, and ends when
// they have passed meanwhile.
TEST_F(ForeignTeacherTrial, AnUnfinishedWaitGoesOnOnTheNextEntry) {
    // A wait is 60 seconds, so 20 away leave 40. Exactly 60 is the edge where it is over, and 90
    // must end it as well instead of showing a negative count.
    const struct {
        int away;
        const char* title;
        bool waiting;
    } cases[] = {
        {20, "40 s", true},
        {60, "Send", false},
        {90, "Send", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.away);
        Screen* trial = open();
        ASSERT_NE(trial, nullptr);
        sendCode("13800138000");
        ASSERT_EQ(trial->countdown(), 60);
        // An empty scene on top makes the trial screen leave while the stack keeps it, so the same
        // object comes back with its state.
        cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
        harness.steps(2);
        // Moved only after the steps above, because the engine changes scenes on a later frame:
        // the screen must have left before time passes.
        gNow += c.away;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
        ASSERT_EQ(running<Screen>(), trial);
        EXPECT_EQ(button("Button_17")->title, c.title);
        EXPECT_EQ(button("Button_17")->IsSelected(), c.waiting);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// Without a mobile number or a code nothing is ordered; a free trial is booked and its OK leaves the
// trial screen and the home page below it for the course list.
TEST_F(ForeignTeacherTrial, AFreeTrialIsBookedWithTheNumberAndTheCode) {
    cocos2d::CCDirector::sharedDirector()->pushScene(vqForeignTeacherHomePageScene::scene(nullptr));
    settle();
    // The stack without the home page. If the count is 2 here, below is 1, and the 2 expected at
    // the end is the course list standing where the home page stood.
    const int below = harness.director().getSceneStackCount() - 1;
    ASSERT_NE(open(), nullptr);
    // The code field is still untouched, so this also shows that the phone number is checked
    // first. The box is read right after the click, without a step, as a refusal waits for no
    // reply.
    field("TextField_14")->SetText("123");
    click(button("Button_20_0"));
    EXPECT_EQ(dialogs.boxTexts().back(), "Not a phone");
    field("TextField_14")->SetText("13800138000");
    // Spaces alone count as no code, since the field is trimmed; the same trimming makes " 2468 "
    // go out as "2468" below.
    field("TextField_14_0")->SetText("  ");
    click(button("Button_20_0"));
    EXPECT_EQ(dialogs.boxTexts().back(), "Code?");
    EXPECT_TRUE(server.requestsTo("/ftoto/trial").empty());

    field("TextField_14_0")->SetText(" 2468 ");
    click(button("Button_20_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty() && dialogs.boxTexts().back() == "Booked"; }));
    const auto sent = server.requestsTo("/ftoto/trial");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("phone"), "13800138000");
    EXPECT_EQ(sent[0].queryValue("authcode"), "2468");
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    ASSERT_NE(running<vqForeignTeacherCourseListScene>(), nullptr);
    EXPECT_EQ(harness.director().getSceneStackCount(), below + 1) << "the home page below went too";
}

// A priced trial goes to the payment scene; coming back paid (2 or 7) moves on to the course list at once,
// any other state leaves the form.
TEST_F(ForeignTeacherTrial, APaidTrialMovesOnToTheCourseList) {
    login = R"({"code":1000,"data":{"fb_user_id":42,"trial":0,"trial_price":1}})";
    trialReply = R"({"code":1000,"data":{"id":0,"zo_order_no":"T-1"}})";
    const struct {
        int state;
        bool movesOn;
    } cases[] = {{1, false}, {2, true}, {7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Screen* trial = open();
        ASSERT_NE(trial, nullptr);
        EXPECT_EQ(button("Button_20_0")->title, "Pay");
        // The phone field needs no typing, as the login name has filled it in.
        field("TextField_14_0")->SetText("2468");
        // The recorder keeps the calls of earlier rounds, so the new one is found by the count
        // going up by one.
        const size_t calls = payment.calls.size();
        click(button("Button_20_0"));
        ASSERT_TRUE(harness.stepUntil([&] { return payment.calls.size() == calls + 1; }));
        // The payment side reports through this address: it must be the field of the screen's own
        // order, or the state written below would never reach the screen.
        EXPECT_EQ(payment.calls.back().entry.statusSlot, &trial->trialOrder()->pay_status);
        // With the flag cleared in every round, the written state is the only thing that differs
        // between them.
        trial->student->trial = false;
        *payment.calls.back().entry.statusSlot = c.state;
        // Takes off the scene put up over the trial screen for the payment, so that the screen is
        // entered again and looks at the state.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
        EXPECT_EQ(running<vqForeignTeacherCourseListScene>() != nullptr, c.movesOn);
        EXPECT_EQ(running<Screen>() == trial, !c.movesOn);
        // Removes whichever screen the round ended on, the course list or the form, before the
        // next one is opened.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// The trial page the sign-in names lands above the form, asked once a screen.
TEST_F(ForeignTeacherTrial, TheTrialPageIsAskedOnceAScreen) {
    ftest::NewsContentParsers parsers;
    // Declared after the parsers, so the registration ends before they are destroyed.
    vqtest::ScopedService<vqContentParserServices> parsersRegistered{parsers};
    login = R"({"code":1000,"data":{"fb_user_id":42,"trial":0,"test_page":"news-9"}})";
    Screen* trial = open();
    ASSERT_NE(trial, nullptr);
    ASSERT_EQ(parsers.made.size(), 1u);
    EXPECT_EQ(parsers.made[0]->reference, "news-9");
    CLCBase* area = CLCBase::AsControl(named("Panel_13"));
    // Counted before the answer, because the area may already have children; a result of 0 must
    // add exactly one view.
    const unsigned before = area->getChildrenCount();
    parsers.made[0]->answer(0);
    EXPECT_EQ(area->getChildrenCount(), before + 1);
    // Covers the screen and uncovers it again, since entering it a second time must not ask for
    // the page again.
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.steps(2);
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);
    EXPECT_EQ(parsers.made.size(), 1u) << "asked once";
}

// A student who had a trial is told so, and the OK leaves the trial screen.
TEST_F(ForeignTeacherTrial, AStudentWhoHadATrialIsToldAndSentBack) {
    login = R"({"code":1000,"data":{"fb_user_id":42,"trial":1}})";
    // Taken before the screen is pushed, so an equal count at the end shows that the OK removed
    // the trial screen and nothing below it.
    const int depth = harness.director().getSceneStackCount();
    ASSERT_NE(open(), nullptr);
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ(dialogs.boxTexts().back(), "Had one");
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_EQ(harness.director().getSceneStackCount(), depth);
}

// My settings is tab 4 and leads to the student's courses with its context.
TEST_F(ForeignTeacherTrial, MySettingsLeadsToMyCourses) {
    auto* settings = vqForeignTeacherMySettingScene::create();
    ASSERT_NE(settings, nullptr);
    auto* student = CForeignTeacherStudentInfo::Create();
    // The screen's pointer takes its hold first and the reference from Create is dropped after it;
    // the other way round the student could be gone before the screen has it.
    settings->student.reset(student);
    student->release();
    cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(settings));
    harness.step();
    auto* tab = dynamic_cast<CLCCheckButton*>(CLCBase::AsControl(named("CheckBox_21_0_2")));
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->checked);
    click(button("Button_66"));
    harness.step();
    auto* mine = running<vqForeignTeacherMyCourseScene>();
    ASSERT_NE(mine, nullptr);
    // Compares addresses: the courses screen must share the very same student object, not one with
    // equal contents.
    EXPECT_EQ(mine->student.get(), student);
}

}  // namespace
