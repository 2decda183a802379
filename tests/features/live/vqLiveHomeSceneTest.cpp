/*
 * Exercises the live home screen against a canned lesson service: its tabs, filters, list, top
 * buttons, supervision and the links that open it. A hub shared by the screens is created by the
 * fixture and handed to each home, which then asks for filter keys and a list page. Tests click
 * named controls, let frames pass until a request or a screen appears, and then read the
 * parameters of the recorded calls. Calls are counted from the start of a test or the last clear,
 * so the index of a request depends on the requests before it.
 */
#include "features/live/vqLiveHomeScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveFilterScene.h"
#include "features/live/vqLiveItemListView.h"
#include "features/live/vqLiveRegistration.h"
#include "features/live/vqLiveScreens.h"
#include "features/live/vqLiveTourStatistics.h"
#include "features/live/vqLiveVisitFlags.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/live/LiveFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using vqLiveVideoV2::vqLiveFilterScene;
using vqLiveVideoV2::vqLiveHomeScene;
using vqLiveVideoV2::vqLiveItemInfo;
using vqLiveVideoV2::vqLiveItemListView;
using vqLiveVideoV2::vqLiveScreen;
using vqLiveVideoV2::vqLiveVisitFlags;

namespace {

// The texts the tests compare with. They differ on purpose from the service's own "All grades" and
// the like, so a header reading "Any subject" is known to come from this table.
constexpr const char* kHomeTexts = R"({"RscStrings":{"livevideo_filter_nolimit_grade":"Any grade",
  "livevideo_filter_nolimit_subject":"Any subject","livevideo_filter_nolimit_state":"Any state",
  "livevideo_home_nofilter":"Nothing matches","livevideo_home_nocourse":"No courses",
  "livevideo_home_nomeeting":"No meetings"},"MsgStrings":{}})";

// Builds the reply that carries both the filter options and the user's rights. Types 1, 2 and 3
// are grade, subject and state, each led by key -1 for no limit; the three numbers at the end
// decide which top buttons appear.
std::string FilterKeys(int newLive, int newMeeting, int super) {
    return R"({"c":200,"v":{"v1":[
      {"filter_type":1,"filter_key":-1,"filter_value":"All grades"},
      {"filter_type":1,"filter_key":3,"filter_value":"P3"},{"filter_type":1,"filter_key":7,"filter_value":"J1"},
      {"filter_type":2,"filter_key":-1,"filter_value":"All subjects"},
      {"filter_type":2,"filter_key":1,"filter_value":"Maths"},
      {"filter_type":3,"filter_key":-1,"filter_value":"All states"},
      {"filter_type":3,"filter_key":2,"filter_value":"On air"}],
      "v2":{"super":)" +
           std::to_string(super) + R"(,"newlive":)" + std::to_string(newLive) + R"(,"newmeeting":)" +
           std::to_string(newMeeting) + "}}}";
}

// A successful page without records. The "result" field matters: a reply lacking it is treated as
// a failed request.
constexpr const char* kEmptyPage = R"({"c":200,"result":true,"v":{"v1":[]}})";

class LiveHomeScreen : public live_test::LiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        installTextTables(kHomeTexts);
        runScene();
        // The fixture owns this reference and gives it up in TearDown; screens that need the hub
        // longer hold their own.
        hub = new vqLiveVideoV2::vqLiveData();
        // Replies are in place before a home opens, since opening one sends requests straight
        // away.
        answer("getfilterkey", FilterKeys(1, 1, 0));
        for (const char* list : {"livelist", "meetinglist", "mylivelist", "usermeetinglist"})
            answer(list, kEmptyPage);
    }
    void TearDown() override {
        // The flag is not part of any screen, so it is put back here to keep one test from
        // changing the next.
        vqLiveVisitFlags::SetSupervising(false);
        hub->release();
        LiveFixture::TearDown();
    }
    vqLiveHomeScene* open(int mode, int tab = 0) {
        cocos2d::CCScene* scene = vqLiveHomeScene::scene(hub, mode, tab);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        // The pushed scene becomes the running one in the step that follows. The screen object
        // itself is not the scene but hangs on it as its user object.
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return static_cast<vqLiveHomeScene*>(scene->getUserObject());
    }
    // Gives null when a different kind of screen is running, which lets the waits below ask for a
    // certain screen without knowing what is there now.
    template <class Screen>
    Screen* running() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    // Returns the parameters of the calls to one method in the order they were sent, so index 1 is
    // the second request.
    std::vector<std::string> sentTo(const std::string& method) {
        std::vector<std::string> out;
        for (const live_test::LessonCall& call : recordedCalls())
            if (call.method == method)
                out.push_back(call.v);
        return out;
    }
    // Waits for a total, not for new calls: after one list request, the next one is awaited with a
    // count of 2.
    bool waitForCalls(const std::string& method, size_t count) {
        return harness.stepUntil([&] { return sentTo(method).size() >= count; });
    }
    std::string headerText(const char* name, cocos2d::CCNode* root) {
        auto* label = FindChildAs<CLCText>(CLCBase::AsControl(named(name, root)), "Label");
        // "?" keeps a missing label apart from a label with an empty text.
        return label ? label->GetDisplayText() : "?";
    }
    // Opens the drop-down of the header and waits for it.
    vqLiveFilterScene* openFilter(const char* header, cocos2d::CCNode* root) {
        click(CLCBase::AsControl(named(header, root)));
        // The result of the wait is not used; if the drop-down never opens, the function returns
        // null and the test's own assertion reports it.
        harness.stepUntil([&] { return running<vqLiveFilterScene>() != nullptr; });
        return running<vqLiveFilterScene>();
    }
    void waitForHome() {
        ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveHomeScene>() != nullptr; }));
    }

    vqLiveVideoV2::vqLiveData* hub = nullptr;
};

TEST_F(LiveHomeScreen, TwoGradesAreSentTogetherAndShownJoined) {
    vqLiveHomeScene* home = open(0);
    ASSERT_TRUE(waitForCalls("livelist", 1));
    EXPECT_EQ(1u, sentTo("getfilterkey").size());
    EXPECT_EQ(nullptr, named("Panel__state", home)) << "the drop-down is not part of the home";
    vqLiveFilterScene* dropDown = openFilter("CheckBox_nianji", home);
    ASSERT_NE(nullptr, dropDown);
    // No limit, P3 and J1: the options of type 1 in the service's reply and none of the others.
    ASSERT_EQ(3u, dropDown->optionButtons().size());
    EXPECT_TRUE(dropDown->optionButtons()[0]->checked) << "no limit is ticked at first";
    click(dropDown->optionButtons()[1]);
    click(dropDown->optionButtons()[2]);
    EXPECT_FALSE(dropDown->optionButtons()[0]->checked);
    // Still the request made on opening; the two taps have sent nothing yet.
    EXPECT_EQ(1u, sentTo("livelist").size()) << "grades wait for the confirm";
    click(CLCBase::AsControl(named("Button_63", dropDown)));
    ASSERT_TRUE(waitForCalls("livelist", 2));
    waitForHome();
    // Both keys travel in one request, 3 for P3 and 7 for J1, and the header joins the matching
    // names.
    EXPECT_NE(std::string::npos, sentTo("livelist")[1].find(R"("v4":[3,7])")) << sentTo("livelist")[1];
    EXPECT_EQ("P3;J1", headerText("CheckBox_nianji", home));
    // The header is a check button that the click turned on, so it has to be released when the
    // drop-down closes.
    EXPECT_FALSE(static_cast<CLCCheckButton*>(named("CheckBox_nianji", home))->checked);
}

TEST_F(LiveHomeScreen, ASubjectAppliesAtOnceAndATabChangeLiftsEveryFilter) {
    vqLiveHomeScene* home = open(0);
    ASSERT_TRUE(waitForCalls("livelist", 1));
    vqLiveFilterScene* dropDown = openFilter("CheckBox_kemu", home);
    ASSERT_NE(nullptr, dropDown);
    ASSERT_EQ(2u, dropDown->optionButtons().size());
    // Subjects take a single option, so this tap closes the drop-down and sends the request
    // without a confirm.
    click(dropDown->optionButtons()[1]);
    ASSERT_TRUE(waitForCalls("livelist", 2));
    waitForHome();
    EXPECT_NE(std::string::npos, sentTo("livelist")[1].find(R"("v5":[1])")) << sentTo("livelist")[1];
    EXPECT_EQ("Maths", headerText("CheckBox_kemu", home));
    // The empty text is read after the list has ended, when the reply has been taken in.
    ASSERT_TRUE(harness.stepUntil([&] { return home->list()->endState() == vqLiveItemListView::kEnded; }));
    // With a filter set the empty list speaks of the filter; without one it would name the missing
    // courses, as the draft test shows.
    EXPECT_EQ("Nothing matches",
              FindChildAs<CLCText>(CLCBase::AsControl(home->list()->emptyNode()), "Label_course")
                  ->GetDisplayText());

    click(CLCBase::AsControl(named("Button_course", home)));
    ASSERT_TRUE(waitForCalls("meetinglist", 1));
    // The subject chosen above must be gone as well, so a filter set for courses does not quietly
    // narrow the meetings.
    for (auto filter : {vqLiveHomeScene::kGrade, vqLiveHomeScene::kSubject, vqLiveHomeScene::kState})
        EXPECT_EQ(std::vector<int32_t>{-1}, home->selection(filter));
    EXPECT_EQ("Any subject", headerText("CheckBox_kemu", home));
    EXPECT_FALSE(named("CheckBox_kemu", home)->isVisible()) << "meetings filter by state only";
    EXPECT_TRUE(named("CheckBox_lemu_2", home)->isVisible());
    // The grade is left out of the request altogether, not sent as -1.
    EXPECT_EQ(std::string::npos, sentTo("meetinglist")[0].find("\"v4\"")) << sentTo("meetinglist")[0];
}

TEST_F(LiveHomeScreen, ATapBesideTheOptionsChangesNothing) {
    vqLiveHomeScene* home = open(0);
    ASSERT_TRUE(waitForCalls("livelist", 1));
    vqLiveFilterScene* dropDown = openFilter("CheckBox_lemu", home);
    ASSERT_NE(nullptr, dropDown);
    // Chooses a state first, so that keeping key 2 can be told apart from falling back to the
    // initial -1.
    click(dropDown->optionButtons()[1]);
    ASSERT_TRUE(waitForCalls("livelist", 2));
    waitForHome();
    dropDown = openFilter("CheckBox_lemu", home);
    ASSERT_NE(nullptr, dropDown);
    // The area beside the options only shades the home, which stays in sight below it.
    CLCBase* beside = CLCBase::AsControl(named("Button_bg", dropDown));
    ASSERT_NE(nullptr, beside);
    // Fully transparent, yet it still takes the tap that closes the drop-down.
    EXPECT_EQ(0, beside->getOpacity());
    EXPECT_LT(CLCBase::AsControl(named("Panel__state", dropDown))->getOpacity(), 255);
    click(beside);
    waitForHome();
    EXPECT_EQ(std::vector<int32_t>{2}, home->selection(vqLiveHomeScene::kState));
    // One request from opening and one from the chosen state; closing without a choice adds none.
    EXPECT_EQ(2u, sentTo("livelist").size());
}

TEST_F(LiveHomeScreen, AListReplyWithoutItsResultOffersToTryAgain) {
    // The page is well formed but has no "result" field, which is enough to count as a failure.
    answer("livelist", R"({"c":200,"v":{"v1":[]}})");
    vqLiveHomeScene* home = open(0);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ("@msg_livevideo_getliving_fail", dialogs.boxes.back().text);
    // Agreeing repeats the request for page 1; the reply is unchanged, so a second box follows,
    // and declining that one ends the list instead of asking forever.
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(waitForCalls("livelist", 2));
    EXPECT_NE(std::string::npos, sentTo("livelist")[1].find(R"("v1":1)")) << "the same page again";
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() >= 2; }));
    dialogs.press(vqAnswers::kCancel);
    EXPECT_EQ(vqLiveItemListView::kEnded, home->list()->endState());
}

TEST_F(LiveHomeScreen, TopButtonsFollowTheModeAndTheRights) {
    struct Case {
        const char* what;
        int mode;
        int newLive, newMeeting, super;
        bool add, mine, supervise;
    };
    // Rights alone do not decide: the last row has every right, but mode 1 shows the user's own
    // courses and hides all three buttons.
    const Case cases[] = {
        {"a creator", 0, 1, 1, 0, true, true, false},
        {"a viewer", 0, 0, 0, 0, false, true, false},
        {"a supervisor", 0, 0, 0, 1, false, true, true},
        {"the user's own courses", 1, 1, 1, 1, false, false, false},
    };
    for (const Case& c : cases) {
        // Makes the next home ask for the rights again, so that a case is not judged by the reply
        // to the one before.
        hub->clearFilterTexts();
        answer("getfilterkey", FilterKeys(c.newLive, c.newMeeting, c.super));
        calls.clear();
        vqLiveHomeScene* home = open(c.mode);
        ASSERT_TRUE(waitForCalls(c.mode == 0 ? "livelist" : "mylivelist", 1)) << c.what;
        for (auto [name, shown] : {std::pair{"Button_nenlive", c.add}, std::pair{"Button_my", c.mine},
                                   std::pair{"Button_supervise", c.supervise}}) {
            cocos2d::CCNode* button = named(name, home);
            // A button that the screen does not contain counts as hidden, the same as one made
            // invisible.
            EXPECT_EQ(shown, button && button->isVisible()) << c.what << ": " << name;
        }
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(LiveHomeScreen, TheDraftTabOfCreatedCoursesAsksNothingAndNamesNoCourses) {
    // Two drafts of different types are saved, but the tab opened below lists type 1, so exactly
    // one record is expected.
    vqLiveItemInfo* course = vqLiveItemInfo::create();
    course->liveType = 1;
    course->name = "Draft course";
    ASSERT_TRUE(hub->saveDraft(course));
    vqLiveItemInfo* meeting = vqLiveItemInfo::create();
    meeting->liveType = 2;
    ASSERT_TRUE(hub->saveDraft(meeting));
    vqLiveHomeScene* home = open(3, 1);
    ASSERT_TRUE(harness.stepUntil([&] { return home->list()->endState() == vqLiveItemListView::kEnded; }));
    // Drafts come from the hub, so not even the filter keys are requested.
    EXPECT_TRUE(recordedCalls().empty());
    ASSERT_EQ(1u, home->list()->records().size());
    EXPECT_EQ("Draft course", home->list()->records()[0]->name);
    EXPECT_FALSE(named("Panel_zhuangtai", home)->isVisible());
    // The two tabs of created lessons stand at the bar's left, as the home's own two do.
    EXPECT_EQ(0, named("Button_already_released", home)->getPositionX());
    // The second tab begins where the first one ends, with no gap between them.
    EXPECT_EQ(named("Button_already_released", home)->getContentSize().width,
              named("Button_draft", home)->getPositionX());
    EXPECT_EQ("No courses",
              FindChildAs<CLCText>(CLCBase::AsControl(home->list()->emptyNode()), "Label_course")
                  ->GetDisplayText());
}

TEST_F(LiveHomeScreen, SuperviseOpensThePatrolStatisticsOrASupervisedHome) {
    struct Case {
        const char* what;
        std::vector<int> zones;
        std::vector<int> organisations;
        std::optional<vqBureauRecord> bureau;
        int super;
        bool statistics;
        // What the supervised home's list asks for instead.
        const char* listed;
    };
    // Three ways lead to a decision. A patrol zone opens the statistics; so does a bureau record
    // marked as managing, provided its id is among the organisations of the power, as with 31 and
    // 31 but not with 32 and 31. Everyone else gets a supervised home, whose list request carries
    // "v7":1 for the super right and "v2":4 for a bureau member.
    const Case cases[] = {
        {"a user with a patrol zone", {88}, {}, std::nullopt, 0, true, ""},
        {"a supervisor without one", {}, {}, std::nullopt, 1, false, R"("v7":1)"},
        {"a manager of the bureau the power names", {}, {31}, vqBureauRecord{31, {0, 1}}, 0, true, ""},
        {"a bureau member who manages nothing", {}, {31}, vqBureauRecord{31, {0, 0}}, 0, false, R"("v2":4)"},
        {"a manager of another bureau", {}, {31}, vqBureauRecord{32, {1, 0}}, 0, false, R"("v2":4)"},
    };
    for (const Case& c : cases) {
        session.bureau = c.bureau;
        // Powers are stored by app id and outlive a case, so a row without zones or organisations
        // has to clear them.
        if (!c.zones.empty() || !c.organisations.empty())
            session.powers[vqLiveVideoV2::vqLiveData::kAppId] = {c.zones, c.organisations};
        else
            session.powers.clear();
        hub->clearFilterTexts();
        answer("getfilterkey", FilterKeys(0, 0, c.super));
        answer("patrol_summery", R"({"c":200,"v":{"v1":[]}})");
        calls.clear();
        vqLiveHomeScene* home = open(0);
        ASSERT_TRUE(waitForCalls("livelist", 1)) << c.what;
        ASSERT_TRUE(named("Button_supervise", home) && named("Button_supervise", home)->isVisible())
            << c.what;
        click(CLCBase::AsControl(named("Button_supervise", home)));
        // The flag is set by the click itself, before the next screen has appeared.
        EXPECT_TRUE(vqLiveVisitFlags::IsSupervising()) << c.what;
        if (c.statistics) {
            ASSERT_TRUE(harness.stepUntil([&] {
                return running<vqLiveVideoV2::vqLiveTourStatistics>() != nullptr;
            })) << c.what;
        } else {
            // Both screens are of the same type, so the new one is recognised by being a different
            // object from the first home.
            ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveHomeScene>() != home; })) << c.what;
            vqLiveHomeScene* supervised = running<vqLiveHomeScene>();
            ASSERT_NE(nullptr, supervised) << c.what;
            EXPECT_EQ(nullptr, named("Button_my", supervised)) << "a supervisor has no own lists here";
            // Calls were cleared before the first home opened: its request is number one, the
            // supervised home's is number two.
            ASSERT_TRUE(waitForCalls("livelist", 2));
            EXPECT_NE(std::string::npos, sentTo("livelist")[1].find(c.listed))
                << c.what << sentTo("livelist")[1];
        }
        // Goes through the common base class, because the running screen is the statistics in some
        // cases and a home in others.
        static_cast<CEasyScene*>(cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject())
            ->keyBackClicked();
        ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveHomeScene>() == home; })) << c.what;
        // Supervision ends with the screen it opened, so the first home is an ordinary one again.
        EXPECT_FALSE(vqLiveVisitFlags::IsSupervising()) << c.what;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// The current tab's caption stands out from the other's from the start, on the home's tabs and on the
// created lessons' "Published / Drafts", whichever tab the screen opens on, and follows a tap.
TEST_F(LiveHomeScreen, TheCurrentTabsCaptionStandsOutFromTheStart) {
    struct Case {
        int mode;
        int tab;
        const char* tabs[2];
    } cases[] = {{0, 0, {"Button_live", "Button_course"}},
                 {3, 0, {"Button_already_released", "Button_draft"}},
                 {3, 1, {"Button_already_released", "Button_draft"}}};
    // Reads the caption's colour from the tab's label. Colours are compared with one another and
    // not with fixed values, so a new colour scheme does not break the test.
    const auto colourOf = [this](const char* tab, cocos2d::CCNode* root) {
        auto* label = FindChildAs<CLCText>(CLCBase::AsControl(named(tab, root)), "Label_44");
        EXPECT_NE(nullptr, label) << tab;
        return label ? label->textColor : cocos2d::ccColor3B{0, 0, 0};
    };
    const auto same = [](cocos2d::ccColor3B a, cocos2d::ccColor3B b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " tab " << c.tab);
        vqLiveHomeScene* home = open(c.mode, c.tab);
        ASSERT_NE(nullptr, home);
        const cocos2d::ccColor3B current = colourOf(c.tabs[c.tab], home);
        // With two tabs, 1 - tab is the index of the other one: 0 gives 1 and 1 gives 0.
        const cocos2d::ccColor3B other = colourOf(c.tabs[1 - c.tab], home);
        EXPECT_FALSE(same(current, other));
        click(CLCBase::AsControl(named(c.tabs[1 - c.tab], home)));
        harness.step();
        // After the tap the two colours must have changed places exactly, not merely differ.
        EXPECT_TRUE(same(colourOf(c.tabs[1 - c.tab], home), current)) << "the tapped tab is the current one";
        EXPECT_TRUE(same(colourOf(c.tabs[c.tab], home), other));
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(LiveHomeScreen, AnOpeningUriWithStartTab1OpensTheMeetings) {
    // The link is passed through a global parameter that the home reads while it is being opened.
    // It is removed right afterwards so that no later screen sees it.
    SetGlobalParam("special_item_uri", const_cast<char*>("vqstudent://LiveVideo?startTabId=1"));
    vqLiveHomeScene* home = open(0);
    RemoveGlobalParam("special_item_uri");
    ASSERT_NE(nullptr, home);
    // The link wins over the tab argument, which was left at 0.
    EXPECT_EQ(1, home->tab());
    EXPECT_TRUE(waitForCalls("meetinglist", 1));
    // The first tab's list must not be fetched on the way to the second.
    EXPECT_TRUE(sentTo("livelist").empty());
}

// The app's entry lifts the phone check of meetings only for a link the launching program sent; any other
// origin leaves it on, a later link without it puts it back, and it ends with the visit.
TEST_F(LiveHomeScreen, OnlyTheLaunchingProgramsLinkLiftsThePhoneCheck) {
    vqLiveRegistration live;
    // Creates a screen through the app entry as if a link of the given origin had opened it. The
    // scene is returned without being pushed, since the origin is judged during creation.
    const auto openFrom = [&](vqUriOrigin origin, const char* uri) {
        SetGlobalParam("special_item_uri", const_cast<char*>(uri));
        vqAppEntry entry;
        entry.appId = vqLiveVideoV2::vqLiveData::kAppId;
        entry.entry = "vqLiveVideoV2::CreateLiveScene";
        entry.numbers = {0};
        entry.origin = origin;
        cocos2d::CCScene* scene = vqAppEntryFactories::Create(entry);
        RemoveGlobalParam("special_item_uri");
        EXPECT_NE(nullptr, dynamic_cast<vqLiveHomeScene*>(scene ? scene->getUserObject() : nullptr));
        return scene;
    };
    // Being lifted means that the parameter exists; its value is not looked at.
    const auto lifted = [] { return GetGlobalParam(vqLiveVisitFlags::kIgnoreSmsCheck) != nullptr; };
    constexpr const char* kLifting = "vqstudent://LiveVideo?startTabId=0&IgnoreSMSCheck=1";
    // The same lifting link is tried with every one of these origins, so the origin alone accounts
    // for the difference from the launching program below.
    for (vqUriOrigin origin :
         {vqUriOrigin::Program, vqUriOrigin::AppList, vqUriOrigin::OutsideProgram, vqUriOrigin::Scanner,
          vqUriOrigin::WebPage, vqUriOrigin::Message, vqUriOrigin::Banner}) {
        openFrom(origin, kLifting);
        EXPECT_FALSE(lifted()) << static_cast<int>(origin);
    }
    openFrom(vqUriOrigin::LaunchingProgram, kLifting);
    EXPECT_TRUE(lifted());
    openFrom(vqUriOrigin::LaunchingProgram, "vqstudent://LiveVideo?IgnoreSMSCheck=0");
    EXPECT_FALSE(lifted()) << "a link without it puts the check back";

    cocos2d::CCScene* launched = openFrom(vqUriOrigin::LaunchingProgram, kLifting);
    // Keeps the scene alive over the coming frames; nobody else owns it, because it was never
    // pushed.
    launched->retain();
    hub->release();
    // The fixture's reference is gone, so the pointer is emptied before the frame that lets the
    // earlier, unowned scenes go.
    hub = nullptr;
    harness.step();
    EXPECT_TRUE(lifted()) << "the visit's screen still holds its hub";
    // With this scene the last holder of a hub goes, and the visit ends with it.
    launched->release();
    harness.step();
    EXPECT_FALSE(lifted()) << "the last hub took the lifted check with it";
    // TearDown releases the hub without a check, so it needs a new one here.
    hub = new vqLiveVideoV2::vqLiveData();
}

}  // namespace
