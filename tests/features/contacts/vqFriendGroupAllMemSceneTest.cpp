/*
 * Runs the member page of a zone inside a signed-in test app, with a fake server answering the
 * member request and a recorder in place of the person page. A test first puts one zone in the
 * session with zoneOf, then calls open, which pushes the page's scene, steps once and finds the
 * page through the scene's user object. The page gets only a zone id, so the zone must be in the
 * session before it opens. The checks then read the page's row ids and empty text and the
 * visibility of named nodes.
 */
#include "features/contacts/members/vqFriendGroupAllMemScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/Label.h"
#include "features/contacts/groups/vqFriendGroupTextEditors.h"
#include "features/contacts/picker/vqFriendAidesSelectUserScene.h"
#include "features/contacts/picker/vqPickerRequest.h"
#include "runtime/vqPersonInfoServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The same number is written out in the request paths of zoneOf and of the late-reading test, so
// they change together.
constexpr int kZone = 660001;
constexpr const char* kTexts =
    R"({"RscStrings":{"search_groupmember_no":"Nobody","search_groupmember_no_student":"No pupils",
  "groupinfo_changename_title":"Card names"}})";

// One entry of the fake member reply. In these tests the teacher tab keeps eduRole 16 and the
// parent tab 4096, while the student tab stays empty when nobody has 1.
struct Member {
    int id;
    const char* name;
    int eduRole;
};

class MembersPage : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure inside startSignedIn only leaves that function; this wrapper makes SetUp
        // stop as well, so no test goes on without a session.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom"), kTexts));
        // Tests run side by side: each has its own folder.
        folder = ::testing::TempDir() + "members-page-groups-" + std::to_string(::getpid()) + "/";
        // The path depends on the process id alone, so tests run in one process share it and a
        // reused id could find old files. It is emptied before the session reads from it.
        std::filesystem::remove_all(folder);
        session.readMembersFromApi(7, folder);
        below = runScene();
    }
    // Leaves exactly one zone in the session, with the given form, and registers the reply that
    // lists its members. With read false the reply is only prepared, and the request is left to
    // the page.
    CGroupInfo* zoneOf(int form, const std::vector<Member>& members, bool read = true) {
        // The list holds plain pointers, so each zone is released before clear() forgets it.
        for (CGroupInfo* zone : session.zones)
            zone->release();
        session.zones.clear();
        CGroupInfo* zone = session.addZone(kZone, form);
        // Builds the reply by hand: {7, "Tom", 16} becomes
        // {"user_id":7,"uname":"Tom","edu_role":16}, with a comma before every entry but the
        // first. Names go in unescaped, so they must not hold quotes or backslashes.
        std::string body = R"({"result":0,"zm":[)";
        for (size_t i = 0; i < members.size(); ++i)
            body += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(members[i].id) +
                    R"(,"uname":")" + members[i].name + R"(","edu_role":)" +
                    std::to_string(members[i].eduRole) + "}";
        server.on("GET", "/rest/zone/660001/all", vqtest::jsonReply(body + "]}"));
        if (!read)
            return zone;
        // The read finishes in later steps, so the harness is stepped until the zone reports its
        // members loaded. Without the wait a page could open on an empty zone.
        zone->ReadMembers(nullptr, nullptr, 0, 0, false, true);
        EXPECT_TRUE(harness.stepUntil([&] { return zone->MembersLoaded(); }));
        return zone;
    }
    vqFriendGroupAllMemScene* open(int zoneArg) {
        cocos2d::CCScene* scene = vqFriendGroupAllMemScene::SceneFor(zoneArg);
        // A fatal assertion needs a void function, so this one records the failure and returns
        // null; callers assert on the result.
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqFriendGroupAllMemScene*>(scene->getUserObject());
    }
    // Pops to level 1, which drops the page and whatever it pushed above itself.
    void close() {
        harness.director().popToSceneStackLevel(1);
        harness.step();
    }
    // A missing node counts as not shown. Only the node's own flag is read, so a hidden parent is
    // not noticed.
    bool shown(const char* name) {
        auto* node = named(name);
        return node && node->isVisible();
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string folder;
    vqtest::FakeHttpServer server;
    vqtest::RecordingPersonInfo people;
    // Declared after the recorder it registers, so it is destroyed first and the registration
    // never outlives the recorder.
    vqtest::ScopedService<vqPersonInfoServices> peopleRegistered{people};
    vqtest::TestAppBase app;
    cocos2d::CCScene* below = nullptr;
};

// Deliberately not in display order: sorted by initials, Amy, Ben, Lisa and Tom give 32, 33, 31,
// 7.
const std::vector<Member> kClass = {{7, "Tom", 16}, {31, "Lisa", 16}, {32, "Amy", 1}, {33, "Ben", 4096}};

TEST_F(MembersPage, TheZonesFormDecidesTheTabsAndTheAddButton) {
    // In these cases the tabs and the add button exclude each other, and form 103 shows neither.
    // The rows are the same for every form.
    struct Case {
        int form;
        bool tabs;
        bool add;
    } cases[] = {{100, true, false}, {101, true, false}, {201, true, false}, {302, true, false},
                 {301, false, true}, {330, false, true}, {103, false, false}};
    for (const Case& c : cases) {
        zoneOf(c.form, kClass);
        vqFriendGroupAllMemScene* page = open(kZone);
        ASSERT_NE(page, nullptr) << c.form;
        EXPECT_EQ(shown("Panel_Label"), c.tabs) << c.form;
        EXPECT_EQ(shown("upload"), c.add) << c.form;
        EXPECT_EQ(page->ShownRows(), (std::vector<int>{32, 33, 31, 7})) << "by initials; " << c.form;
        // The page goes before the next round's zoneOf releases the zone it was opened for.
        close();
    }
}

TEST_F(MembersPage, TheBackKeyLeavesAsTheBackButtonDoes) {
    zoneOf(330, kClass);
    // Taken before the page opens, so that back must undo exactly one push: the stack returns to
    // this height and another scene runs.
    const unsigned level = harness.director().getSceneStackCount();
    vqFriendGroupAllMemScene* page = open(kZone);
    ASSERT_NE(page, nullptr);
    cocos2d::CCNode* pageScene = page->getParent();
    EXPECT_TRUE(harness.backKey()) << "no text field holds the keys";
    harness.step();
    EXPECT_NE(runScene(), pageScene);
    EXPECT_EQ(harness.director().getSceneStackCount(), level);
}

TEST_F(MembersPage, MembersNotReadYetAreReadAndShownWhenTheyCome) {
    zoneOf(301, kClass, false);
    vqFriendGroupAllMemScene* page = open(kZone);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !page->ShownRows().empty(); }));
    EXPECT_EQ(page->ShownRows(), (std::vector<int>{32, 33, 31, 7}));
    // One request in all: the page asks by itself, and the arrival of the members does not make it
    // ask again.
    EXPECT_EQ(server.requestsTo("/rest/zone/660001/all").size(), 1u);
}

TEST_F(MembersPage, TabsAndSearchFilterTheMembersAndSayWhenNoneIsLeft) {
    // Nobody here has role 1, which leaves the student tab empty and brings up its own text
    // instead of the general one.
    zoneOf(201, {{7, "Tom", 16}, {31, "Lisa", 16}, {33, "Ben", 4096}});
    vqFriendGroupAllMemScene* page = open(kZone);
    ASSERT_NE(page, nullptr);
    struct Step {
        int tab;
        const char* search;
        std::vector<int> rows;
        const char* empty;
    } steps[] = {
        {vqFriendGroupAllMemScene::kTeacher, "", {31, 7}, ""},
        {vqFriendGroupAllMemScene::kStudent, "", {}, "No pupils"},
        {vqFriendGroupAllMemScene::kParent, "", {33}, ""},
        {vqFriendGroupAllMemScene::kAll, "li", {31}, ""},
        {vqFriendGroupAllMemScene::kAll, "qq", {}, "Nobody"},
    };
    // Each step sets both the tab and the search, so nothing is left over from the step before.
    // "li" finds Lisa despite the capital, and "qq" finds nobody on the full list, which gives
    // "Nobody".
    for (const Step& step : steps) {
        page->selectTab(step.tab);
        page->onSearchChanged(step.search);
        EXPECT_EQ(page->ShownRows(), step.rows) << step.tab << " " << step.search;
        EXPECT_EQ(page->EmptyText(), step.empty) << step.tab << " " << step.search;
    }
}

// A tapped tab is the one shown chosen, also when it was chosen already: the box toggles itself before
// the page picks the tab.
TEST_F(MembersPage, ATappedTabIsTheOneShownChosen) {
    zoneOf(201, {{7, "Tom", 16}, {31, "Lisa", 16}, {33, "Ben", 4096}});
    ASSERT_NE(open(kZone), nullptr);
    struct Tap {
        const char* tab;
        std::vector<int> rows;
    } taps[] = {{"teacher", {31, 7}}, {"parent", {33}}, {"parent", {33}}, {"all", {33, 31, 7}}};
    auto* page =
        dynamic_cast<vqFriendGroupAllMemScene*>(harness.director().getRunningScene()->getUserObject());
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.tab);
        tap(t.tab);
        EXPECT_EQ(page->ShownRows(), t.rows);
        // All four boxes are looked at after each tap, so a box that stayed chosen beside the new
        // one would fail too.
        for (const char* tab : {"all", "teacher", "student", "parent"}) {
            auto* box = dynamic_cast<cocos2d::ui::CheckBox*>(named(tab));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->getSelectedState(), std::string(tab) == t.tab) << tab;
        }
    }
}

TEST_F(MembersPage, ATapOpensThePersonPageOrInCardNameModeTheEditorForThatMember) {
    zoneOf(301, kClass);
    vqFriendGroupAllMemScene* page = open(kZone);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsCardNameMode());
    page->OpenMember(31);
    EXPECT_EQ(people.opened, std::vector<int>{31});
    close();

    // A negative argument opens the same zone in card name mode: -660001 still finds zone 660001.
    page = open(-kZone);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsCardNameMode());
    auto* title = dynamic_cast<cocos2d::ui::Label*>(named("top_z"));
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->getStringValue(), "Card names");
    page->OpenMember(32);
    harness.step();
    auto* editor =
        dynamic_cast<vqFriendGroupUserRenameScene*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetUserId(), 32);
    // Still the one entry from the first half, so a tap in card name mode opens the editor and not
    // the person page as well.
    EXPECT_EQ(people.opened, std::vector<int>{31});
}

TEST_F(MembersPage, ThePickerItOpensLeavesOutThePresentMembersAfresh) {
    // Lisa is both a friend and a member, while Zed is only a friend, so the picker has one person
    // to lock and one to offer.
    session.addFriend(31)->m_strUserName = "Lisa";
    session.addFriend(40)->m_strUserName = "Zed";
    zoneOf(301, kClass);
    vqFriendGroupAllMemScene* page = open(kZone);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPickerKind(), kZone);
    // Asked for twice because the page must rebuild the list each time: one that only appended
    // would hold six ids on the second round. User 7 is signed in and is left out of the three.
    for (int opening = 0; opening < 2; ++opening) {
        vqPickerRequest* request = page->GetPickerRequest(0);
        ASSERT_NE(request, nullptr);
        ASSERT_NE(request->userIds, nullptr);
        EXPECT_EQ(*request->userIds, (std::vector<int>{31, 32, 33})) << "not the user, and no pile-up";
    }
    EXPECT_EQ(page->GetPickerRequest(1), nullptr);

    tap("upload");
    auto* picker =
        dynamic_cast<vqFriendAidesSelectUserScene*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Kind(), vqFriendAidesSelectUserScene::kAddToZone);
    EXPECT_EQ(picker->ZoneId(), kZone);
    EXPECT_TRUE(picker->Chosen().empty()) << "the present members are locked, not chosen";
}

}  // namespace
