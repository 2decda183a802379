#include "app/shell/AppDelegate.h"
#include "app/public/CAppInfo.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "runtime/CURI.h"
#include "runtime/vqGlobalParams.h"
#include "testing/ShellDispatchFixture.h"
#include "ui/scene/CCommonScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using vqtest::kDispatchedAppIds;
using Numbers = std::map<std::string, intptr_t>;

using AppDispatcher = vqtest::ShellDispatchFixture;

constexpr const char* kSpecialNames[] = {"special_area_id", "special_school_id", "special_class_id",
                                         "special_user_id", "special_item_id",   "special_item_uri"};

// Each id builds its feature's entry with the arguments the id's rule gives, in the design its record's
// version selects, with the named values set only while the entry is built.
TEST_F(AppDispatcher, BuildsEachAppsEntryWithItsArguments) {
    struct Case {
        int appId;
        int version;  // -1: no record
        const char* query;  // null: no parameters
        bool noParams;
        const char* entry;
        std::vector<int> numbers;
        std::string text;
        bool params;
        Numbers named;
    };
    const Case cases[] = {
        {1002, 99, "a=1", false, "CScheduleScene::scene", {}, "", false, {}},
        {1002, 100, "a=1", false, "vqScheduleScene::scene", {}, "", false, {}},
        {1002, -1, "a=1", false, "CScheduleScene::scene", {}, "", false, {}},
        {1005, 100, "a=1", false, "CNewNoticeListScene::sceneFromApp", {}, "", true, {}},
        {1005, 99, "a=1", false, "CNoticeListScene::scene", {}, "", false, {}},
        {14, -1, "tab=2", true, "vqMySetupHomeScene::scene", {}, "", true, {}},
        {1122, -1, "tab=2", true, "vqLotteryHomeScene::scene", {}, "", true, {}},
        {1011, -1, "id=0&subid=77", false, "vqFriendNewPersonInfoScene::scene", {77}, "", false,
         {}},
        {1012, -1, nullptr, false, "CFindPasswordScene::scene", {3}, "", false, {}},
        {1013, -1, "userid=5&subid=abc", false, "vqMomentsScene::scene", {5}, "abc", false, {}},
        {1013, -1, nullptr, false, "vqMomentsScene::scene", {0}, "", false, {}},
        {1014, -1, "action=LOGIN&appid=9", false, "vq3tpAuthorizeScene::scene", {9}, "", false, {}},
        {1032, -1, "id=0&subid=7", false, "CWrongList::scene", {}, "", false, {{"wrong_id", 7}}},
        {1032, -1, "a=1", false, "CWrongList::scene", {}, "", false, {}},
        {1033, -1, "subid=9&classid=4", false, "vqNewArtShowScene::scene", {}, "", false,
         {{"special_item_id", 9}}},
        {1034, -1, nullptr, false, "vqNewRscScene::scene", {}, "", false,
         {{"RscSpecialType", 0x1200}, {"RscLimitType", 0x1200}}},
        {1036, 99, "campaignid=5&worksid=-1&uid=8", false, "CCampaign::scene", {}, "", false,
         {{"campaignid", 5}, {"campaignworksid", -1}, {"special_user_id", 8}}},
        {1036, 99, "id=5&subid=6", false, "CCampaignList::scene", {}, "", false,
         {{"campaignid", 5}, {"campaignworksid", 6}, {"special_item_id", 5}}},
        {1036, 100, "id=3", false, "vqCampaignApp::scene", {}, "", true, {{"special_item_id", 3}}},
        {1048, -1, "orderno=ord-1", false, "vqVorinScene::create", {0}, "ord-1", false, {}},
        {1048, -1, "action=PayGold&count=30&autobuy=1", false,
         "vqMySetupGoldCoinScene::RechargeGoldCoinScene::scene", {30, 1}, "", false, {}},
        {1048, -1, "action=payvexcoin&count=4", false, "vqMySetupVqCoinScene::RechargeVqCoinScene::scene", {4},
         "", false, {}},
        {1048, -1, "action=buy&appid=7&subid=2&goodsid=3&count=1", false,
         "vqMySetupOrderDetailScene::sceneForPurchase", {7, 2, 3, 1}, "", false, {}},
        {1054, -1, nullptr, false, "vqClassMomentsScene::sceneFromApp", {0, 0, 1}, "", false, {}},
        {1054, -1, "subid=0", false, "vqClassMomentsScene::sceneFromApp", {1, 0, 1}, "", false, {}},
        {1054, -1, "classid=12&subid=5", false, "vqClassMomentsShareScene::scene", {}, "", false,
         {{"ClassMomentsClassID", 12}, {"ClassMomentsContentID", 5}, {"special_class_id", 12}}},
        {1056, -1, "invitecode=X&province=3", false, "CRegisterTeacherScene::scene", {0, 3, 0, 0, 0}, "X", true,
         {}},
        {1062, -1, nullptr, false, "vqNewRscScene::scene", {}, "", false, {}},
        {1068, 100, "liveid=&subid=L9", false, "vqLiveVideoV2::CreateLiveScene", {0}, "L9", false, {}},
        {1068, 99, "liveid=L1", false, "CreateLegacyLiveScene", {0}, "L1", false, {}},
        {1146, -1, nullptr, false, "vqHomeworkScene::scene", {0, 0}, "", false, {}},
        {1165, 100, "a=1", false, "vqBookMallHomeScene::scene", {}, "", true, {}},
        {1165, 100, "a=1", true, "vqBookMallHomeScene::scene", {}, "", false, {}},
        {1165, -1, "a=1", false, "vqBookMallHomeScene::scene", {}, "", false, {}},
        {1231, -1, nullptr, false, "CreateNewEvaluationHomeScene", {1231}, "", false, {}},
        {1242, -1, nullptr, false, "vqVideoControlHomeScene::scene", {0, 0}, "", false, {}},
        {1074, -1, "areaid=1&schoolid=2&classid=3&uid=4&id=5", false, "vqScoreQueryScene::scene", {}, "", false,
         {{"special_area_id", 1},
          {"special_school_id", 2},
          {"special_class_id", 3},
          {"special_user_id", 4},
          {"special_item_id", 5}}},
    };
    ASSERT_NO_FATAL_FAILURE(logIn());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.appId) + "?" + (c.query ? c.query : "(none)"));
        if (c.version >= 0)
            giveRecord(c.appId, c.version);
        entries.calls.clear();
        int handled = -5;
        cocos2d::CCScene* scene = open(c.appId, c.query, &handled, c.noParams);
        EXPECT_NE(scene, nullptr);
        EXPECT_EQ(handled, 0);
        ASSERT_EQ(entries.calls.size(), 1u);
        const auto& call = entries.calls[0];
        EXPECT_EQ(call.entry.appId, c.appId);
        EXPECT_EQ(call.entry.entry, c.entry);
        EXPECT_EQ(call.entry.numbers, c.numbers);
        EXPECT_EQ(call.entry.text, c.text);
        EXPECT_EQ(call.hadParams, c.params);
        EXPECT_EQ(call.numbers, c.named);
        for (const char* name : kSpecialNames)
            EXPECT_EQ(GetGlobalParam(name), nullptr) << name;
        for (auto& [id, record] : shell.apps)
            record->release();
        shell.apps.clear();
    }
}

// While the entry is built, "special_item_uri" is the URI being dispatched.
TEST_F(AppDispatcher, HandsTheUriTextToTheEntryWhileItIsBuilt) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    open(1093, "id=11&k=v");
    ASSERT_EQ(entries.calls.size(), 1u);
    EXPECT_EQ(entries.calls[0].itemUri, "vqstudent://app?id=11&k=v");
    EXPECT_EQ(GetGlobalParam("special_item_uri"), nullptr);
}

// Whatever the id and whether it has parameters, no special name is left once OpenApp answers.
TEST_F(AppDispatcher, LeavesNoSpecialParameterBehind) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    const char* queries[] = {nullptr, "areaid=1&schoolid=2&classid=3&uid=4&id=5&subid=6&action=add&invitecode=c",
                             "id=0&subid=0&uid=0", "func=modify_logo&orderno=x&liveid=l"};
    for (int appId : kDispatchedAppIds) {
        for (const char* query : queries) {
            SCOPED_TRACE(std::to_string(appId) + "?" + (query ? query : "(none)"));
            open(appId, query);
            for (const char* name : kSpecialNames)
                EXPECT_EQ(GetGlobalParam(name), nullptr) << name;
        }
    }
}

// A zero id is not copied: only the ids that are given reach the entry.
TEST_F(AppDispatcher, CopiesOnlyNonZeroIds) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    SetGlobalParam("special_school_id", GlobalParamInt(9));
    open(1074, "areaid=0&schoolid=0&classid=3");
    ASSERT_EQ(entries.calls.size(), 1u);
    EXPECT_EQ(entries.calls[0].numbers, (Numbers{{"special_class_id", 3}}));
}

// Only the partner sign-in and the teacher registration open without a login; every other id tells the
// user why nothing opens, and says to wait while a login is on its way.
TEST_F(AppDispatcher, OpensOnlyTwoAppsWithoutALogin) {
    struct Case {
        int appId;
        const char* query;
        bool loggingIn;
        const char* box;  // null: the entry opens
    } cases[] = {
        {1014, "action=login&appid=3", false, nullptr},
        {1056, "invitecode=abc", false, nullptr},
        {1005, "a=1", false, "@msg_need_loginfirst"},
        {1125, nullptr, false, "@msg_need_loginfirst"},
        {99999, "func=modify_logo", true, "@msg_need_loginingwait"},
        {1002, nullptr, true, "@msg_need_loginingwait"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appId);
        logins.loggingIn = c.loggingIn;
        dialogs.boxes.clear();
        dialogs.log.clear();
        entries.calls.clear();
        int handled = -5;
        cocos2d::CCScene* scene = open(c.appId, c.query, &handled);
        if (!c.box) {
            EXPECT_NE(scene, nullptr);
            EXPECT_EQ(handled, 0);
            EXPECT_EQ(entries.calls.size(), 1u);
            EXPECT_TRUE(dialogs.boxes.empty());
            continue;
        }
        EXPECT_EQ(scene, nullptr);
        EXPECT_EQ(handled, 1);
        EXPECT_TRUE(entries.calls.empty());
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.box});
        EXPECT_EQ(dialogs.log, (std::vector<std::string>{"close", "messagebox"})) << "the current pop-up closes first";
    }
}

// A fee app while fee apps are off, and a banned id, open nothing and leave outHandled as it was.
TEST_F(AppDispatcher, RefusedAppsAnswerNullSilently) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    app.GetAppSwitches().bannedAppIds = {1005};
    app.GetAppSwitches().paidAppsBanned = true;
    for (int appId : {1005, 1068}) {
        int handled = -5;
        EXPECT_EQ(open(appId, "liveid=1", &handled), nullptr) << appId;
        EXPECT_EQ(handled, -5) << appId;
    }
    EXPECT_TRUE(entries.calls.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Parameters that name no entry build nothing and tell nobody.
TEST_F(AppDispatcher, AnswersNullWhereTheParametersAskForNothing) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    const struct {
        int appId;
        const char* query;
    } cases[] = {{1014, "action=logout"}, {1056, "province=3"}, {1048, "action=refund"},
                 {1048, "action=buy&appid=0"}, {1068, nullptr}, {4242, "a=1"}, {1009, "action=remove"}};
    for (const auto& c : cases) {
        int handled = -5;
        EXPECT_EQ(open(c.appId, c.query, &handled), nullptr) << c.appId;
        EXPECT_EQ(handled, 0) << c.appId;
    }
    EXPECT_TRUE(entries.calls.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
}

// The teaching resources open in the older centre when the shared folder's "s.json" says so, read once.
TEST_F(AppDispatcher, ReadsTheOldResourceSwitchOncePerRun) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    const std::string file = app.GetShareDir() + "/s.json";
    auto write = [&file](const char* text) { std::ofstream(file) << text; };
    write(R"({"old_rsc":1})");
    open(1062, nullptr);
    write(R"({"old_rsc":0})");
    open(1062, nullptr);
    ASSERT_EQ(entries.calls.size(), 2u);
    EXPECT_EQ(entries.calls[0].entry.entry, "CRscCenterScene::scene");
    EXPECT_EQ(entries.calls[1].entry.entry, "CRscCenterScene::scene");
}

// App 1009 always shows the contacts tab; with "add" it opens the group on that tab's layer.
TEST_F(AppDispatcher, GroupShowsTheContactsTabAndOpensTheGroupToAdd) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    EXPECT_EQ(open(1009, "action=view"), nullptr);
    EXPECT_EQ(app.GetCurrentHomeTab(), 2);
    EXPECT_NE(open(1009, "action=Add&id=4&count=2&groupType=1&mode_open=3&groupName=g"), nullptr);
    ASSERT_EQ(entries.calls.size(), 1u);
    EXPECT_EQ(entries.calls[0].entry.entry, "vqFriendListScene::OpenGroup");
    EXPECT_EQ(entries.calls[0].entry.numbers, (std::vector<int>{4, 2, 1, 3}));
}

// The camera permission and the shell tool are handled without a scene.
TEST_F(AppDispatcher, HandlesCameraPermissionAndShellToolWithoutAScene) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    int handled = -5;
    EXPECT_EQ(open(1125, nullptr, &handled), AppDelegate::HandledWithoutScene());
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(webViews.permissionAsks.size(), 1u);

    ASSERT_TRUE(app.SwitchHomeTab(0));
    ASSERT_NE(app.home, nullptr);
    handled = -5;
    EXPECT_EQ(open(99999, "func=MODIFY_LOGO", &handled), AppDelegate::HandledWithoutScene());
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(app.home->logoPanels, 1);
    EXPECT_EQ(open(99999, "func=other"), AppDelegate::HandledWithoutScene());
    EXPECT_EQ(app.home->logoPanels, 1);
    CURI other("vqstudent://x?func=other");
    EXPECT_FALSE(app.RunShellTool(other));
}

// Until a feature registers its factory, its app opens a common screen titled with the app's name, whose
// main area says the feature is not in this version.
TEST_F(AppDispatcher, UnbuiltFeaturesOpenAPlaceholderTitledWithTheApp) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    installTextTables(R"({"MsgStrings":{"msg_feature_not_in_version":"%s is not here yet"}})");
    giveRecord(1333, 1, "Recite");
    vqAppEntry entry;
    entry.appId = 1333;
    entry.label = "Recite";
    cocos2d::CCScene* scene = vqAppEntryFactories::CreatePlaceholder(entry);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* screen = dynamic_cast<CCommonScene*>(static_cast<cocos2d::CCNode*>(scene->getChildren()->objectAtIndex(0)));
    ASSERT_NE(screen, nullptr);
    std::string title;
    screen->GetTitleText(&title);
    EXPECT_EQ(title, "Recite");
    const std::string expected = "Recite is not here yet";
    std::vector<std::string> shown;
    std::function<void(cocos2d::CCNode*)> collect = [&](cocos2d::CCNode* node) {
        if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node))
            shown.emplace_back(label->getString());
        if (cocos2d::CCArray* children = node->getChildren())
            for (unsigned i = 0; i < children->count(); ++i)
                collect(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)));
    };
    collect(screen);
    EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end())
        << "the screen says why it is empty";
}

// Paying needs the server's pay switch and a launch mode that allows it, unless the caller forces it.
TEST_F(AppDispatcher, PaymentNeedsThePaySwitchUnlessForced) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    int slot = 0;
    app.GetAppSwitches().paymentsEnabled = false;
    EXPECT_EQ(app.CreatePayScene("order", &slot, 2, false), nullptr);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@vorin_nopay_on_other_platform"});
    EXPECT_TRUE(entries.calls.empty());

    EXPECT_NE(app.CreatePayScene("order", nullptr, 2, true), nullptr);
    ASSERT_EQ(entries.calls.size(), 1u);
    EXPECT_EQ(entries.calls[0].entry.text, "order");
    EXPECT_EQ(entries.calls[0].entry.numbers, std::vector<int>{2});
    EXPECT_EQ(entries.calls[0].entry.statusSlot, nullptr);

    app.GetAppSwitches().paymentsEnabled = true;
    if (harness.director().getSceneStackCount() == 0)
        harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    const int depth = harness.director().getSceneStackCount();
    ASSERT_TRUE(app.OpenPayment("order", &slot, 1, false));
    EXPECT_EQ(entries.calls.back().entry.statusSlot, &slot);
    EXPECT_EQ(harness.director().getSceneStackCount(), depth + 1);
    EXPECT_EQ(slot, 0);
}

// The tabs are built once each and kept; every switch makes the tab the root again and reports one click.
TEST_F(AppDispatcher, HomeTabsAreBuiltOnceAndEverySwitchIsReported) {
    installTextTables(R"({"MsgStrings":{"msg_homepage_main":"Home","msg_homepage_friendlist":"Contacts"}})");
    if (harness.director().getSceneStackCount() == 0)
        harness.director().runWithScene(cocos2d::CCScene::create());
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    ASSERT_TRUE(app.SwitchHomeTab(0));
    harness.step();
    cocos2d::CCScene* home = app.GetHomeTabScene(0);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(harness.director().getSceneStackCount(), 1);
    EXPECT_EQ(harness.director().getRunningScene(), home);
    EXPECT_EQ(app.GetHomeTabLayer(0), app.home);

    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    ASSERT_TRUE(app.SwitchHomeTab(0));
    harness.step();
    EXPECT_EQ(app.GetHomeTabScene(0), home) << "kept";
    EXPECT_EQ(harness.director().getSceneStackCount(), 1);
    EXPECT_EQ(harness.director().getRunningScene(), home);

    ASSERT_TRUE(app.SwitchHomeTab(2));
    harness.step();
    EXPECT_NE(app.GetHomeTabLayer(2), nullptr);
    EXPECT_EQ(harness.director().getRunningScene(), app.GetHomeTabScene(2));
    EXPECT_EQ(platform.statEvents,
              (std::vector<std::string>{R"(userclick {"appid":"Home"} 0)", R"(userclick {"appid":"Home"} 0)",
                                        R"(userclick {"appid":"Contacts"} 0)"}));

    EXPECT_FALSE(app.SwitchHomeTab(4));
    EXPECT_FALSE(app.SwitchHomeTab(-1));
    EXPECT_EQ(app.GetHomeTabLayer(5), nullptr);
    EXPECT_EQ(app.GetHomeTabScene(-1), nullptr);
    EXPECT_EQ(app.GetHomeTabScene(1), nullptr) << "not shown yet";

    EXPECT_TRUE(app.ReleaseInactiveTabScenes());
    EXPECT_EQ(app.GetHomeTabScene(0), nullptr);
    EXPECT_NE(app.GetHomeTabScene(2), nullptr);
    EXPECT_EQ(app.GetCurrentHomeTab(), 2);
}

}  // namespace
