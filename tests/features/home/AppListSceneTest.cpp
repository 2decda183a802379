/*
 * Checks how the groups of a user's app list become the sections of the all-apps screen, and how
 * that screen answers taps, edits and download events. A plain test runs the id selection on
 * hand-made groups; the others share a fixture that puts app records into a recording shell and
 * groups into the session's stores. Loading comes before building, because the sections are made
 * from what was loaded. Taps and progress go straight to the handlers, except in the last test,
 * which runs the scene and taps by position because there the order of touch handling matters.
 */
#include "features/home/vqAppListScene.h"

#include "app/public/vqAppGroupInfo.h"
#include "app/appgroups/vqAppGroups.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/CAppInfo.h"
#include "app/zones/vqSessionDataStores.h"
#include "base/vqJson.h"
#include "engine/core/CCProgressTimer.h"
#include "engine/core/CCFileUtils.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"
#include "tests/ui/UiTestClock.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The group goes to the autorelease pool, so callers hold a plain pointer that they must not
// release and that is good until the pool is next drained.
vqAppGroupInfo* Group(int id, int locks, std::vector<int> apps) {
    auto* group = new vqAppGroupInfo();
    group->m_nGroupId = id;
    group->m_nLockNum = locks;
    group->m_appIds = std::move(apps);
    group->autorelease();
    return group;
}

// Which apps the home grid and the common section show, and how many of them stay.
TEST(CommonAppIds, LockedRecommendedAppsComeFirstThenTheUsersOwnOrTheRestOfTheRecommended) {
    const int recommended = vqAppGroupInfo::kRecommendedId;
    const int mine = vqAppGroupInfo::kMyAppsId;
    // Id 99 stands for an app that a group names but the app list lacks.
    auto listed = [](int id) { return id != 99; };
    // The expected lock count is that of the locked apps which are kept, not the group's own
    // number. With a lock count of 3 over 11, 99, 4, 5 the first three are locked, but 11 and 99
    // drop out, so 4 alone stays locked and 5 follows as a movable app. With an own group of 5, 1,
    // 6 behind the locked 1 and 2, the second 1 is dropped and the recommended 3 is not used.
    struct Case {
        const char* name;
        std::vector<vqAppGroupInfo*> groups;
        std::vector<int> ids;
        int locked;
    } cases[] = {
        {"no own group: the whole recommended list", {Group(recommended, 2, {1, 2, 3, 4})}, {1, 2, 3, 4}, 2},
        {"the own group replaces the rest", {Group(recommended, 2, {1, 2, 3}), Group(mine, 0, {5, 1, 6})}, {1, 2, 5, 6}, 2},
        {"an empty own group leaves only the locked", {Group(recommended, 1, {1, 2, 3}), Group(mine, 0, {})}, {1}, 1},
        {"the lobby and unlisted locked apps are skipped and unlock",
         {Group(recommended, 3, {11, 99, 4, 5})}, {4, 5}, 1},
        {"a lock count past the list is cut", {Group(recommended, 9, {1, 2})}, {1, 2}, 2},
        {"a negative lock count locks nothing", {Group(recommended, -1, {1, 2})}, {1, 2}, 0},
        {"at most eleven", {Group(recommended, 0, {}), Group(mine, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14})},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}, 0},
        {"no recommended group", {Group(mine, 0, {7, 7, 99, 8})}, {7, 8}, 0},
    };
    for (const Case& c : cases) {
        vqAppListScene::CommonApps common = vqAppListScene::CollectCommonAppIds(c.groups, listed);
        EXPECT_EQ(common.ids, c.ids) << c.name;
        EXPECT_EQ(common.locked, c.locked) << c.name;
    }
}

// The all-apps screen from the program's layout over the groups of a signed-in user's app list.
class AppListScene : public vqtest::AppTestFixture {
protected:
    // The screen's layout is read from the source tree's res directory, found through
    // VQ_SOURCE_DIR or else below the working directory. Members are constructed before this body
    // runs, so the app can already take the user.
    AppListScene() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        auto* user = new CUserLoginInfo();
        user->m_nUserID = 7;
        app.SetLoginUserInfo(user);
    }
    // Gives back the reference that load() took on each record. The shell's map holds plain
    // pointers and would not release them itself, and it still exists here because members are
    // destroyed after this body.
    ~AppListScene() override {
        for (auto& [id, record] : shell.apps)
            record->release();
    }

    // Apps with these ids, and the groups of an app list.
    void load(const std::vector<int>& ids, const char* appList) {
        for (int id : ids) {
            CAppInfo* info = CAppInfo::create();
            info->m_nAppId = id;
            info->m_strName = "app " + std::to_string(id);
            // The map keeps a plain pointer, so the record needs a reference of its own to outlive
            // the autorelease pool.
            info->retain();
            shell.apps[id] = info;
        }
        vqJson list;
        // A failed assertion leaves load() but not the calling test, which then goes on without
        // groups.
        ASSERT_TRUE(list.parse(appList));
        stores.AppGroups().LoadMyAppList(&list);
    }

    // Builds the sections directly, without a running scene. A fatal assertion cannot be used in a
    // function that returns a value, so a failed creation is recorded here and the null returned;
    // callers assert on it before going on.
    vqAppListScene* build() {
        vqAppListScene* screen = vqAppListScene::create();
        EXPECT_NE(screen, nullptr);
        if (screen)
            screen->BuildSections();
        return screen;
    }

    // Calls the cell's tap handler with its layout as the sender, so neither position nor overlap
    // plays a part. The app must have a cell on the screen, as the lookup is dereferenced
    // unchecked.
    static void tap(vqAppListScene* screen, int appId) {
        screen->OnCellTapped(screen->FindCellByAppId(appId)->GetLayout(), kTouchNodeTapped);
    }

    // The same click enters and leaves editing, so a test calls this in pairs when it wants the
    // edit stored.
    static void toggleEdit(vqAppListScene* screen) {
        screen->OnEditClicked(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
    }

    // Order matters here: each registration is declared after the object it refers to and is
    // therefore destroyed before it.
    vqtest::TestAppBase app;
    vqSessionDataStores stores;
    vqtest::ScopedService<vqSessionDataServices> storesRegistered{stores};
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
};

// Eleven common apps: a category app only shakes, and so does a locked common app; a movable one goes
// to the last category when none lists it, which then makes room for the category app.
TEST_F(AppListScene, AFullCommonSectionTakesNoMoreAndAnUnlistedAppGoesBackToTheLastCategory) {
    load({101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113},
         R"({"recom":{"lock_num":1,"app_ids":[101,102,103,104,105,106,107,108,109,110,111]},
             "type":[{"type_id":21,"type_name":"Maths","app_ids":[112,103]},
                     {"type_id":22,"type_name":"Music","app_ids":[113]}]})");
    vqAppListScene* screen = build();
    ASSERT_NE(screen, nullptr);
    // The common section is number 0 and the two categories follow in list order. App 103 is
    // common, so the first category starts with 112 alone.
    ASSERT_EQ(screen->GetSectionCount(), 3u);
    ASSERT_EQ(screen->GetSectionAppIds(0).size(), 11u);
    // Eleven cells at four to a row need three rows of 260.
    EXPECT_EQ(screen->GetSectionGrid(0)->getContentSize().height, 3 * 260) << "four to a row";
    toggleEdit(screen);
    EXPECT_EQ(screen->FindCellByAppId(101)->GetMark(), vqNewAppCell::Mark::Locked);
    EXPECT_EQ(screen->FindCellByAppId(102)->GetMark(), vqNewAppCell::Mark::Remove);
    EXPECT_EQ(screen->FindCellByAppId(112)->GetMark(), vqNewAppCell::Mark::Add);
    // Neither tap may change anything: 112 finds eleven common apps already, and 101 is locked.
    tap(screen, 112);
    tap(screen, 101);
    EXPECT_EQ(screen->GetSectionAppIds(0).size(), 11u);
    EXPECT_EQ(screen->GetSectionAppIds(1), std::vector<int>{112});

    // No category lists 105, so it is appended to the last one and leaves ten common apps.
    tap(screen, 105);
    EXPECT_EQ(screen->GetSectionAppIds(2), (std::vector<int>{113, 105}));
    tap(screen, 103);
    EXPECT_EQ(screen->GetSectionAppIds(1), (std::vector<int>{112, 103})) << "back to the category that lists it";
    // With 105 and 103 gone nine apps are common, so 112 now fits and is appended at the end. Ten
    // cells still fill three rows, which keeps the height.
    tap(screen, 112);
    EXPECT_EQ(screen->GetSectionAppIds(0).back(), 112);
    EXPECT_EQ(screen->GetSectionGrid(0)->getContentSize().height, 3 * 260);
    EXPECT_EQ(screen->GetSectionAppIds(1), std::vector<int>{103});
}

// Taking every movable app out stores an empty own group: from then on only the locked apps are common,
// however many the recommended list offers. Leaving the screen while editing stores nothing.
TEST_F(AppListScene, RemovingEveryMovableAppStoresAnEmptyOwnGroupThatOverridesTheRecommendedOnes) {
    load({101, 102, 103}, R"({"recom":{"lock_num":1,"app_ids":[101,102,103]},
                              "type":[{"type_id":21,"type_name":"Maths","app_ids":[101,102,103]},
                                      {"type_id":22,"type_name":"Music","app_ids":[]}]})");
    vqAppListScene* screen = build();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->GetSectionHeader(1)->isVisible()) << "every app of the category is common";
    // Checked apart from visibility, because a hidden node keeps its content size and would still
    // claim room in the list.
    EXPECT_FLOAT_EQ(screen->GetSectionHeader(1)->getContentSize().height, 0);
    toggleEdit(screen);
    tap(screen, 102);
    EXPECT_TRUE(screen->GetSectionHeader(1)->isVisible());
    EXPECT_GT(screen->GetSectionHeader(1)->getContentSize().height, 0);
    tap(screen, 103);
    EXPECT_EQ(stores.AppGroups().FindMyAppsGroup(), nullptr) << "nothing is kept while editing";
    // Leaving edit mode is the step that writes the own group; until then the moves live on the
    // screen alone.
    toggleEdit(screen);

    vqAppGroupInfo* mine = stores.AppGroups().FindMyAppsGroup();
    ASSERT_NE(mine, nullptr);
    // The locked 101 is still common but is not written to the own group, which holds movable
    // apps.
    EXPECT_TRUE(mine->m_appIds.empty());
    // This overload reads the session's groups itself, so it shows that the stored group takes
    // effect. The recommended list still names three apps, yet the empty own group leaves just the
    // locked one.
    vqAppListScene::CommonApps common;
    ASSERT_TRUE(vqAppListScene::CollectCommonAppIds(&common));
    EXPECT_EQ(common.ids, std::vector<int>{101});
    EXPECT_EQ(build()->GetSectionAppIds(0), std::vector<int>{101});
}

// Every app cell downloads its app's logo into its icon.
TEST_F(AppListScene, EachAppCellShowsItsAppsLogoInItsIcon) {
    // Must exist before the screen is built, so that it records the image nodes the cells create.
    vqtest::FakeDownloadImageNodes logos;
    load({101, 102}, R"({"recom":{"lock_num":0,"app_ids":[101]},
                         "type":[{"type_id":21,"type_name":"Maths","app_ids":[101,102]}]})");
    vqAppListScene* screen = build();
    ASSERT_NE(screen, nullptr);
    std::vector<std::string> asked;
    vqtest::FakeDownloadImageNode* only = nullptr;
    for (vqtest::FakeDownloadImageNode* logo : logos.made) {
        asked.push_back(logo->initPath);
        EXPECT_GT(logo->starts, 0) << logo->initPath;
        if (logo->initPath == "applogov18:102")
            only = logo;
    }
    // Sorting leaves the order of creation open but still reveals duplicates: 101 is both
    // recommended and in the category, yet it gets one cell and one logo.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"applogov18:101", "applogov18:102"}));
    CLCBase* icon = screen->FindCellByAppId(102)->GetLayout()->FindByName("Button_icon");
    ASSERT_TRUE(icon && only);
    // Climbs from the logo through its parents, since the logo may sit at some depth below the
    // icon.
    bool inIcon = false;
    for (cocos2d::CCNode* node = only; node; node = node->getParent())
        inIcon = inIcon || node == icon;
    EXPECT_TRUE(inIcon);
    EXPECT_EQ(only->getContentSize().width, icon->getContentSize().width);
}

// A package download shows as a shadow over the icon that shrinks as it arrives; its end or failure
// takes the shadow away and clears the downloading flag of the cell's and the list's record.
TEST_F(AppListScene, ADownloadShowsItsProgressOverTheIconUntilItEndsOrFails) {
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    installTextTables(R"({"MsgStrings":{"msg_downloadfail":"%s failed"}})");
    load({101}, R"({"recom":{"lock_num":0,"app_ids":[101]}})");
    vqAppListScene* screen = build();
    ASSERT_NE(screen, nullptr);
    vqNewAppCell* cell = screen->FindCellByAppId(101);
    ASSERT_NE(cell, nullptr);
    CAppInfo* listed = shell.apps[101];
    // The steps run in order on one cell, so shadow and box count carry over from one to the next.
    // The shadow shows what is still to come: 40 arrived leaves 60. The first progress after an
    // end lays a whole shadow whatever its value, which is why 10 gives 100 after the retry.
    const struct {
        const char* name;
        int type, value;
        bool quiet;
        float shown;  // the shadow's percentage, -1 for none
        bool downloadingAfter;
        size_t boxes;
    } steps[] = {
        {"the first progress lays the whole shadow", 1, 0, false, 100, true, 0},
        {"40 % arrived", 1, 40, false, 60, true, 0},
        {"a quiet failure", 3, 0, true, -1, false, 0},
        {"progress again after a retry", 1, 10, false, 100, true, 0},
        {"a failure tells the user", 3, 0, false, -1, false, 1},
        {"progress once more", 1, 0, false, 100, true, 1},
        {"a value below zero ends it", 1, -1, false, -1, false, 1},
        {"done after the end changes nothing", 2, 100, false, -1, false, 1},
    };
    for (const auto& step : steps) {
        // No real download runs, so the test raises the flag itself. It leaves it alone for a
        // negative value, since that event must clear the flag the step before had set.
        if (step.type == 1 && step.value >= 0)
            listed->m_bDownloading = true;
        cell->OnDownloadEvent(step.type, step.value, step.quiet);
        cocos2d::CCProgressTimer* shadow = cell->GetDownloadOverlay();
        EXPECT_EQ(shadow ? shadow->getPercentage() : -1.0f, step.shown) << step.name;
        if (shadow) {
            EXPECT_TRUE(shadow->isReverseDirection()) << step.name;
            EXPECT_EQ(shadow->getType(), cocos2d::kCCProgressTimerTypeRadial) << step.name;
        }
        EXPECT_EQ(listed->m_bDownloading, step.downloadingAfter) << step.name;
        EXPECT_EQ(dialogs.boxes.size(), step.boxes) << step.name;
    }
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "app 101 failed");
}

// Converts through the node's parents, so the point is right for a node inside a scrolled list
// too.
cocos2d::CCPoint centreOf(cocos2d::CCNode* node) {
    const cocos2d::CCSize& size = node->getContentSize();
    return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
}

// The grid rows scroll under the title bar: a tap on the bar or its buttons is theirs, never that of
// an app cell beneath them.
TEST_F(AppListScene, TheTitleBarTakesItsTapsBeforeTheCellsScrolledUnderIt) {
    // Sixty apps, three of them common, give one row and fifteen rows of cells, enough to scroll
    // some under the title bar.
    std::vector<int> ids;
    std::string category;
    for (int id = 101; id <= 160; ++id) {
        ids.push_back(id);
        category += (category.empty() ? "" : ",") + std::to_string(id);
    }
    // The joined text is a temporary that lives until load() returns, so passing its characters is
    // fine as long as they are not kept.
    load(
        ids,
        (R"({"recom":{"lock_num":0,"app_ids":[101,102,103]},"type":[{"type_id":21,"type_name":"Maths","app_ids":[)" +
         category + "]}]}")
            .c_str());
    // The edit button is tapped twice: past its guard against double clicks.
    UiTestClock clock;
    // Created without build(): here the sections come from the screen entering the running scene.
    vqAppListScene* screen = vqAppListScene::create();
    ASSERT_NE(screen, nullptr);
    harness.director().runWithScene(vqWrapLayer(screen));
    harness.step();
    auto* list = dynamic_cast<CLCListView*>(screen->FindControl("ListView_100"));
    ASSERT_TRUE(list && list->listView);
    // A null node ends this lambda but not the test. The clock moves before every tap, so no two
    // taps fall close together.
    auto tapOn = [&](cocos2d::CCNode* node) {
        ASSERT_NE(node, nullptr);
        clock.advance(1000);
        harness.tap(centreOf(node));
        harness.step();
    };
    // While editing, a tap that reaches a cell moves its app between sections, which makes a stray
    // tap visible in the section lists.
    tapOn(screen->FindControl("Button_38"));
    ASSERT_TRUE(screen->IsEditing());
    list->listView->ScrollToEnd(false);
    harness.step();
    // A copy, to compare with after the taps.
    const std::vector<int> common = screen->GetSectionAppIds(0);
    const cocos2d::CCPoint title = centreOf(screen->FindControl("Label_title"));
    // Guards the test itself: with no cell under the title, the next tap would prove nothing. A
    // bounding box is in the parent's coordinates, so the point is converted to those first.
    ASSERT_TRUE(std::any_of(ids.begin(), ids.end(), [&](int id) {
        cocos2d::CCNode* cell = screen->FindCellByAppId(id)->GetLayout();
        return cell->boundingBox().containsPoint(cell->getParent()->convertToNodeSpace(title));
    })) << "a cell lies under the title";
    tapOn(screen->FindControl("Label_title"));
    EXPECT_EQ(screen->GetSectionAppIds(0), common) << "no cell moved";
    // App 160 is the last of the category and thus in view at the list's end. Three common apps
    // leave room, so the tap adds it as the fourth.
    tapOn(screen->FindCellByAppId(160)->GetLayout());
    EXPECT_EQ(screen->GetSectionAppIds(0).size(), common.size() + 1) << "a cell in view takes its tap";
    tapOn(screen->FindControl("Button_38"));
    EXPECT_FALSE(screen->IsEditing());
}

}  // namespace
