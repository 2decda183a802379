/*
 * Walks a school administrator through the grade list, the frequency screen and the confirmation
 * code screen, and checks the requests, the message boxes and the screen left on top. Two clocks
 * are under the tests' control: g_now sets the calendar date that decides whether the frequency
 * can be edited, and g_steadyMs spaces the taps for the click guard. The countdown is moved
 * separately, by advancing the harness. Replies are served before the screen that asks for them is
 * opened.
 */
#include "features/evaluation/first/admin/vqEvaluationAdminScene.h"
#include "features/evaluation/first/admin/vqEvaluationCodeScene.h"
#include "features/evaluation/first/admin/vqEvaluationSetFrequencyScene.h"
#include "features/evaluation/first/details/vqTeacherEvaluationDetailsScene.h"

#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "testing/PinnedLocalTime.h"
#include "tests/features/evaluation/EvaluationFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using vqtest::Rsc;

// Not one of the ids that the base fixture's replies mention.
constexpr int kAdministrator = 1013;
constexpr int64_t kJuly15 = 1815609600;       // 2027-07-15 08:00 in Shanghai
// The edge values lie 60 seconds apart around midnight in Shanghai. In UTC both still fall on
// August 31, so a check that used UTC would wrongly leave September 1 editable.
constexpr int64_t kAugust31Late = 1819727940;  // 2027-08-31 23:59
constexpr int64_t kSeptember1 = 1819728000;    // 2027-09-01 00:00
constexpr int64_t kJune30Late = 1814371140;    // 2027-06-30 23:59

// Global because the pinned clock takes a plain function. It keeps its value between tests;
// openFrequency sets it anew for each screen.
int64_t g_now = kJuly15;
int64_t PinnedNow() {
    return g_now;
}
// The buttons' click guard runs on this clock; every tap comes a second after the last.
int64_t g_steadyMs = 0;

// A school administrator of school 501 whose login name is a mobile number.
class EvaluationAdmin : public vqtest::EvaluationFixture {
protected:
    EvaluationAdmin() {
        // Installed in the constructor, so it is in place before SetUp signs in. The count is not
        // reset between tests and only grows.
        SetUiSteadyMsSource([] { return g_steadyMs; });
    }
    ~EvaluationAdmin() override { SetUiSteadyMsSource(nullptr); }
    // Replaces the base SetUp, which would sign in the pupil. The login name matters here: the
    // code screen opens only for a phone number.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(signInAs("13700005013")); }
    void tapNamed(const char* name) {
        // Moves the clock before the tap; two taps at the same moment could be swallowed by the
        // click guard.
        g_steadyMs += 1000;
        tap(name);
    }
    void signInAs(const std::string& loginName) {
        vqtest::SessionUser user{kAdministrator, 11, "Xu Ping"};
        // Set apart from the display name, so a derived fixture can vary the login name alone.
        user.loginName = loginName;
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user.inSchool(vqtest::kEvalSchool),
                                              vqtest::ShippedTexts().c_str()));
    }
    template <class Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        // Null when the running scene's user object is not a Screen, which is how tests see that a
        // screen has closed or never opened.
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    template <class Screen>
    Screen* push(cocos2d::CCScene* scene) {
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        // The pushed scene becomes the running one with this frame; settle then waits for its
        // first replies.
        harness.step();
        settle();
        return running<Screen>();
    }
    vqEvaluationSetFrequencyScene* openFrequency(int64_t now, const std::string& mode) {
        // The date and the reply have to be in place before the push, because the screen asks for
        // its mode when it opens.
        g_now = now;
        serve("GET", "/evaluation/school/getmode", mode);
        return push<vqEvaluationSetFrequencyScene>(vqEvaluationSetFrequencyScene::scene(vqtest::kEvalSchool));
    }
    static std::vector<bool> checks(vqEvaluationSetFrequencyScene* screen) {
        std::vector<bool> checked;
        // One flag per row in row order, so index 0 stands for frequency 1.
        for (CLCBase* row : screen->GetRows())
            checked.push_back(FindChildAs<CLCCheckButton>(row, "CheckBox_66")->checked);
        return checked;
    }
    void tapOption(vqEvaluationSetFrequencyScene* screen, int value) {
        // The click below goes straight to the button and not through tapNamed, so the clock is
        // moved here.
        g_steadyMs += 1000;
        // Frequencies count from 1 and rows from 0: value 3 taps the row at index 2.
        click(FindChildAs<CLCButton>(screen->GetRows()[value - 1], "Button_64"));
    }
    void typeCode(const char* code) {
        auto* field = dynamic_cast<CLCEdit*>(named("TextField_6"));
        // Ends only this helper when the field isn't there; the calling test goes on.
        ASSERT_NE(nullptr, field);
        field->SetText(code);
    }
    CLCBase* control(const char* name) { return CLCBase::AsControl(named(name)); }
    // Boxes are recorded with their "@" keys, so tests compare keys and not the shipped wording.
    std::string lastBox() const { return dialogs.boxes.empty() ? "<none>" : dialogs.boxes.back().text; }

    // Being a member, it pins the local time from before SetUp until the fixture is destroyed.
    vqtest::PinnedLocalTime pinned{PinnedNow};
};

TEST_F(EvaluationAdmin, TheAdministrationListsTheGradesAndOpensTheirTemplates) {
    // School 0 gets no scene at all.
    EXPECT_EQ(nullptr, vqEvaluationAdminScene::scene(0));
    // The plain string between the two grades is no object and has to be skipped, which leaves two
    // rows.
    serve("GET", "/evaluation/school/gradelist",
          R"({"result":0,"data":[{"id":3,"name":"Grade 3"},"no grade",{"id":7,"name":"Junior 1"}]})");
    // The details screen opened below asks for this template.
    serve("GET", "/evaluation/school/template", Template());
    auto* admin = push<vqEvaluationAdminScene>(vqEvaluationAdminScene::scene(vqtest::kEvalSchool));
    ASSERT_NE(nullptr, admin);
    ASSERT_EQ(1u, server.requestsTo("/evaluation/school/gradelist").size());
    EXPECT_EQ("schoolid=501", server.requestsTo("/evaluation/school/gradelist")[0].query);
    EXPECT_EQ(Rsc("evaluation_btn_admin"), FindChildAs<CLCText>(control("Image_1"), "Label_6")->GetDisplayText());
    ASSERT_EQ(2u, admin->GetRows().size());
    EXPECT_EQ("Junior 1", FindChildAs<CLCText>(admin->GetRows()[1], "Label_75")->GetDisplayText());

    // Row 1 holds the grade with id 7, so the check on grade below fails if the row's index were
    // passed instead of the id.
    click(FindChildAs<CLCButton>(admin->GetRows()[1], "Button_158"));
    auto* details = running<vqTeacherEvaluationDetailsScene>();
    ASSERT_NE(nullptr, details);
    EXPECT_EQ(0, details->GetMode());
    EXPECT_EQ(vqtest::kEvalSchool, details->GetParam().schoolId);
    EXPECT_EQ(7, details->GetParam().grade);
    settle();
    // Goes back to the administration screen, whose button is tapped next.
    harness.director().popScene();
    harness.step();

    tapNamed("Button_63");
    harness.step();
    EXPECT_NE(nullptr, running<vqEvaluationSetFrequencyScene>());
}

TEST_F(EvaluationAdmin, TheFrequencyIsEditableOnlyInJulyAndAugust) {
    struct Case {
        // The first and last cases on each side sit a minute from the border: June 30 at 23:59 is
        // refused, August 31 at 23:59 is allowed and midnight after it is refused.
        int64_t now;
        bool editable;
    } cases[] = {{kJuly15, true}, {kAugust31Late, true}, {kJune30Late, false}, {kSeptember1, false}};
    for (const Case& c : cases) {
        vqEvaluationSetFrequencyScene* screen = openFrequency(c.now, R"({"result":0,"data":{"frequency":1}})");
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(c.editable, screen->CanEdit()) << c.now;
        // The confirm button is disabled exactly when the date forbids editing.
        EXPECT_EQ(!c.editable, FindChildAs<CLCButton>(control("Panel_57"), "Button_59")->IsDisabled()) << c.now;
        tapOption(screen, 2);
        EXPECT_EQ(c.editable ? 2 : 1, screen->GetFrequency()) << c.now;
        // The reply gives 1 and the tap asks for 2. In July the checks become false, true, false;
        // in September the tap does nothing and they stay true, false, false.
        EXPECT_EQ((std::vector<bool>{!c.editable, c.editable, false}), checks(screen)) << c.now;
        // Closes the screen, so the next case opens a new one that reads the changed date.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(EvaluationAdmin, OnlyAKnownOrPickedFrequencyIsChecked) {
    struct Case {
        // An empty data object still checks the third option, while a reply without data or with
        // an error result checks none.
        std::string reply;
        std::vector<bool> checked;
    } cases[] = {
        {R"({"result":0,"data":{"frequency":2,"section":1}})", {false, true, false}},
        {R"({"result":0,"data":{}})", {false, false, true}},
        {R"({"result":0})", {false, false, false}},
        {R"({"result":1,"msg":"The service is down."})", {false, false, false}},
    };
    for (const Case& c : cases) {
        vqEvaluationSetFrequencyScene* screen = openFrequency(kJuly15, c.reply);
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(c.checked, checks(screen)) << c.reply;
        // Runs for the cases in which no frequency is known.
        if (screen->GetFrequency() == 0) {
            // Unknown and not picked: the confirm asks for a choice and sends nothing.
            tapNamed("Button_59");
            EXPECT_EQ("@msg_evaluation_pick_frequency", lastBox()) << c.reply;
            EXPECT_EQ(screen, running<vqEvaluationSetFrequencyScene>());
        }
        harness.director().popScene();
        harness.step();
    }
    // Holds over all four cases, since the server keeps the requests of each.
    EXPECT_TRUE(server.requestsTo("/evaluation/school/sendsms").empty());
}

// The same administrator under a login name that is no phone number.
class EvaluationAdminWithoutPhone : public EvaluationAdmin {
protected:
    // Only the login name differs, so a different outcome comes from that alone.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(signInAs("xu.ping")); }
};

TEST_F(EvaluationAdminWithoutPhone, GetsNoCodeScreen) {
    // The frequency is known and the date allows editing, which leaves the login name as the
    // reason for the refusal.
    vqEvaluationSetFrequencyScene* screen = openFrequency(kJuly15, R"({"result":0,"data":{"frequency":1}})");
    ASSERT_NE(nullptr, screen);
    tapNamed("Button_59");
    EXPECT_EQ("@msg_evaluation_cant_get_code", lastBox());
    EXPECT_EQ(screen, running<vqEvaluationSetFrequencyScene>());
    EXPECT_TRUE(server.requestsTo("/evaluation/school/sendsms").empty());
}

TEST_F(EvaluationAdmin, TheAdministratorChangesTheFrequencyWithTheCodeHeTyped) {
    serve("GET", "/evaluation/school/sendsms", R"({"result":0})");
    serve("GET", "/evaluation/school/setmode", R"({"result":0})");
    vqEvaluationSetFrequencyScene* screen = openFrequency(kJuly15, R"({"result":0,"data":{"frequency":1,"section":1}})");
    ASSERT_NE(nullptr, screen);
    // Picks 3 where the server reported 1, so the request at the end shows whether the pick was
    // sent.
    tapOption(screen, 3);
    tapNamed("Button_59");
    harness.step();
    auto* code = running<vqEvaluationCodeScene>();
    ASSERT_NE(nullptr, code);
    settle();
    ASSERT_EQ(1u, server.requestsTo("/evaluation/school/sendsms").size());
    // The request carries no query, so neither the school nor a phone number is passed in it.
    EXPECT_EQ("", server.requestsTo("/evaluation/school/sendsms")[0].query);
    // One second in, the label reads 59s: the countdown starts from 60.
    harness.advance(1.0f);
    EXPECT_EQ("59s", FindChildAs<CLCText>(control("Panel_1"), "Label_12")->GetDisplayText());

    // Five digits, a letter among digits, four characters outside ASCII, nothing, and three
    // digits. The third has the right number of characters, so a check on length alone would let
    // it through.
    for (const char* refused : {"24680", "24a8", "\xef\xbc\x92\xef\xbc\x94\xef\xbc\x96\xef\xbc\x98", "", "246"}) {
        typeCode(refused);
        tapNamed("Button_determine");
        EXPECT_EQ("@msg_invalidconfirmcode", lastBox()) << refused;
        EXPECT_EQ(code, running<vqEvaluationCodeScene>()) << refused;
        // Emptied each round, so that lastBox can't pass on the message of the code before.
        dialogs.boxes.clear();
    }
    // The refused codes were stopped on the screen and never reached the server.
    EXPECT_TRUE(server.requestsTo("/evaluation/school/setmode").empty());
    // The leading zero has to survive into the query below; a code handled as a number would be
    // sent as 468.
    typeCode("0468");
    tapNamed("Button_determine");
    harness.step();
    settle();
    EXPECT_EQ(screen, running<vqEvaluationSetFrequencyScene>());
    ASSERT_EQ(1u, server.requestsTo("/evaluation/school/setmode").size());
    // The mode reply had section 1, yet section 0 goes out with the picked frequency 3.
    EXPECT_EQ("schoolid=501&frequency=3&section=0&code=0468", server.requestsTo("/evaluation/school/setmode")[0].query);
    EXPECT_EQ("@msg_evaluation_set_mode_success", lastBox());
    // The flags are a bit mask, so only the success bit is tested.
    EXPECT_NE(0, dialogs.boxes.back().flags & kMsgBoxSuccessIcon);
}

TEST_F(EvaluationAdmin, TheCodeScreenClosesItselfAMinuteAfterTheCodeWasSent) {
    serve("GET", "/evaluation/school/sendsms", R"({"result":0})");
    vqEvaluationSetFrequencyScene* screen = openFrequency(kJuly15, R"({"result":0,"data":{"frequency":2}})");
    ASSERT_NE(nullptr, screen);
    tapNamed("Button_59");
    harness.step();
    ASSERT_NE(nullptr, running<vqEvaluationCodeScene>());
    settle();
    // Stops one second short of the minute: the screen is still open and shows 1s.
    harness.advance(59.0f);
    ASSERT_NE(nullptr, running<vqEvaluationCodeScene>());
    EXPECT_EQ("1s", FindChildAs<CLCText>(control("Panel_1"), "Label_12")->GetDisplayText());
    // Brings the total to 60.5 seconds, clearly past the end, so rounding of frame times can't
    // decide the result.
    harness.advance(1.5f);
    EXPECT_EQ(screen, running<vqEvaluationSetFrequencyScene>());
    // Running out of time changes nothing: the frequency stays 2 and no change is sent.
    EXPECT_EQ(2, screen->GetFrequency());
    EXPECT_TRUE(server.requestsTo("/evaluation/school/setmode").empty());
}

TEST_F(EvaluationAdmin, AFailedSendStartsNoCountdown) {
    // The HTTP reply itself succeeds; the failure is in the result field.
    serve("GET", "/evaluation/school/sendsms", R"({"result":10006,"msg":"Too many wrong codes were tried."})");
    ASSERT_NE(nullptr, openFrequency(kJuly15, R"({"result":0,"data":{"frequency":2}})"));
    tapNamed("Button_59");
    harness.step();
    auto* code = running<vqEvaluationCodeScene>();
    ASSERT_NE(nullptr, code);
    settle();
    // Longer than a whole countdown, so a timer that had started in spite of the failure would
    // have closed the screen by now.
    harness.advance(61.0f);
    EXPECT_EQ(code, running<vqEvaluationCodeScene>());
    EXPECT_EQ(0, code->GetRemaining());
}

}  // namespace
