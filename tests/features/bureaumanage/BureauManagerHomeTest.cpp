/*
 * Opens the bureau's home, by itself or through an entry URI, and checks which page comes up,
 * which menu rows it lists, how its banner is chosen and where its rows and icons lead. Role,
 * level, powers and areas are put into the fake session before the home is made, since they decide
 * what it shows. Recorders take the place of the shell, the app entries and the banner editor, so
 * a test reads the link or entry that was asked for. Looped cases that show a home close it before
 * the next one.
 */
#include "app/public/CAppInfo.h"
#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqBannerInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/home/vqBureauManagerScene.h"
#include "features/bureaumanage/staff/vqBureauTeacherMngScene.h"
#include "features/schoolmgr/public/vqCustomGroupMngScene.h"
#include "runtime/CURI.h"
#include "testing/RecordingAppEntries.h"
#include "testing/RecordingShell.h"
#include "tests/features/bureaumanage/BureauTestSupport.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using bureautest::kBureau;
using vqtest::jsonReply;

constexpr const char* kChannelPath = "/edunews/getUserChannelRelation.ashx";
constexpr const char* kTexts = R"({
 "RscStrings": {"bureaMgr_no_permission": "Bureau staff only", "schoolMgr_live": "Live",
   "bureaMgr_title": "Bureau"},
 "MsgStrings": {"msg_feature_not_in_version": "%s: not here"}})";

// The settings' banner editor: a page of its own while offered.
class RecordingBannerEditor : public vqMySetupServices {
public:
    cocos2d::CCScene* CreateBannerEditorScene() override {
        // The call is counted before the offer is looked at, so refused calls count too. A refusal
        // returns null and leaves last as it was, so a test that compares last over several cases
        // has to reset it.
        ++made;
        if (!offered)
            return nullptr;
        last = cocos2d::CCScene::create();
        return last;
    }
    int made = 0;
    bool offered = true;
    // The scene is not retained here, so it lives as long as something else holds it; use this
    // pointer for comparing while the scene is running.
    cocos2d::CCScene* last = nullptr;
};

class BureauHome : public bureautest::BureauFixture {
protected:
    // No user is signed in here, because role and level are what many of the tests vary; a test
    // signs in before it makes a home.
    void SetUp() override {
        province = session.addArea(440000, 1, "Guangdong");
        city = session.addArea(440100, 2, "Guangzhou", province);
        county = session.addArea(kBureau, 3, "Tianhe", city);
    }
    // The user holds app 1138 over the area, which becomes the managed area.
    void manage(CAreaInfo* area) { session.powers[1138] = {{area->m_nId}, {}}; }

    vqBureauManagerScene* open() {
        vqBureauManagerScene* home = vqBureauManagerScene::create();
        // A non-fatal check, as the function returns a value; callers assert on the result.
        EXPECT_NE(nullptr, home);
        if (!home)
            return nullptr;
        // The scene holds the home, so the returned pointer must not be used after closeAll. The
        // step makes the home enter, which is when a user without access is told.
        harness.director().pushScene(CEasyScene::SceneHolding(home));
        harness.step();
        return home;
    }
    template <class T>
    T* running() {
        return dynamic_cast<T*>(harness.director().getRunningScene()->getUserObject());
    }
    // An empty scene takes over and the step completes the change, so the next case does not start
    // on top of the last one's home.
    void closeAll() {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }

    CAreaInfo* province = nullptr;
    CAreaInfo* city = nullptr;
    CAreaInfo* county = nullptr;
    // The recorder has to be declared before its registration: members are destroyed in reverse
    // order, so the registration ends while the shell it refers to still exists.
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
};

// The staff list needs role 4, a bureau and a type of exactly 4. The parameter's name may be in
// capitals, but its value must be the whole number: -4, 12, 4x and a number too large for an int
// all lead to the home and not to an error.
TEST_F(BureauHome, TheEntryTypeOpensTheStaffListAndEverythingElseTheHome) {
    struct Case {
        const char* uri;
        int role;
        int bureau;
        bool staffList;
    } const cases[] = {
        {"vqshell://vqapp?appid=1138&type=4", 4, kBureau, true},
        {"vqshell://vqapp?appid=1138&TYPE=4", 4, kBureau, true},
        {"vqshell://vqapp?appid=1138&type=4", 3, kBureau, false},
        {"vqshell://vqapp?appid=1138&type=4", 4, 0, false},
        {"vqshell://vqapp?appid=1138", 4, kBureau, false},
        {"vqshell://vqapp?appid=1138&type=2", 4, kBureau, false},
        {"vqshell://vqapp?appid=1138&type=-4", 4, kBureau, false},
        {"vqshell://vqapp?appid=1138&type=12", 4, kBureau, false},
        {"vqshell://vqapp?appid=1138&type=4x", 4, kBureau, false},
        {"vqshell://vqapp?appid=1138&type=99999999999999999999", 4, kBureau, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        signInBureauUser(c.role, kTexts);
        // For a bureau user this field holds the bureau's id. It is set after the sign-in so that
        // the case's value is the one that stays, with 0 for no bureau.
        sessionUser.schoolId = c.bureau;
        CURI uri(c.uri);
        cocos2d::CCScene* scene = vqBureauManagerScene::scene(&uri);
        ASSERT_NE(nullptr, scene);
        cocos2d::CCObject* page = scene->getUserObject();
        EXPECT_EQ(c.staffList, dynamic_cast<vqBureauTeacherMngScene*>(page) != nullptr);
        EXPECT_EQ(!c.staffList, dynamic_cast<vqBureauManagerScene*>(page) != nullptr);
    }
    // Without a URI there is no type to read, and the home opens even though the user signed in
    // last could see the staff list.
    EXPECT_NE(nullptr, dynamic_cast<vqBureauManagerScene*>(vqBureauManagerScene::scene(nullptr)->getUserObject()));
}

// Type 3 depends on the editor being offered and falls back to the home when it gives no scene.
// Type 11 opens the groups at level 0 without a power and at level 1 for a holder of app 1138;
// level 2 gets the home.
TEST_F(BureauHome, TheBannerAndGroupTypesOpenTheirPagesOnlyForTheUsersTheyAreMeantFor) {
    enum class Page { Home, Editor, Groups };
    struct Case {
        const char* what;
        int type;
        int level;
        bool holdsBureauApp;
        bool editorOffered;
        Page page;
    } const cases[] = {
        {"the banner editor", 3, 1, false, true, Page::Editor},
        {"the banner editor the settings do not offer", 3, 0, false, false, Page::Home},
        {"a full administrator's groups without an app power", 11, 0, false, true, Page::Groups},
        {"the groups of a holder of app 1138", 11, 1, true, true, Page::Groups},
        {"no groups for an app administrator without app 1138", 11, 1, false, true, Page::Home},
        {"no groups for a reader", 11, 2, false, true, Page::Home},
    };
    RecordingBannerEditor editor;
    vqtest::ScopedService<vqMySetupServices> editorRegistered{editor};
    signInBureauUser(4, kTexts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rights.level = c.level;
        session.powers.clear();
        // The power is held without areas: for the groups it is enough to hold the app.
        if (c.holdsBureauApp)
            session.powers[1138] = {};
        editor.offered = c.editorOffered;
        CURI uri(("vqshell://vqapp?appid=1138&type=" + std::to_string(c.type)).c_str());
        cocos2d::CCScene* scene = vqBureauManagerScene::scene(&uri);
        ASSERT_NE(nullptr, scene);
        cocos2d::CCObject* page = scene->getUserObject();
        EXPECT_EQ(c.page == Page::Home, dynamic_cast<vqBureauManagerScene*>(page) != nullptr);
        EXPECT_EQ(c.page == Page::Groups, dynamic_cast<vqCustomGroupMngScene*>(page) != nullptr);
        EXPECT_EQ(c.page == Page::Editor, scene == editor.last && editor.last != nullptr);
        // The pointer is cleared so that a case in which no editor is made cannot be compared with
        // the scene of an earlier one.
        editor.last = nullptr;
    }
}

// The editor may change the banner: the home chooses it again on return, and a banner gone shows the
// layout's picture.
TEST_F(BureauHome, TheBannerRowOpensTheEditorAndTheBannerIsChosenAgainOnReturn) {
    RecordingBannerEditor editor;
    vqtest::ScopedService<vqMySetupServices> editorRegistered{editor};
    signInBureauUser(4, kTexts);
    rights.level = 0;
    manage(county);
    // The banner list is present but empty, so the home starts without a link and a later link can
    // only come from choosing again.
    session.mainBanners.emplace();
    vqBureauManagerScene* home = open();
    ASSERT_NE(nullptr, home);
    EXPECT_EQ("", home->GetBannerLink());
    tap("Panel_1", home);
    harness.step();
    ASSERT_NE(nullptr, editor.last);
    EXPECT_EQ(editor.last, harness.director().getRunningScene());
    // The list changes while the editor covers the home. The first three numbers match the managed
    // county's province, city and county, so the new banner is the one to choose once the pop
    // makes the home enter again.
    session.mainBanners->items = {{440000, 440100, kBureau, 0, 0, 0, 0, "https://new.example", "new.png"}};
    harness.director().popScene();
    harness.step();
    EXPECT_EQ("https://new.example", home->GetBannerLink());
    // 170 ticks of about 0.0129 s are about 2.19 s, a little more than the fade of about 2 s
    // needs.
    harness.steps(170, 0.0129032256f);
    EXPECT_EQ(255, home->GetBannerImage()->getOpacity());
    session.mainBanners->items.clear();
    ASSERT_TRUE(home->openPage(vqBureauManagerScene::kBannerPicture));
    harness.step();
    harness.director().popScene();
    harness.step();
    // No ticks are run for a fade here: losing the banner swaps the picture and the placeholder on
    // return.
    EXPECT_EQ(0, home->GetBannerImage()->getOpacity()) << "the removed banner's picture goes";
    EXPECT_EQ(255, home->GetBannerPlaceholder()->getOpacity());
    editor.offered = false;
    dialogs.boxes.clear();
    // openPage still returns true, because telling the user counts as handling the row; the box
    // and the unchanged running scene show that no page opened.
    ASSERT_TRUE(home->openPage(vqBureauManagerScene::kBannerPicture));
    EXPECT_EQ(1u, dialogs.boxes.size()) << "an editor not offered is not in this version";
    EXPECT_EQ(home, running<vqBureauManagerScene>());
}

TEST_F(BureauHome, AUserWhoIsNoBureauUserIsToldAndOkClosesTheHome) {
    struct Case {
        const char* what;
        int role;
        int bureau;
    } const cases[] = {{"a teacher", 3, kBureau}, {"a bureau user without a bureau", 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        signInBureauUser(c.role, kTexts);
        sessionUser.schoolId = c.bureau;
        closeAll();
        dialogs.boxes.clear();
        // The home is made and shown even for these users; the refusal is a box on top of it.
        ASSERT_NE(nullptr, open());
        EXPECT_EQ(std::vector<std::string>{"Bureau staff only"}, dialogs.boxTexts());
        // The home closes on the answer, and the step is needed before the director's running
        // scene can show it.
        dialogs.press(vqtest::DialogAnswer::Ok);
        harness.step();
        EXPECT_EQ(nullptr, running<vqBureauManagerScene>());
    }
}

// Panel_1 needs level 0 or app 1144, and Panel_4 needs level 0. qunzhu appears in the cases with a
// managed area, which also hold app 1138, and is missing for the level-1 user with 1144 alone.
// Panel_1_1 is left out when the managed area is a county and stays for a city or for no area at
// all. The order of the rows is part of the comparison.
TEST_F(BureauHome, TheMenuFollowsTheLevelThePowersAndTheManagedArea) {
    // A managed area comes from the power of app 1138 over it.
    struct Case {
        const char* what;
        int level;
        std::vector<int> powers;
        int area;
        std::vector<std::string> rows;
    } const cases[] = {
        {"a full administrator of a city", 0, {}, 440100,
         {"Panel_73", "icon", "Panel_1", "Panel_2", "Panel_4", "qunzhu", "xian10", "Panel_1_1", "Panel_5_1"}},
        {"a full administrator of a county", 0, {}, kBureau,
         {"Panel_73", "icon", "Panel_1", "Panel_2", "Panel_4", "qunzhu", "xian10", "Panel_5_1"}},
        {"an app administrator of a city", 1, {}, 440100,
         {"Panel_73", "icon", "Panel_2", "qunzhu", "xian10", "Panel_1_1", "Panel_5_1"}},
        {"an app administrator of a county holding the banner app", 1, {1144}, kBureau,
         {"Panel_73", "icon", "Panel_1", "Panel_2", "qunzhu", "xian10", "Panel_5_1"}},
        {"a level-1 user holding only 1144", 1, {1144}, 0,
         {"Panel_73", "icon", "Panel_1", "Panel_2", "xian10", "Panel_1_1", "Panel_5_1"}},
        {"a reader holding nothing", 2, {}, 0, {"Panel_73", "icon", "Panel_2", "xian10", "Panel_1_1", "Panel_5_1"}},
    };
    signInBureauUser(4, kTexts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rights.level = c.level;
        session.powers.clear();
        // These powers come without areas, so holding 1144 brings its row but no managed area.
        for (int app : c.powers)
            session.powers[app] = {};
        if (c.area != 0)
            session.powers[1138] = {{c.area}, {}};
        vqBureauManagerScene* home = open();
        ASSERT_NE(nullptr, home);
        EXPECT_EQ(c.rows, home->ListedRows());
        closeAll();
    }
}

// The first banner fitting the managed area exactly wins. An item that also names school 501 is
// passed over for the one with 0 there, and so is an item of type 1. A banner with county 0
// belongs to the city and is not taken for the county, so the placeholder stays. A link of one tab
// counts as no link, but its picture is still shown.
TEST_F(BureauHome, TheTitleIsTheBureausNameAndTheBannerOfTheManagedAreaFadesIn) {
    struct Case {
        const char* what;
        std::vector<vqBannerItem> items;
        std::string link;
        bool shown;
    } const cases[] = {
        {"the county's banner after a school's",
         {{440000, 440100, kBureau, 501, 0, 0, 0, "https://school.example", "school.png"},
          {440000, 440100, kBureau, 0, 0, 0, 0, "https://bureau.example", "bureau.png"}},
         "https://bureau.example", true},
        {"a banner of another type is skipped",
         {{440000, 440100, kBureau, 0, 0, 1, 0, "https://one.example", "one.png"},
          {440000, 440100, kBureau, 0, 0, 0, 0, "\t", "zero.png"}},
         "", true},
        {"the city's banner is another area's", {{440000, 440100, 0, 0, 0, 0, 0, "https://city.example", "c.png"}},
         "", false},
    };
    signInBureauUser(4, kTexts);
    // The title comes from the zone found under the bureau's id, so the name is set there before
    // the home opens.
    session.FindZone(kBureau)->m_strZoneName = "Tianhe Education Bureau";
    manage(county);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.mainBanners.emplace();
        session.mainBanners->items = c.items;
        vqBureauManagerScene* home = open();
        ASSERT_NE(nullptr, home);
        EXPECT_EQ("Tianhe Education Bureau", home->GetTitleLabel()->text);
        EXPECT_EQ(c.link, home->GetBannerLink());
        if (c.shown) {
            EXPECT_LE(home->GetBannerImage()->getOpacity(), 110);
            // 156 ticks of about 1/77.5 s: about 2 s.
            harness.steps(150, 0.0129032256f);
            // 150 ticks are about 1.94 s, just short of the end of the fade; the ten that follow
            // bring it to about 2.06 s, past the end. The pair of checks thus pins the length from
            // both sides.
            EXPECT_LT(home->GetBannerImage()->getOpacity(), 255);
            harness.steps(10, 0.0129032256f);
            EXPECT_EQ(255, home->GetBannerImage()->getOpacity());
            EXPECT_EQ(0, home->GetBannerPlaceholder()->getOpacity());
        } else {
            // 200 ticks are about 2.58 s, longer than a fade, so a banner chosen by mistake would
            // have covered the placeholder by then.
            harness.steps(200, 0.0129032256f);
            EXPECT_EQ(255, home->GetBannerPlaceholder()->getOpacity());
        }
        tap(home->GetBannerImage());
        harness.step();
        EXPECT_EQ(c.link.empty() ? 0u : 1u, shell.uris.size()) << "a tab is no link";
        // The shell belongs to the fixture and outlives the loop, so its record is emptied to let
        // the next case count from zero.
        shell.uris.clear();
        closeAll();
    }
}

TEST_F(BureauHome, TheIconsOpenTheNoticesAndTheLiveLessonsOfTheAppsDesign) {
    vqtest::RecordingAppEntries entries({1005, 1068});
    auto* live = CAppInfo::create();
    // The test keeps its own reference, because the app is used over many steps and changed
    // between them.
    live->retain();
    live->m_nVersion = 100;
    shell.apps[1068] = live;
    signInBureauUser(4, kTexts);
    vqBureauManagerScene* home = open();
    ASSERT_NE(nullptr, home);
    tap("Panel_79", home);
    harness.step();
    ASSERT_EQ(1u, entries.calls.size());
    EXPECT_EQ("CNewNoticeListScene::sceneFromApp", entries.calls[0].entry.entry);
    EXPECT_TRUE(entries.calls[0].hadParams);
    closeAll();
    // 100 is the lowest version that gets the new design, so 99 checks the other side of the
    // limit. The version is set before the home opens, and both entries receive the number 1.
    for (int version : {100, 99}) {
        live->m_nVersion = version;
        home = open();
        ASSERT_NE(nullptr, home);
        EXPECT_TRUE(home->openPage(vqBureauManagerScene::kLiveLessons));
        EXPECT_EQ(version >= 100 ? "vqLiveVideoV2::CreateLiveScene" : "CreateLegacyLiveScene",
                  entries.calls.back().entry.entry);
        EXPECT_EQ(std::vector<int>{1}, entries.calls.back().entry.numbers);
        closeAll();
    }
    // The shell's entry is removed before the reference is given back, so the shell keeps no
    // pointer to an app that may be gone.
    shell.apps.erase(1068);
    live->release();
}

// The home keeps the managed area it read: the session drops its area tree when the window goes to the
// background, and the channel reply still chooses by that area's level.
TEST_F(BureauHome, TheCampusChannelFitsTheManagedAreaEvenAfterTheAreaTreeWasDropped) {
    // Channel 15 is the one to pick: type 1 and the same province, city and county as the managed
    // area. Channel 7 has that area but type 3, 12 stops at the city and 20 at the province.
    server.on("POST", kChannelPath, jsonReply(R"({"result":0,"data":[
        {"channel_id":7,"channel_type":3,"province":440000,"city":440100,"county":440106},
        {"channel_id":12,"channel_type":1,"province":440000,"city":440100,"county":0},
        {"channel_id":15,"channel_type":1,"province":440000,"city":440100,"county":440106},
        {"channel_id":20,"channel_type":1,"province":440000,"city":0,"county":0}]})"));
    signInBureauUser(4, kTexts);
    manage(county);
    vqBureauManagerScene* home = open();
    ASSERT_NE(nullptr, home);
    // The areas are released before the map is cleared, and the powers go as well, so the managed
    // area can be neither found again nor worked out anew. The fixture's area pointers are not to
    // be used after this.
    for (auto& [id, area] : session.areas)
        area->release();
    session.areas.clear();
    session.powers.clear();
    EXPECT_TRUE(home->openPage(vqBureauManagerScene::kCampusChannel));
    // The link is opened when the channel reply has been handled, not by openPage itself, so the
    // test has to step until the shell has recorded it.
    ASSERT_TRUE(harness.stepUntil([&] { return !shell.uris.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"vqshell://campusinfo2?channelid=15"}, shell.uris);
    EXPECT_EQ(1u, server.requestsTo(kChannelPath).size());
}

}  // namespace
