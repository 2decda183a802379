#include "features/home/vqAppListScene.h"
#include "features/mall/appinfo/CAppCommentListView.h"
#include "features/mall/appinfo/CAppInfoScene.h"
#include "features/mall/vqMallRegistration.h"
#include "features/home/vqHomePageScene.h"
#include "features/news/public/vqNewsReadList.h"
#include "features/home/vqHomeTabPage.h"
#include "features/home/vqNewAppCell.h"
#include "features/login/signin/vqSelectAccount.h"
#include "app/friends/vqFriends.h"
#include "features/login/signin/vqQRLoginScene.h"
#include "app/shell/AppDelegate.h"
#include "app/public/CAppInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/shell/vqAppList.h"
#include "app/shell/vqShellObject.h"
#include "base/vqJson.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqLoginInfo.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "testing/DemoPlatformUser.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/CReminderNode.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCMultiListView.h"
#include "ui/widgets/popups/CEditScoreBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

std::string TextOf(CLCBase* parent, const char* name) {
    auto* text = dynamic_cast<CLCText*>(parent ? parent->FindByName(name) : nullptr);
    return text ? text->GetDisplayText() : "(none)";
}

// The shell against the demo platform with the widget library and the program's resources.
class DemoHomePage : public vqtest::DemoPlatformShell {
protected:
    DemoHomePage() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        SetUiSteadyMsSource([] { return steadyMs; });
    }

    vqHomePageScene* homePage() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<vqHomePageScene*>(static_cast<cocos2d::CCNode*>(scene->getUserData()))
                     : nullptr;
    }

    // The names on the grid's tiles, in their order.
    static std::vector<std::string> tileNames(vqHomePageScene* page) {
        std::vector<std::string> names;
        cocos2d::CCArray* tiles = page->GetGridContainer()->getChildren();
        for (unsigned i = 0; tiles && i < tiles->count(); ++i)
            names.push_back(TextOf(CLCBase::AsControl(static_cast<cocos2d::CCNode*>(tiles->objectAtIndex(i))),
                                   "Label_56"));
        return names;
    }

    ~DemoHomePage() override { SetUiSteadyMsSource(nullptr); }

    // Taps the middle of a node where it is on the screen, a second after the last tap (buttons take no
    // second click within a fifth of a second).
    void tapNode(cocos2d::CCNode* node) {
        steadyMs += 1000;
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(3);
    }

    // The tile of the app (null: the all-apps tile) in a grid.
    static cocos2d::CCNode* tileOf(cocos2d::CCNode* grid, int appId) {
        cocos2d::CCArray* tiles = grid ? grid->getChildren() : nullptr;
        for (unsigned i = 0; tiles && i < tiles->count(); ++i) {
            auto* tile = static_cast<cocos2d::CCNode*>(tiles->objectAtIndex(i));
            auto* cell = static_cast<vqNewAppCell*>(tile->getUserData());
            if (cell && (cell->GetApp() ? cell->GetApp()->m_nAppId : 0) == appId)
                return tile;
        }
        return nullptr;
    }

    bool tapTile(vqHomePageScene* page, int appId) {
        cocos2d::CCNode* tile = tileOf(page->GetGridContainer(), appId);
        if (tile)
            tapNode(tile);
        return tile != nullptr;
    }

    // Signed in (as the pupil unless named) with the app list loaded, on the home page.
    vqHomePageScene* openHomePage(const char* loginName = "pupil01", const char* password = "pupil123") {
        if (!signIn(loginName, password) || !harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }) || !app->ShowMainScene())
            return nullptr;
        harness.step();
        return homePage();
    }
    static inline int64_t steadyMs = 0;
    vqtest::LoginSessionStores stores;
    vqAppEntryRegistration qrLoginEntry{vqQRLoginScene::kAppId,
                                        [](const vqAppEntry& entry) { return vqQRLoginScene::scene(entry.params); }};
};

// A pupil signs in and lands on the home page: the card with the pupil's name and level, the grid of the
// pupil's apps ending in the all-apps tile, and the school's news, ten articles to a page until the column
// runs out. A tile of an app the platform keeps closed shows the platform's note; another opens its app.
TEST_F(DemoHomePage, APupilLandsOnTheHomePageWithCardGridAndNews) {
    installTextTables(R"({"RscStrings":{"home_allapps":"All apps"},
                          "MsgStrings":{"app_temp_notsupported":"%s is not available here."}})");
    vqHomePageScene* page = openHomePage();
    ASSERT_NE(page, nullptr);

    CListView* list = page->GetListView()->listView;
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetNewsPage() == 1; }));
    // The card, the pupil's panel, the grid and its gap, then the first ten articles.
    EXPECT_EQ(list->GetCellCount(), 4 + 10);
    EXPECT_EQ(TextOf(CLCBase::AsControl(list->GetNodeAt(1)), "_UserNickName"),
              platform.db().selectOne("SELECT name FROM users WHERE login_name = 'pupil01'", {}));

    // The school's recommended apps, without the teachers' lesson preparation.
    EXPECT_EQ(tileNames(page), (std::vector<std::string>{"Notices", "School news", "Homework", "Blogs",
                                                         "Exercise packs", "Partner classroom", "All apps"}));

    // A refresh of the pupil's data asks for the recommendations, which the platform answers.
    EXPECT_NE(page->GetRecommendResult(), 0);
    app->RefreshUserData(true);
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetRecommendResult() == 0; }));

    page->LoadNextNewsPage();
    ASSERT_TRUE(harness.stepUntil([&] { return !page->IsNewsLoading(); }));
    EXPECT_EQ(page->GetNewsPage(), 2);
    EXPECT_EQ(list->GetCellCount(), 4 + 12);
    page->LoadNextNewsPage();
    ASSERT_TRUE(harness.stepUntil([&] { return !page->IsNewsLoading(); }));
    EXPECT_EQ(page->GetNewsPage(), 2) << "the column has no third page";
    EXPECT_EQ(list->GetCellCount(), 4 + 12 + 1) << "the end spacer follows the last article";

    // A tap on a tile asks the platform first: the closed app shows the platform's note with its name.
    ASSERT_TRUE(tapTile(page, 1093));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Blogs are closed during the exam week."});
    EXPECT_EQ(platformServices.statEvents.back(), R"(userclick {"appid":"Blogs"} 0)");

    const int depth = harness.director().getSceneStackCount();
    ASSERT_TRUE(tapTile(page, 1005));
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getSceneStackCount() == depth + 1; }));
    EXPECT_EQ(platformServices.statEvents.back(), R"(enterapp {"appid":"Notices"} 0)");
}

// The exercise app comes as a web package the client does not have yet: a tap on its tile fetches the
// package from the platform under a shadow on the tile, without a box, and the app opens in the client once
// it is there.
TEST_F(DemoHomePage, APupilsTapOnAWebAppsTileFetchesItsPackageOnTheTileAndOpensIt) {
    installTextTables(R"({"RscStrings":{"home_allapps":"All apps"}})");
    vqHomePageScene* page = openHomePage();
    ASSERT_NE(page, nullptr);
    CAppInfo* exercises = app->FindAppInfo(1166);
    ASSERT_NE(exercises, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return exercises->CheckPackage() == CAppInfo::kPackageMissing; }));

    // The grid is laid out again as the session's lists arrive; a tap that a new layout swallowed is
    // tapped again.
    const std::string click = R"(userclick {"appid":"Exercise packs"} 0)";
    auto opened = [&] {
        const std::vector<std::string>& stats = platformServices.statEvents;
        if (std::find(stats.begin(), stats.end(), click) == stats.end())
            tapTile(page, 1166);
        return !webViews.pages.empty();
    };
    ASSERT_TRUE(harness.stepUntil(opened)) << ::testing::PrintToString(dialogs.boxTexts());
    EXPECT_TRUE(dialogs.boxes.empty()) << "no progress box: the tile shows the download";
    auto* cell = static_cast<vqNewAppCell*>(tileOf(page->GetGridContainer(), 1166)->getUserData());
    EXPECT_EQ(cell->GetDownloadOverlay(), nullptr);
    EXPECT_TRUE(platformServices.shellOpened.empty()) << "the page opens inside the client";
    ASSERT_EQ(webViews.pages.size(), 1u);
    EXPECT_EQ(webViews.pages[0].url.rfind("file://", 0), 0u) << webViews.pages[0].url;
    EXPECT_EQ(exercises->CheckPackage(), CAppInfo::kPackageReady);
    EXPECT_FALSE(exercises->m_bDownloading);
    EXPECT_FALSE(platformServices.busy);
    EXPECT_EQ(platformServices.statEvents.back(), R"(enterapp {"appid":"Exercise packs"} 0)");
}

// The first control of that name in the rows of the home page's list.
CLCBase* RowControl(vqHomePageScene* page, const char* name) {
    CListView* list = page->GetListView()->listView;
    for (int row = 0; row < list->GetCellCount(); ++row) {
        CLCBase* control = CLCBase::AsControl(list->GetNodeAt(row));
        if (CLCBase* found = control ? control->FindByName(name) : nullptr)
            return found;
    }
    return nullptr;
}

// Every tap of the card and the news answers: the tasks tile opens the task centre the school lists, in the
// client; a counter or an article whose feature is not built says so.
TEST_F(DemoHomePage, ThePupilsCountersAndNewsEitherOpenOrSayTheyAreNotInThisVersion) {
    installTextTables(R"({"RscStrings":{"home_allapps":"All apps","taskcountname":"Tasks"},
                          "MsgStrings":{"msg_feature_not_in_version":"%s: not here",
                                        "msg_homepage_msgcenter":"Messages",
                                        "msg_homepage_newsarticle":"Articles"}})");
    vqHomePageScene* page = openHomePage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetNewsPage() == 1; }));
    CLCBase* gold = RowControl(page, "gold");
    ASSERT_NE(gold, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return TextOf(gold, "Label_68") == "Tasks"; }))
        << "the platform turns the commerce switch on";

    tapNode(gold);
    ASSERT_EQ(webViews.pages.size(), 1u);
    EXPECT_EQ(webViews.pages[0].url, platform.baseUrl() + "/webapps/taskcenter/index.html");
    EXPECT_TRUE(dialogs.boxes.empty());

    tapNode(RowControl(page, "lv"));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Messages: not here"});

    dialogs.boxes.clear();
    CListView* list = page->GetListView()->listView;
    cocos2d::CCNode* article = list->GetNodeAt(4);
    ASSERT_NE(article, nullptr);
    tapNode(article);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Articles: not here"});
    // The tap has marked the article read: its title is grey, now and whenever it shows again.
    CLCBase* cell = CLCBase::AsControl(article);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(vqNewsReadList::ForSession()->isRead(cell->name));
    auto* title = FindChildAs<CLCText>(cell, "Label_34");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->textColor.r, 125);
    EXPECT_EQ(webViews.pages.size(), 1u);
}

// A counter of the home page's card as it shows now, whichever row of the list holds it.
std::string CounterText(vqHomePageScene* page, const char* name) {
    CListView* list = page->GetListView()->listView;
    for (int row = 0; row < list->GetCellCount(); ++row) {
        const std::string text = TextOf(CLCBase::AsControl(list->GetNodeAt(row)), name);
        if (text != "(none)")
            return text;
    }
    return "(none)";
}

// The card's counters show what the platform holds for the pupil: her open tasks of the task centre, her
// red flowers, her sign-in days (today's once her teacher signed her in) and her unread notices; a flower
// given later shows at the next refresh of her data.
TEST_F(DemoHomePage, ThePupilsCountersShowHerTasksFlowersSignInsAndUnreadNotices) {
    installTextTables(R"({"RscStrings":{"home_allapps":"All apps","taskcountname":"Tasks"}})");
    vqHomePageScene* page = openHomePage();
    ASSERT_NE(page, nullptr);
    const std::string userId = platform.db().selectOne("SELECT id FROM users WHERE login_name = 'pupil01'", {});
    const std::string flowers = platform.db().selectOne(
        "SELECT COALESCE(SUM(gift_num), 0) FROM flower_records WHERE dest_user = ?1", {std::stoll(userId)});
    const std::string unread = platform.db().selectOne(
        "SELECT COUNT(*) FROM notice_receivers WHERE user_id = ? AND read = 0", {std::stoll(userId)});
    ASSERT_NE(flowers, "0") << "the seed gives the pupil a flower";
    ASSERT_NE(unread, "0") << "the seed has notices the pupil has not read";
    // The sign-in's own refresh may have been answered before the page was there to hear it.
    app->RefreshUserData(true);
    EXPECT_TRUE(harness.stepUntil([&] { return CounterText(page, "gold_number") == "3"; }))
        << "three of the task centre's four tasks are open: " << CounterText(page, "gold_number");
    EXPECT_TRUE(harness.stepUntil([&] { return CounterText(page, "flower_number") == flowers; }))
        << CounterText(page, "flower_number");
    EXPECT_TRUE(harness.stepUntil([&] { return CounterText(page, "lv_number") == unread; }))
        << CounterText(page, "lv_number");
    const time_t now = std::time(nullptr);
    struct tm clock {};
    localtime_r(&now, &clock);
    const std::vector<std::string> days{std::to_string(clock.tm_mday), std::to_string(clock.tm_mday - 1)};
    EXPECT_TRUE(harness.stepUntil([&] {
        return std::find(days.begin(), days.end(), CounterText(page, "sign_number")) != days.end();
    })) << "the days of the month she was on the class's roll: " << CounterText(page, "sign_number");

    platform.db().run("INSERT INTO flower_records (dest_user, src_user, class_id, gift_num, add_time) VALUES "
                      "(?, 1001, 601, 1, '2027-01-01 08:00:00')",
                      {std::stoll(userId)});
    app->RefreshUserData(true);
    const std::string more = std::to_string(std::stoi(flowers) + 1);
    EXPECT_TRUE(harness.stepUntil([&] { return CounterText(page, "flower_number") == more; }))
        << CounterText(page, "flower_number");
}

// A pupil who signed in quits; the next start restores the saved session straight onto the home page,
// which signs in again with the saved token: the grid comes from the saved app list and the counters
// from the platform.
TEST_F(DemoHomePage, TheNextStartSignsTheSavedPupilInAgainWithGridAndCounters) {
    installTextTables(R"({"RscStrings":{"home_allapps":"All apps"}})");
    ASSERT_NE(openHomePage(), nullptr);
    const std::vector<std::string> tiles = tileNames(homePage());
    app.reset();

    // The next program has a shell of its own, which knows no app list yet.
    vqShellObject nextShell;
    vqtest::ScopedService<vqShellServices> nextShellRegistered{nextShell};
    startApp();
    ASSERT_FALSE(app->IsLoggedIn());
    ASSERT_TRUE(app->ShowLoginScene(false, true, nullptr, nullptr, nullptr, false, nullptr));
    harness.step();
    vqHomePageScene* page = homePage();
    ASSERT_NE(page, nullptr) << "the saved session opens the home page, not the login screen";
    EXPECT_EQ(tileNames(page), tiles);
    EXPECT_EQ(CounterText(page, "flower_number"), "-");
    ASSERT_TRUE(harness.stepUntil([&] { return app->IsLoggedIn(); }));
    ASSERT_TRUE(harness.stepUntil([&] { return CounterText(page, "flower_number") != "-"; }));
    app.reset();
}

// The all-apps tile opens the school's apps: the common ones, then each category with the rest. In edit
// mode a locked app stays, a common app goes back to its category, a category app joins the common ones;
// leaving edit mode keeps the choice for the pupil and the home grid shows it.
TEST_F(DemoHomePage, APupilChoosesTheCommonAppsOnTheAllAppsScreen) {
    installTextTables(R"({"RscStrings":{"home_allapps":"All apps","btntxt_ok":"Done"}})");
    vqHomePageScene* page = openHomePage();
    ASSERT_NE(page, nullptr);
    const int depth = harness.director().getSceneStackCount();
    // The grid is laid out again as the session's lists arrive; a tap that a new layout swallowed is
    // tapped again.
    auto opened = [&] {
        if (harness.director().getSceneStackCount() == depth)
            tapTile(page, 0);
        return harness.director().getSceneStackCount() == depth + 1;
    };
    ASSERT_TRUE(harness.stepUntil(opened));
    harness.step();
    vqAppListScene* all = vqAppListScene::Current();
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->GetSectionCount(), 6u);
    // The teachers' apps (lesson preparation, campus cameras) are not the pupil's.
    EXPECT_EQ(all->GetSectionAppIds(0), (std::vector<int>{1005, 1041, 1146, 1093, 1166, 1040}));
    EXPECT_EQ(all->GetSectionAppIds(1), (std::vector<int>{1032, 2101, 1068, 1074}));
    EXPECT_EQ(all->GetSectionAppIds(2),
              (std::vector<int>{1065, 1118, 1026, 1104, 1162, 1230, 1231, 1002, 1030}));
    EXPECT_EQ(all->FindCellByAppId(1324), nullptr);
    EXPECT_EQ(all->FindCellByAppId(1242), nullptr);
    EXPECT_TRUE(all->GetSectionAppIds(3).empty());
    EXPECT_EQ(TextOf(all->GetSectionHeader(2), "Label_19"), "School life");
    EXPECT_FALSE(all->GetSectionHeader(3)->isVisible()) << "a category without apps folds away";
    EXPECT_EQ(all->GetSectionAppIds(4), (std::vector<int>{1054, 1036, 1060, 1083}));
    EXPECT_EQ(all->GetSectionAppIds(5), (std::vector<int>{1175, 1209})) << "the pupils' own books";

    CLCBase* edit = CLCBase::AsControl(all->FindControl("Button_38"));
    ASSERT_NE(edit, nullptr);
    tapNode(edit);
    ASSERT_TRUE(all->IsEditing());
    vqNewAppCell* notices = all->FindCellByAppId(1005);
    EXPECT_EQ(notices->GetMark(), vqNewAppCell::Mark::Locked);
    tapNode(notices->GetLayout());
    tapNode(all->FindCellByAppId(1146)->GetLayout());
    tapNode(all->FindCellByAppId(2101)->GetLayout());
    EXPECT_EQ(all->GetSectionAppIds(0), (std::vector<int>{1005, 1041, 1093, 1166, 1040, 2101}));
    EXPECT_EQ(all->GetSectionAppIds(1), (std::vector<int>{1032, 1068, 1074, 1146}));
    EXPECT_EQ(all->FindCellByAppId(1146)->GetMark(), vqNewAppCell::Mark::Add);

    tapNode(edit);
    EXPECT_FALSE(all->IsEditing());
    EXPECT_EQ(notices->GetMark(), vqNewAppCell::Mark::None);
    vqJson stored;
    ASSERT_TRUE(stored.loadFromFile((app->GetUserShareDir() + "myapplist.json").c_str()));
    std::vector<int> mine;
    stored.getIntVector("applist", &mine);
    EXPECT_EQ(mine, (std::vector<int>{1093, 1166, 1040, 2101}));
    all->keyBackClicked();
    harness.step();
    EXPECT_EQ(harness.director().getSceneStackCount(), depth);
    EXPECT_EQ(tileNames(page), (std::vector<std::string>{"Notices", "School news", "Blogs", "Exercise packs",
                                                         "Partner classroom", "Reading pen", "All apps"}));
}

// A parent switches to the child's account: the switch screen lists the child from the friend list and
// the accounts saved here, but not the parent's own; the child's sign-in name comes from the platform and
// waits on the login screen, which opens after the parent is signed out.
TEST_F(DemoHomePage, AParentSwitchesToTheChildsAccountFromTheHomePage) {
    app->GetSavedAccounts()->SaveAccount("parent01", "Ada's parent", "parent123", "", 3001);
    app->GetSavedAccounts()->SaveAccount("teacher.wang", "Wang Fang", "teach123", "", 1001);
    loginScenes.selectAccountScene = [] { return vqSelectAccount::scene(); };
    vqHomePageScene* page = openHomePage("parent01", "parent123");
    ASSERT_NE(page, nullptr);
    // The login screen reads the friend list before the home page.
    stores->ReadFriendList();
    ASSERT_TRUE(harness.stepUntil([&] { return !stores->Friends().Friends().empty(); }));
    CLCBase* button = page->GetSwitchAccountButton();
    ASSERT_NE(button, nullptr);
    const int depth = harness.director().getSceneStackCount();
    tapNode(button);
    ASSERT_EQ(harness.director().getSceneStackCount(), depth + 1);
    auto* accounts = dynamic_cast<vqSelectAccount*>(
        static_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserData()));
    ASSERT_NE(accounts, nullptr);
    EXPECT_TRUE(harness.director().getRunningScene()->isTransparent()) << "the sheet dims the home page under it";
    EXPECT_EQ(harness.director().getSceneStackLevelScene(depth - 1), app->GetHomeTabScene(0));
    ASSERT_EQ(accounts->GetEntries().size(), 2u);
    EXPECT_EQ(accounts->GetEntries()[0].kind, vqSelectAccount::kKindChild);
    EXPECT_EQ(accounts->GetEntries()[0].userId, 2001);
    EXPECT_EQ(accounts->GetEntries()[1].loginName, "teacher.wang");
    EXPECT_GT(accounts->GetEntries()[1].kind, 0);

    const size_t scenesBefore = loginScenes.requests.size();
    tapNode(accounts->GetCells()[0]);
    ASSERT_TRUE(harness.stepUntil([&] { return loginScenes.requests.size() > scenesBefore; }));
    EXPECT_EQ(app->GetLoginUserInfo(), nullptr) << "the parent is signed out";
    EXPECT_EQ(reinterpret_cast<intptr_t>(GetGlobalParam("exchange_user")), vqSelectAccount::kKindChild);
    auto* handed = static_cast<vqLoginInfo*>(GetGlobalParam("Login_Info"));
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->userName, "13900002001") << "the platform names the child by her phone";
    RemoveGlobalParam("Login_Info");
    delete handed;
    RemoveGlobalParam("exchange_user");
}

// Back (Esc) on the contacts, chat or "me" tab goes to the home page and never ends the program. Until those
// features are built, each tab shows its own page inside the home tabs: its title, a line saying the page
// is not in this version and the bar of the tabs, whose home tab goes home too.
TEST_F(DemoHomePage, BackOnEveryOtherTabGoesHomeAndItsPageKeepsTheTabBar) {
    installTextTables(R"({"MsgStrings":{"msg_homepage_tolmo":"Chat","msg_homepage_friendlist":"Contacts",
                                        "msg_homepage_mysetup":"Me"}})");
    vqHomePageScene* page = openHomePage();
    ASSERT_NE(page, nullptr);
    const struct {
        const char* button;
        int tab;
        const char* title;
        bool backKey;  // else the bar's home tab
    } cases[] = {{"mail2", 2, "Contacts", true}, {"tolmo2", 1, "Chat", true}, {"me2", 3, "Me", true},
                 {"me2", 3, "Me", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        CLCBase* bar = CLCBase::AsControl(page->FindControl("Panel_icon"));
        ASSERT_NE(bar, nullptr);
        tapNode(bar->FindByName(c.button));
        EXPECT_EQ(app->GetCurrentHomeTab(), c.tab);
        auto* tabPage = dynamic_cast<vqHomeTabPage*>(
            static_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserData()));
        ASSERT_NE(tabPage, nullptr);
        CLCBase* shown = CLCBase::AsControl(tabPage->rootControl);
        EXPECT_EQ(TextOf(shown, "Label_title"), c.title);
        EXPECT_NE(TextOf(shown, "Label_note").find("not part of this version"), std::string::npos);
        CLCBase* tabBar = CLCBase::AsControl(tabPage->FindControl("Panel_icon"));
        ASSERT_NE(tabBar, nullptr);
        ASSERT_NE(tabBar->FindByName("home2"), nullptr) << "the pupil's bar";
        EXPECT_TRUE(tabBar->isVisible());

        if (c.backKey) {
            ASSERT_TRUE(harness.backKey());
            harness.steps(3);
        } else {
            tapNode(tabBar->FindByName("home2"));
        }
        EXPECT_FALSE(harness.director().hasEnded()) << "the program goes on";
        EXPECT_EQ(app->GetCurrentHomeTab(), 0);
        EXPECT_EQ(homePage(), page);
    }
}

// When the home page opens, the news begins on screen and the list ends where the tab bar begins, for a
// pupil (whose card has a second panel) as for a teacher: no row hides behind the bar.
TEST_F(DemoHomePage, TheNewsBeginsOnScreenAndTheListEndsAtTheTabBar) {
    const struct {
        const char* login;
        const char* password;
    } cases[] = {{"pupil01", "pupil123"}, {"teacher.wang", "teach123"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login);
        vqHomePageScene* page = openHomePage(c.login, c.password);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return page->GetNewsPage() == 1; }));
        harness.step();
        CListView* list = page->GetListView()->listView;
        cocos2d::CCNode* first = list->GetNodeAt(list->GetCellCount() - 10);
        ASSERT_NE(first, nullptr);
        CLCBase* bar = CLCBase::AsControl(page->FindControl("Panel_icon"));
        ASSERT_NE(bar, nullptr);
        const float barTop = bar->convertToWorldSpace(cocos2d::CCPoint(0, bar->getContentSize().height)).y;
        CLCListView* view = page->GetListView();
        const float listBottom = view->convertToWorldSpace(cocos2d::CCPointZero).y;
        EXPECT_GE(listBottom, barTop - 1);
        const float firstTop =
            first->convertToWorldSpace(cocos2d::CCPoint(0, first->getContentSize().height)).y;
        EXPECT_GT(firstTop, barTop) << "the first article begins above the bar";
        app->EndLoginSession();
        harness.step();
    }
}

// A notice a teacher publishes to the class reaches the signed-in pupil at once: the Notices tile of her
// home page shows its badge.
TEST_F(DemoHomePage, ANoticeJustPublishedBadgesThePupilsNoticesTile) {
    installTextTables(R"({"RscStrings":{"home_allapps":"All apps"}})");
    vqHomePageScene* page = openHomePage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return platform.server().im().loginsOf(2001) > 0; }));
    auto badge = [&] {
        cocos2d::CCNode* tile = tileOf(page->GetGridContainer(), 1005);
        auto* cell = tile ? static_cast<vqNewAppCell*>(tile->getUserData()) : nullptr;
        return cell && cell->GetReminderNode() ? cell->GetReminderNode()->GetCount() : -1;
    };
    harness.step();
    ASSERT_EQ(badge(), 0);

    vqtest::DemoPlatformUser teacher(platform.baseUrl());
    ASSERT_TRUE(teacher.signIn("teacher.wang", "teach123"));
    ASSERT_EQ(teacher.postBody("/notice/base/publishnoticejsonv2",
                               R"({"title":"Zoo trip","content":"Friday","type":1,"scopes":[{"type":32,"id":601}]})",
                               "application/json"),
              0);
    ASSERT_TRUE(harness.stepUntil([&] { return badge() > 0; }));
}

// A pupil without a class is asked to join one once the friend list has been saved; the prompt is
// counted in the pupil's settings.
TEST_F(DemoHomePage, APupilWithoutAClassIsAskedToJoinOne) {
    installTextTables(R"({"MsgStrings":{"msg_student_emptyclass":"Join your class."}})");
    ASSERT_TRUE(platform.db().run("UPDATE users SET class_id = 0 WHERE login_name = 'pupil03'"));
    vqHomePageScene* page = openHomePage("pupil03", "pupil123");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsNoClassPromptShown());
    stores->ReadFriendList();
    ASSERT_TRUE(harness.stepUntil([&] { return page->IsNoClassPromptShown(); }));
    const std::vector<std::string> shown = dialogs.boxTexts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Join your class."), shown.end());
    EXPECT_EQ(app->GetUserSettings()->getInt("noChildMsgCount", -1), 4);
}

// Another device shows a login QR code; the pupil scans it with the client and confirms on the
// confirmation scene: the platform signs that device in, and the scene closes after the message.
TEST_F(DemoHomePage, APupilConfirmsAnotherDevicesLoginCode) {
    vqJson issued;
    ASSERT_TRUE(issued.parse(
        platform.router().handle({"GET", "/platform/login/reqqrcode", {}, {}, {}, ""}).body.c_str()));
    const std::string code = issued.getChildString("data", "qr_code", "");
    ASSERT_FALSE(code.empty());
    auto deviceAsks = [&] {
        vqJson state;
        state.parse(platform.router()
                        .handle({"GET", "/platform/login/reqqrcode", {{"qr_code", code}}, {}, {}, ""})
                        .body.c_str());
        return state.getInt("result", -1);
    };
    EXPECT_NE(deviceAsks(), 0);

    ASSERT_TRUE(signIn());
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    const int depth = harness.director().getSceneStackCount();
    ASSERT_TRUE(app->RunURIFrom(("vqstudent://qrlogin?qr_code=" + code).c_str(), vqUriOrigin::Scanner));
    ASSERT_EQ(harness.director().getSceneStackCount(), depth + 1);
    harness.step();
    auto* confirm = dynamic_cast<vqQRLoginScene*>(
        static_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserData()));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(TextOf(CLCBase::AsControl(confirm->rootControl), "name"),
              platform.db().selectOne("SELECT name FROM users WHERE login_name = 'pupil01'", {}));

    CLCBase* button = CLCBase::AsControl(confirm->FindControl("bu1"));
    ASSERT_NE(button, nullptr);
    const cocos2d::CCSize size = button->getContentSize();
    harness.tap(button->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_mysetup_qrcode_login_ok"});
    EXPECT_EQ(deviceAsks(), 0) << "the device's code is confirmed";
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_EQ(harness.director().getSceneStackCount(), depth);
}

}  // namespace

// A closed app that the mall shows opens its page once its note is read: the app's introduction and the
// users' ratings from the platform; the pupil rates it, and her rating heads the list the page reloads.
TEST_F(DemoHomePage, AClosedMallAppsNoteLeadsToItsPageWhereThePupilRatesIt) {
    vqMallRegistration mall;
    vqHomePageScene* home = openHomePage("pupil02");
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(tapTile(home, 1093));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    dialogs.press(vqtest::DialogAnswer::Ok);
    auto shownPage = [&] {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<CAppInfoScene*>(static_cast<cocos2d::CCNode*>(scene->getUserData())) : nullptr;
    };
    ASSERT_TRUE(harness.stepUntil([&] { return shownPage() && shownPage()->GetTabView(); }));
    CAppInfoScene* page = shownPage();
    EXPECT_EQ(page->GetInfo()->name, "Blogs");
    EXPECT_EQ(page->GetInfo()->count, 3);
    EXPECT_EQ(page->GetInfo()->AverageStars(), 4);

    tapNode(page->GetTabView()->GetTabBar()->GetItem(CAppInfoScene::kCommentTab));
    auto* ratings = dynamic_cast<CAppCommentListView*>(page->GetTabView()->GetShownList());
    ASSERT_NE(ratings, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return ratings->GetShownTotal() == 3; }));

    static_cast<CLCBase*>(ratings->GetNodeAt(1))->event.Fire(CLCBase::kEventNotify, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return ratings->GetScoreBox() != nullptr; }));
    CEditScoreBox* box = ratings->GetScoreBox();
    EXPECT_EQ(box->score, 0) << "no rating of her own yet";
    box->score = 4;
    box->scoreEdit->SetText("Easy to use");
    box->event.Fire(CPopNode::kButtonEvent, reinterpret_cast<void*>(intptr_t{CPopNode::kButtonOk}), box);
    ASSERT_TRUE(
        harness.stepUntil([&] { return ratings->GetScoreBox() == nullptr && ratings->GetShownTotal() == 4; }));
    auto* newest = dynamic_cast<CLCText*>(ratings->GetAssessmentNodes().at(1));
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->GetDisplayText(), "Easy to use");
    EXPECT_EQ(platform.db().selectOne("SELECT score FROM app_assessments WHERE app_id = 1093 AND user_id = 2002",
                                      {}),
              "8");
}
