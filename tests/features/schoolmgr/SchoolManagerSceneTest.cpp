/*
 * Opens the school management home under different rights, schools and banners, and checks its
 * menu, the pages and addresses it leads to and the requests it sends. The fixture supplies the
 * session data, a loopback server and a shell that records addresses; results are read from
 * widgets, scenes, recorded requests and message boxes. The usual order is to fill data, call
 * signInAs(), then openAndLoad(), and act through tapEntry(). One school object is shared by all
 * cases of a test, so a case that depends on its centre relation sets that first.
 */
#include "app/public/CAppInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqBannerInfo.h"
#include "app/public/vqOrganizationServices.h"
#include "app/public/vqSchoolMgrContext.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/classmgr/vqClassMgrScreens.h"
#include "features/schoolmgr/centre/vqCentralSchoolMngScene.h"
#include "features/schoolmgr/centre/vqSchoolLowLevelShowScene.h"
#include "features/schoolmgr/exit/vqExitShoolMngScene.h"
#include "features/schoolmgr/home/vqSchoolManagerScene.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "features/schoolmgr/rights/vqSchoolMgrRights.h"
#include "features/schoolmgr/teachers/vqSchoolTeacherMngScene.h"
#include "runtime/CURI.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using vqtest::CannedReply;
using vqtest::jsonReply;

constexpr int kSchool = 501;
constexpr const char* kInfoPath = "/platform/school/getschoolinfo";
constexpr const char* kChannelPath = "/edunews/getChannelIdBySchId.ashx";
constexpr const char* kBoardPath = "/classshow/api/queryclassdeviceownstatus";
// The expected boxes quote these texts, so the two must change together. "%s: not here" is filled
// with a page's caption, which gives "Roles: not here".
constexpr const char* kTexts = R"({
 "RscStrings": {"choolMgr_no_permission": "No right", "schoolMgr_No_kaitongFc": "No channel",
   "schoolMgr_live": "Live", "schoolMgr_import": "Import", "schoolMgr_banner": "Banner"},
 "MsgStrings": {"class_mgr_divavu_not_support": "No board", "msg_feature_not_in_version": "%s: not here",
   "organization_mgr_role": "Roles"}})";

// The session as the home reads it: the school, the powers by app, the exact app entries and the banners.
class HomeSessionData : public vqtest::FakeSessionData {
public:
    bool HasAppEntry(int appId) override { return appEntries.count(appId) > 0; }
    bool HasAppPower(int appId, int areaId, int schoolId) override {
        // The whole triple must match: a power stored as {1130, -1, 501} does not answer for
        // another area or school.
        return appPowers.count({appId, areaId, schoolId}) > 0;
    }
    // Points at the member itself, so a test can replace the items between cases without
    // registering the service again.
    const vqBannerInfo::vqBannerGroupInfo* GetMainBannerGroup() override { return &banners; }

    std::set<int> appEntries;
    std::set<std::tuple<int, int, int>> appPowers;
    vqBannerInfo::vqBannerGroupInfo banners;
};

// Builds the home on one loopback server, with rights, school and banners that a test can change
// between two openings.
class SchoolManagerHome : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("POST", kInfoPath,
                  jsonReply(R"({"result":0,"data":{"school_info":{"zone_id":501,"name":"Quillan Demo School"}}})"));
        school = new CSchoolInfo(nullptr);
        // The school id and the three area numbers reappear in the banner items below; an item has
        // to match them to be shown, so they must be changed together.
        school->m_nZoneId = kSchool;
        school->m_nProvince = 44;
        school->m_nCity = 4401;
        school->m_nCounty = 440106;
        school->m_strZoneName = "Quillan Demo School";
        data.school = school;
        data.schoolZoneId = kSchool;
    }
    // The fixture owns the reference from new. It is given back after TearDown(), because
    // data.school may point to the object until then.
    ~SchoolManagerHome() override { school->release(); }

    void signInAs(const vqtest::SessionUser& user) {
        // The app is started once per test; later calls only change the user, so a table of users
        // can run through one app.
        if (!started) {
            startSignedIn(app, server, user, kTexts);
            started = true;
        } else {
            signIn(app, user);
        }
    }
    bool started = false;
    // Returns after a single frame without waiting for the school info, so it also suits users for
    // whom none is requested.
    vqSchoolManagerScene* open() {
        vqSchoolManagerScene* home = vqSchoolManagerScene::create();
        EXPECT_NE(nullptr, home);
        if (!home)
            return nullptr;
        harness.director().pushScene(CEasyScene::SceneHolding(home));
        harness.step();
        return home;
    }
    // The title becoming visible is taken as the sign that the school info has arrived. Reaching
    // the deadline records a failure but still returns the home; null means that it could not be
    // created.
    vqSchoolManagerScene* openAndLoad() {
        vqSchoolManagerScene* home = open();
        if (home) {
            // Frames that pass no time: the banner's fade, once its reply is in, waits for the test's clock.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!home->GetTitleLabel()->isVisible() && std::chrono::steady_clock::now() < deadline)
                harness.step(0);
            EXPECT_TRUE(home->GetTitleLabel()->isVisible());
        }
        return home;
    }
    // An entry that cannot be found counts as not shown, just like one that is present but
    // invisible.
    bool shown(vqSchoolManagerScene* home, const char* name) {
        CLCBase* entry = entryOf(home, name);
        return entry && entry->isVisible();
    }
    static CLCBase* entryOf(vqSchoolManagerScene* home, const char* name) {
        return dynamic_cast<CLCBase*>(vqtest::FindNamed(home->GetList(), name));
    }
    // Whether the named section is among the list's rows.
    static bool listed(vqSchoolManagerScene* home, const char* name) {
        CListView* list = home->GetList()->listView;
        // Only the rows' own names are compared, not what the rows contain. A cell that is no
        // CLCBase is passed over.
        for (int i = 0; i < home->GetList()->GetCellCount(); ++i) {
            auto* row = dynamic_cast<CLCBase*>(list->GetNodeAt(i));
            if (row && row->name == name)
                return true;
        }
        return false;
    }
    void tapEntry(vqSchoolManagerScene* home, int tag) {
        // The handler is called directly, with the tag carried in the pointer argument, so no
        // widget has to be on screen and even tags without an entry, such as 16 or -1, can be
        // sent.
        home->onMenuEvent(vqEvents::kClicked, nullptr, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(tag)));
        harness.step();
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    HomeSessionData data;
    // Members are built in this order and destroyed in reverse, so each service exists for the
    // whole life of the registration that refers to it.
    vqtest::ScopedService<vqSessionDataServices> dataRegistered{data};
    // This is the feature's own rights class, not a fake; the tests influence it through the
    // session data.
    vqSchoolMgrRights rights;
    vqtest::ScopedService<vqSchoolMgrRightsServices> rightsRegistered{rights};
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    CSchoolInfo* school = nullptr;
};

TEST_F(SchoolManagerHome, UsersWithoutARightAreToldAndOkClosesTheHome) {
    // Pupils and parents are refused, but a pupil with the power {1130, -1, 501} gets in. A
    // teacher gets in without any power, though not without a school.
    struct Case {
        const char* what;
        vqtest::SessionUser user;
        bool powered;
        bool hasSchool;
        bool refused;
    } cases[] = {
        {"a pupil", vqtest::SessionUser::pupil(2001), false, true, true},
        {"a parent", vqtest::SessionUser::parent(3001), false, true, true},
        {"a pupil holding the app's power", vqtest::SessionUser::pupil(2002), true, true, false},
        {"a teacher without a school", vqtest::SessionUser::teacher(1010), false, false, true},
        {"a teacher without any power", vqtest::SessionUser::teacher(1003), false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.school = c.hasSchool ? school : nullptr;
        data.appPowers.clear();
        if (c.powered)
            data.appPowers.insert({1130, -1, kSchool});
        signInAs(c.user);
        // The server's record runs on through the cases, so each compares with its own starting
        // count: one more request for an admitted user, none for a refused one.
        const size_t before = server.requestsTo(kInfoPath).size();
        dialogs.boxes.clear();
        // An empty scene lies beneath the home, so that OK has something to return to in which
        // "ListView_24" cannot be found.
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        vqSchoolManagerScene* home = open();
        ASSERT_NE(nullptr, home);
        harness.steps(3);
        // The complete list of boxes is compared, so a refused case also fails if a second box
        // appears.
        EXPECT_EQ(c.refused, dialogs.boxTexts() == std::vector<std::string>{"No right"});
        if (!c.refused) {
            EXPECT_TRUE(harness.stepUntil([&] { return server.requestsTo(kInfoPath).size() == before + 1; }));
        } else {
            EXPECT_EQ(before, server.requestsTo(kInfoPath).size());
        }
        if (c.refused) {
            dialogs.press(vqtest::DialogAnswer::Ok);
            harness.step();
            EXPECT_EQ(nullptr, vqtest::FindNamed(harness.director().getRunningScene(), "ListView_24"));
        }
    }
}

TEST_F(SchoolManagerHome, TheMenuFollowsTheRights) {
    using Prepare = std::function<void(HomeSessionData&)>;
    struct Case {
        const char* what;
        // Runs after entries, powers and centre relation have been cleared, so a case states only
        // what its user has.
        Prepare prepare;
        // The list is exact: of the eleven names checked below, each one not given here must be
        // visible.
        std::vector<std::string> hidden;
        bool statisticsListed;
    } cases[] = {
        {"a full administrator", [](HomeSessionData& d) { d.appEntries = {11}; }, {}, true},
        {"an app administrator without the banner app",
         [](HomeSessionData& d) {
             d.appPowers = {{1130, -1, kSchool}};
             d.powers[1130] = {};
         },
         {"Panel_26", "Panel_25_2", "Panel_25_1"}, true},
        {"an app administrator with the banner app",
         [](HomeSessionData& d) {
             d.appPowers = {{1130, -1, kSchool}};
             d.powers[1130] = {};
             // This is the only difference from the case before, and it brings "Panel_25_1" back.
             d.powers[1144] = {};
         },
         {"Panel_26", "Panel_25_2"}, true},
        {"a teacher without any power at a school of no centre relation", [](HomeSessionData&) {},
         {"Panel_26", "Panel_25_2", "Panel_25_1", "qunz", "tongji"}, false},
    };
    signInAs(vqtest::SessionUser::teacher(1002));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.appEntries.clear();
        data.appPowers.clear();
        data.powers.clear();
        school->m_nCenter = 0;
        c.prepare(data);
        vqSchoolManagerScene* home = openAndLoad();
        ASSERT_NE(nullptr, home);
        std::vector<std::string> hidden;
        for (const char* name : {"Panel_25_0", "Panel_25_0_1", "qunz", "fengcai", "zhibo", "Panel_25_0_1_2",
                                 "Panel_25_1", "tongji", "Panel_26", "Panel_25_2", "divavu"}) {
            if (!shown(home, name))
                hidden.push_back(name);
        }
        std::vector<std::string> expected = c.hidden;
        // Both lists are sorted because the names are collected in the order of the loop, while
        // the table lists them in another.
        std::sort(expected.begin(), expected.end());
        std::sort(hidden.begin(), hidden.end());
        EXPECT_EQ(expected, hidden);
        EXPECT_EQ(shown(home, "qunz"), home->GetImportEntry()->isVisible());
        EXPECT_EQ(school->m_nCenter, home->GetCentreFlags());
        CLCBase* groups = entryOf(home, "qunz");
        // The import entry is measured with the width of "qunz"; its position plus that width must
        // not go past the parent of "qunz".
        EXPECT_LE(home->GetImportEntry()->getPositionX() + groups->getContentSize().width,
                  groups->getParent()->getContentSize().width)
            << "the import entry lies within its section";
        EXPECT_EQ(c.statisticsListed, listed(home, "Panel_55"));
        EXPECT_TRUE(listed(home, "Panel_64"));
        EXPECT_EQ("Quillan Demo School", home->GetTitleLabel()->text);
        // The home is taken off so that the next case creates a new one from its own rights.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(SchoolManagerHome, TheSchoolsBannerFadesInAndOthersAreNeverShown) {
    struct Case {
        const char* what;
        std::vector<vqBannerItem> items;
        // Tested only for being empty, which means that no item fits and the placeholder stays
        // opaque.
        std::string picture;
        // Empty when no item fits, but also when the chosen item's link consists of blanks: in the
        // second case "\t\n" gives an empty link although the picture is shown.
        std::string link;
    } cases[] = {
        {"the school's banner after an area's",
         {{44, 4401, 440106, 0, 0, 0, 0, "https://area.example", "area.png"},
          {44, 4401, 440106, kSchool, 0, 0, 0, "https://school.example/a", "school.png"}},
         "school.png", "https://school.example/a"},
        {"a banner of type 1 is skipped",
         {{44, 4401, 440106, kSchool, 0, 1, 0, "https://one.example", "one.png"},
          {44, 4401, 440106, kSchool, 0, 0, 0, "\t\n", "zero.png"}},
         "zero.png", ""},
        {"another school's banner", {{44, 4401, 440106, 502, 0, 0, 0, "https://other.example", "other.png"}}, "",
         ""},
    };
    data.appEntries = {11};
    signInAs(vqtest::SessionUser::teacher(1002));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.banners.items = c.items;
        vqSchoolManagerScene* home = openAndLoad();
        ASSERT_NE(nullptr, home);
        EXPECT_EQ(c.link, home->GetBannerLink());
        if (c.picture.empty()) {
            EXPECT_EQ(255, home->GetBannerPlaceholder()->getOpacity());
        } else {
            // 155 steps of 0.0129 s bring the picture from 100 to full opacity.
            EXPECT_LE(home->GetBannerImage()->getOpacity(), 110);
            // At one unit of opacity per step, 100 of the 155 steps reach about 200, safely
            // between the two bounds. The 100 single steps that follow go past the end, so 255 is
            // then exact.
            harness.steps(100, 0.0129f);
            EXPECT_LT(home->GetBannerImage()->getOpacity(), 255);
            EXPECT_GT(home->GetBannerImage()->getOpacity(), 100);
            int lowest = 255;
            for (int frame = 0; frame < 100; ++frame) {
                harness.steps(1, 0.0129f);
                // Sampled on each frame because a dip in the middle of the fade would not show in
                // the values at its ends.
                lowest = std::min<int>(lowest, home->GetBannerImage()->getOpacity());
            }
            EXPECT_GE(lowest, 100) << "the picture only grows clearer";
            EXPECT_EQ(255, home->GetBannerImage()->getOpacity());
            EXPECT_EQ(0, home->GetBannerPlaceholder()->getOpacity());
        }
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(SchoolManagerHome, TheExitButtonOpensTheLeavingPageForTheUser) {
    data.appEntries = {11};
    signInAs(vqtest::SessionUser::teacher(1002));
    vqSchoolManagerScene* home = openAndLoad();
    ASSERT_NE(nullptr, home);
    click(dynamic_cast<CLCBase*>(named("tui")));
    harness.step();
    // The page is the user object of its scene; the cast gives null if a different page, or none,
    // was opened.
    auto* page = dynamic_cast<vqExitShoolMngScene*>(
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(named("Button_48_0")->isVisible()) << "the user's own leaving";
}

TEST_F(SchoolManagerHome, ABannerTapOpensOnlyWebAndOwnAddresses) {
    struct Case {
        // The table writes "\x01" "a" as two literals because a hex escape swallows each hex digit
        // after it: "\x01a" would be the single character 0x1a, not 0x01 followed by a letter.
        std::string link;
        bool opened;
    } cases[] = {
        {"https://school.example/a", true},
        {"http://school.example/a", true},
        {"www.school.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://school.example/\x01" "a", false},
        {"", false},
    };
    data.appEntries = {11};
    signInAs(vqtest::SessionUser::teacher(1002));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const std::string link = c.link;
        data.banners.items = {{44, 4401, 440106, kSchool, 0, 0, 0, link, "school.png"}};
        shell.uris.clear();
        vqSchoolManagerScene* home = openAndLoad();
        ASSERT_NE(nullptr, home);
        tap(home->GetBannerImage());
        EXPECT_EQ(c.opened ? std::vector<std::string>{link} : std::vector<std::string>{}, shell.uris);
        // The last origin belongs to this tap only if the tap opened something; on an empty list,
        // back() would be undefined.
        if (c.opened) {
            EXPECT_EQ(vqUriOrigin::Banner, shell.uriOrigins.back());
        }
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(SchoolManagerHome, TheNewsChannelLookUpOpensTheChannelOrTellsThereIsNone) {
    struct Case {
        // Only a plain number is taken as a channel: 1 means that there is none, "57" in quotes is
        // refused, and 99999999999 is beyond the 2147483647 of a 32-bit int. A result other than 0
        // opens nothing and shows no box either.
        std::string body;
        std::vector<std::string> uris;
        std::vector<std::string> boxes;
    } cases[] = {
        {R"({"result":0,"data":57})", {"vqshell://campusinfo2?channelid=57"}, {}},
        {R"({"result":0,"data":1})", {}, {"No channel"}},
        {R"({"result":0,"data":"57"})", {}, {"No channel"}},
        {R"({"result":0,"data":99999999999})", {}, {"No channel"}},
        {R"({"result":3,"data":57})", {}, {}},
    };
    data.appEntries = {11};
    signInAs(vqtest::SessionUser::teacher(1002));
    vqSchoolManagerScene* home = openAndLoad();
    ASSERT_NE(nullptr, home);
    size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        shell.uris.clear();
        dialogs.boxes.clear();
        // The same home serves all cases, so each tap also shows that the finished look-up before
        // it lets a new one start.
        server.on("POST", kChannelPath, jsonReply(c.body));
        tapEntry(home, vqSchoolManagerScene::kNewsChannel);
        ++asked;
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kChannelPath).size() == asked; }));
        // The server has recorded the request before the client has dealt with the reply, so the
        // end of the waiting display is awaited as well.
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.step();
        EXPECT_EQ(asked, server.requestsTo(kChannelPath).size());
        EXPECT_EQ("schid=501", server.requestsTo(kChannelPath).back().query);
        EXPECT_EQ(c.uris, shell.uris);
        EXPECT_EQ(c.boxes, dialogs.boxTexts());
    }
}

TEST_F(SchoolManagerHome, TapsWhileALookUpIsOnItsWaySendNothingMore) {
    CannedReply held = jsonReply(R"({"result":0,"data":57})");
    // Holding the reply keeps the first look-up open during the later taps; otherwise it could
    // finish in between, and a second request would be in order.
    held.holdUntilReleased = true;
    server.on("POST", kChannelPath, held);
    data.appEntries = {11};
    signInAs(vqtest::SessionUser::teacher(1002));
    vqSchoolManagerScene* home = openAndLoad();
    ASSERT_NE(nullptr, home);
    tapEntry(home, vqSchoolManagerScene::kNewsChannel);
    // The first request must have arrived before the next taps, so that they certainly fall within
    // the look-up.
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kChannelPath).size() == 1; }));
    tapEntry(home, vqSchoolManagerScene::kNewsChannel);
    tapEntry(home, vqSchoolManagerScene::kNewsChannel);
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !shell.uris.empty(); }));
    // A few more frames give a surplus request or a second opening the chance to show up before
    // the counts are checked.
    harness.steps(3);
    EXPECT_EQ(1u, server.requestsTo(kChannelPath).size());
    EXPECT_EQ(std::vector<std::string>{"vqshell://campusinfo2?channelid=57"}, shell.uris);
}

TEST_F(SchoolManagerHome, TheClassBoardCheckOpensTheBoardAppOrTellsItIsNotThere) {
    struct Case {
        // The status counts as well as the body: 500 is a failure even with "result":0. With 200,
        // {"code":0} opens the app, while a result of 5 or text that is not JSON brings the box.
        int status;
        std::string body;
        std::vector<std::string> uris;
        std::vector<std::string> boxes;
    } cases[] = {
        {200, R"({"code":0})", {"vqshell://vqapp?appid=1234"}, {}},
        {200, R"({"result":5})", {}, {"No board"}},
        {200, "no json", {}, {"No board"}},
        {500, R"({"result":0})", {}, {"No board"}},
    };
    vqtest::FakeHttpServer board;
    data.appEntries = {11};
    signInAs(vqtest::SessionUser::teacher(1002));
    // The address of the board service comes from this setting; a server of its own keeps its
    // request count apart from the school's.
    vqApp::GetShareSettings()->setChildString("setting", "ClassBoardApi", board.baseUrl().c_str());
    vqSchoolManagerScene* home = openAndLoad();
    ASSERT_NE(nullptr, home);
    size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        shell.uris.clear();
        dialogs.boxes.clear();
        board.on("POST", kBoardPath, jsonReply(c.body, c.status));
        tapEntry(home, vqSchoolManagerScene::kClassBoard);
        ASSERT_TRUE(board.waitForRequests(++asked));
        // Success leaves an address and failure leaves a box, so whichever comes first ends the
        // wait.
        ASSERT_TRUE(harness.stepUntil([&] { return !shell.uris.empty() || !dialogs.boxes.empty(); }));
        EXPECT_EQ(R"({"schoolid":501,"classid":0})", board.requestsTo(kBoardPath).back().body);
        EXPECT_EQ(c.uris, shell.uris);
        EXPECT_EQ(c.boxes, dialogs.boxTexts());
        EXPECT_EQ(0, vqClassMgrWaiting::Count());
    }
}

TEST_F(SchoolManagerHome, PagesNotInThisClientAreToldByTheirCaption) {
    data.appEntries = {11};
    signInAs(vqtest::SessionUser::teacher(1002));
    vqSchoolManagerScene* home = openAndLoad();
    ASSERT_NE(nullptr, home);
    // No organisation service is registered in this test, so the entry has no page to open and its
    // caption is told instead.
    tapEntry(home, vqSchoolManagerScene::kRoleAuthorisation);
    tapEntry(home, vqSchoolManagerScene::kBannerPicture);
    EXPECT_EQ((std::vector<std::string>{"Roles: not here", "Banner: not here"}), dialogs.boxTexts());
    // The index is set only when a page opens, so two entries that merely show a box leave it at
    // -1.
    EXPECT_EQ(-1, home->GetLastPageIndex());
    tapEntry(home, 16);
    tapEntry(home, -1);
    EXPECT_EQ(2u, dialogs.boxTexts().size()) << "tags outside the menu do nothing";
}

TEST_F(SchoolManagerHome, TheTeachersEntryOpensTheSchoolsTeacherList) {
    server.on("POST", "/platform/school/getteacherlist", jsonReply(R"({"result":0,"data":{"teachers":[]}})"));
    data.appEntries = {11};
    signInAs(vqtest::SessionUser::teacher(1002));
    vqSchoolManagerScene* home = openAndLoad();
    ASSERT_NE(nullptr, home);
    tapEntry(home, vqSchoolManagerScene::kTeachers);
    harness.step();
    auto* list = dynamic_cast<vqSchoolTeacherMngScene*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(vqSchoolManagerScene::kTeachers, home->GetLastPageIndex());
    EXPECT_TRUE(dialogs.boxTexts().empty());
    // The list asks for its teachers after it has opened; without this wait the record read below
    // could still be empty.
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetTeacherInfo()->teachersLoaded(); }));
    EXPECT_EQ("501", server.requestsTo("/platform/school/getteacherlist").back().formValue("zone_id"));
}

TEST_F(SchoolManagerHome, TheTypeOfTheAddressOpensAPageOnlyForThoseAllowed) {
    struct Case {
        // A type that is missing, empty, not a number, negative or too large leads to the home.
        // The parameter's name is matched regardless of case, as TYPE=13 shows.
        const char* uri;
        bool fullAdministrator;
        // True where the address ends at the home. Types 13 and 9 do so without the full
        // administrator's entry, while type 2 opens its page either way.
        bool home;
    } cases[] = {
        {"vqstudent://vqapp?appid=1130", true, true},
        {"vqstudent://vqapp?appid=1130&type=", true, true},
        {"vqstudent://vqapp?appid=1130&type=abc", true, true},
        {"vqstudent://vqapp?appid=1130&type=-13", true, true},
        {"vqstudent://vqapp?appid=1130&type=99999999999999", true, true},
        {"vqstudent://vqapp?appid=1130&type=13", true, false},
        {"vqstudent://vqapp?appid=1130&TYPE=13", true, false},
        {"vqstudent://vqapp?appid=1130&type=13", false, true},
        {"vqstudent://vqapp?appid=1130&type=2", true, false},
        {"vqstudent://vqapp?appid=1130&type=2", false, false},  // the list itself decides what may be done
        {"vqstudent://vqapp?appid=1130&type=9", true, false},
        {"vqstudent://vqapp?appid=1130&type=9", false, true},
    };
    // The school's sign-in statistics as class management would give them.
    class Statistics : public vqClassMgrScreens {
    public:
        // An empty scene is enough: it has no user object, so the cast below gives null and tells
        // it from the home.
        cocos2d::CCScene* CreateTeacherSignInStatisticsScene() override { return cocos2d::CCScene::create(); }
    } statistics;
    vqtest::ScopedService<vqClassMgrScreens> statisticsRegistered{statistics};
    // The organisation home of type 13 as the organisation feature would give it.
    class Organisation : public vqOrganizationServices {
    public:
        cocos2d::CCScene* CreateOrganizationHomeScene(int) override { return cocos2d::CCScene::create(); }
    } organisation;
    vqtest::ScopedService<vqOrganizationServices> organisationRegistered{organisation};
    signInAs(vqtest::SessionUser::teacher(1002));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        data.appEntries.clear();
        if (c.fullAdministrator)
            data.appEntries.insert(11);
        CURI uri(c.uri);
        // The scene is only built and not pushed, so no case leaves anything on the director's
        // stack.
        cocos2d::CCScene* scene = vqSchoolManagerScene::scene(&uri);
        ASSERT_NE(nullptr, scene);
        EXPECT_EQ(c.home, dynamic_cast<vqSchoolManagerScene*>(scene->getUserObject()) != nullptr);
    }
}

TEST_F(SchoolManagerHome, TheCentreTypeOpensThePageOfTheSchoolsRelation) {
    enum Opens { kManagement, kBranches, kCentre };
    struct Case {
        // The school's relation picks the page: 0 the management page, 1 the branches with the
        // school's id 501, and 2 the centre with an id of 0.
        int center;
        Opens opens;
    } cases[] = {{0, kManagement}, {1, kBranches}, {2, kCentre}};
    signInAs(vqtest::SessionUser::teacher(1002));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.center);
        school->m_nCenter = c.center;
        CURI uri("vqstudent://vqapp?appid=1130&type=5");
        cocos2d::CCScene* scene = vqSchoolManagerScene::scene(&uri);
        ASSERT_NE(nullptr, scene);
        auto* schools = dynamic_cast<vqSchoolLowLevelShowScene*>(scene->getUserObject());
        EXPECT_EQ(c.opens == kManagement, dynamic_cast<vqCentralSchoolMngScene*>(scene->getUserObject()) != nullptr);
        // Fatal on a mismatch, because the checks below are skipped when the pointer is null and a
        // wrong page would otherwise get past them.
        ASSERT_EQ(c.opens != kManagement, schools != nullptr);
        if (schools) {
            EXPECT_EQ(c.opens == kBranches ? vqSchoolLowLevelShowScene::kBranchesOfCentre
                                           : vqSchoolLowLevelShowScene::kCentreOfBranch,
                      schools->Mode());
            EXPECT_EQ(c.opens == kBranches ? 501 : 0, schools->SchoolId());
        }
    }
}

TEST_F(SchoolManagerHome, TheRoleAuthorisationEntryOpensTheOrganisationsRoleScreen) {
    class Organisation : public vqOrganizationServices {
    public:
        cocos2d::CCScene* CreateRoleAuthorisationScene() override {
            // The count shows that the screen came from this service and was asked for exactly
            // once.
            ++made;
            return cocos2d::CCScene::create();
        }
        int made = 0;
    } organisation;
    vqtest::ScopedService<vqOrganizationServices> organisationRegistered{organisation};
    data.appEntries = {11};
    signInAs(vqtest::SessionUser::teacher(1002));
    vqSchoolManagerScene* home = openAndLoad();
    ASSERT_NE(nullptr, home);
    tapEntry(home, vqSchoolManagerScene::kRoleAuthorisation);
    EXPECT_EQ(1, organisation.made);
    EXPECT_EQ(vqSchoolManagerScene::kRoleAuthorisation, home->GetLastPageIndex());
}

TEST_F(SchoolManagerHome, ReturningFromAPageThatCannotChangeTheCentreAsksNothing) {
    class Organisation : public vqOrganizationServices {
    public:
        cocos2d::CCScene* CreateOrganizationHomeScene(int) override { return cocos2d::CCScene::create(); }
    } organisation;
    vqtest::ScopedService<vqOrganizationServices> organisationRegistered{organisation};
    data.appEntries = {11};
    signInAs(vqtest::SessionUser::teacher(1002));
    vqSchoolManagerScene* home = openAndLoad();
    ASSERT_NE(nullptr, home);
    // Taken after loading, so the request that filled the home is already included and any further
    // one would show.
    const size_t asked = server.requestsTo(kInfoPath).size();
    // The flag is then raised by hand while the organisation page is on top. On return it is
    // cleared, but for this page it does not cause the school info to be fetched again.
    tapEntry(home, vqSchoolManagerScene::kOrganisation);
    EXPECT_EQ(vqSchoolManagerScene::kOrganisation, home->GetLastPageIndex());
    *home->PageChangedFlag() = true;
    harness.director().popScene();
    harness.steps(3);
    EXPECT_EQ(asked, server.requestsTo(kInfoPath).size());
    EXPECT_FALSE(*home->PageChangedFlag()) << "the flag is cleared";
}

TEST_F(SchoolManagerHome, LiveLessonsOpenTheDesignTheAppListNames) {
    struct Case {
        // 0 stands for an app that is missing from the shell's list. Versions below 100 open the
        // legacy scene, so 99 and 100 mark the two sides of the boundary.
        int version;
        std::string entry;
    } cases[] = {{0, "CreateLegacyLiveScene"}, {99, "CreateLegacyLiveScene"}, {100, "vqLiveVideoV2::CreateLiveScene"}};
    std::vector<vqAppEntry> opened;
    // The callback writes to opened by reference; declared earlier, that list outlives the
    // registration.
    vqAppEntryRegistration live(1068, [&](const vqAppEntry& entry) {
        opened.push_back(entry);
        return cocos2d::CCScene::create();
    });
    data.appEntries = {11};
    signInAs(vqtest::SessionUser::teacher(1002));
    vqSchoolManagerScene* home = openAndLoad();
    ASSERT_NE(nullptr, home);
    CAppInfo* record = CAppInfo::create();
    // An object from create() is autoreleased and could vanish at the end of a frame, but the
    // record is needed through all cases.
    record->retain();
    for (const Case& c : cases) {
        record->m_nVersion = c.version;
        if (c.version)
            shell.apps[1068] = record;
        else
            shell.apps.erase(1068);
        tapEntry(home, vqSchoolManagerScene::kLiveLessons);
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(c.entry, opened.back().entry) << c.version;
        EXPECT_EQ(std::vector<int>{1}, opened.back().numbers);
        EXPECT_EQ(vqSchoolManagerScene::kLiveLessons, home->GetLastPageIndex());
        harness.director().popScene();
        harness.step();
    }
    // The list is emptied before the reference is given back, so that no entry is left with a
    // record that may be gone.
    shell.apps.clear();
    record->release();
}

TEST_F(SchoolManagerHome, TheImportEntryOpensTheWebAdministrationOfTheSetting) {
    struct Case {
        // An empty setting falls back to the built-in host. A bare host gets https and its
        // trailing slash is not doubled, while an explicit http is kept. The token marker goes to
        // the shell as written, not filled in.
        std::string setting;
        std::string uri;
    } cases[] = {
        {"", "https://www.quillan.invalid/admin/#/?sc1=%token%"},
        {"admin.example/", "https://admin.example/admin/#/?sc1=%token%"},
        {"http://admin.example", "http://admin.example/admin/#/?sc1=%token%"},
    };
    data.appEntries = {11};
    signInAs(vqtest::SessionUser::teacher(1002));
    vqSchoolManagerScene* home = openAndLoad();
    ASSERT_NE(nullptr, home);
    for (const Case& c : cases) {
        // Changed while the home is already open, so the test passes only if the setting is read
        // at the tap and not when the screen is built.
        vqApp::GetShareSettings()->setChildString("setting", "SchoolAdminPage", c.setting.c_str());
        shell.uris.clear();
        tapEntry(home, vqSchoolManagerScene::kWebAdministration);
        EXPECT_EQ(std::vector<std::string>{c.uri}, shell.uris) << c.setting;
    }
}

}  // namespace
