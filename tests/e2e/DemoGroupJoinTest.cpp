/*
 * Drives the contacts screens for a chat group against the demo platform: joining by link and
 * password, renaming and changing the password as owner, and walking through the member grid. The
 * chat and shell services are recorders, so a test can read what the screens asked of them, while
 * the group itself is looked up in the session stores and in the platform's database. Each test
 * signs in first, opens a screen, fires or taps its controls and then steps the harness until the
 * answer has arrived. Checks made before that wait would see the old state.
 */
#include "app/public/CGroupInfo.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/contacts/groups/vqFriendAddGroupScene.h"
#include "features/contacts/groups/vqFriendGridUserCell.h"
#include "features/contacts/groups/vqFriendGroupCodeScene.h"
#include "features/contacts/groups/vqFriendGroupInfoScene.h"
#include "features/contacts/person/vqPersonPageProvider.h"
#include "features/contacts/picker/vqFriendAidesSelectUserScene.h"
#include "features/contacts/groups/vqFriendGroupTextEditors.h"
#include "app/public/vqAppEntry.h"
#include "features/contacts/vqContactsFeature.h"
#include "features/contacts/vqContactsRegistration.h"
#include "features/contacts/vqFriendListScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqPersonInfoServices.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingChat.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The same number is the zone key in the stores, the group id in the database and the first number
// of a group link.
constexpr int kReadingClub = 660001;

class DemoGroupJoin : public vqtest::DemoPlatformSession {
protected:
    DemoGroupJoin() {
        // With VQ_SOURCE_DIR set to /src the resources come from /src/res/. When it is unset the
        // root is ./res/, relative to the working directory.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
    }
    // An ASSERT in a helper leaves only the helper, so callers wrap this call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void signInWithZones(const char* loginName) {
        ASSERT_TRUE(signIn(loginName, "teach123"));
        // The empty scene gives the director something running, on top of which the tests push
        // their screens.
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        stores->ReadZoneList();
        // The zone list is answered over later steps. The tests look zones up right after this
        // helper, so it returns only once the school zone is known.
        ASSERT_TRUE(harness.stepUntil([&] { return stores->GetSchoolZoneId() == 501; }));
    }
    template <class Screen>
    Screen* push(cocos2d::CCScene* scene) {
        // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
        // value. The caller gets null and asserts on it.
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        // The screen hangs on its scene as the user object. A scene that carries another class
        // yields null here.
        return dynamic_cast<Screen*>(scene->getUserObject());
    }
    // Sends the click event straight to the named control, without a hit test, so the control's
    // place on the screen does not matter.
    void fire(CEasyScene* screen, const char* name) {
        CLCBase* control = CLCBase::AsControl(screen->FindControl(name));
        ASSERT_NE(control, nullptr) << name;
        control->event.Fire(vqEvents::kClicked, control, nullptr);
        harness.step();
    }
    // Steps until the waiting box is gone, and so moves the harness on even when called inside
    // another wait.
    bool settled() {
        return harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); });
    }

    vqtest::LoginSessionStores stores;
    vqtest::RecordingChat chat;
    // Each registration is built from the object declared just above it. Members are destroyed in
    // reverse order, so the object outlives its registration; keep the pairs in this order.
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqPersonPageProvider pages;
    vqtest::ScopedService<vqPersonInfoServices> pagesRegistered{pages};
};

// A colleague follows the reading club's link from the contacts tab: the screen shows the club and its four
// members, a wrong join password is refused and keeps the password panel, the right one joins, and the club's
// chat opens with the club in the teacher's zones.
TEST_F(DemoGroupJoin, AGroupLinkJoinsWithTheJoinPasswordAndOpensTheChat) {
    ASSERT_NO_FATAL_FAILURE(signInWithZones("teacher.li"));
    // The club must be unknown before the join, or finding it at the end would prove nothing.
    ASSERT_EQ(stores->FindZone(kReadingClub), nullptr);
    // The contacts tab takes the group link of app 1009.
    ASSERT_NE(push<vqFriendListScene>(vqFriendListScene::scene()), nullptr);
    vqAppEntry link;
    link.appId = vqContactsRegistration::kOpenGroupApp;
    link.entry = "vqFriendListScene::OpenGroup";
    link.numbers = {kReadingClub, 4, 301, 8};
    auto* screen = push<vqFriendAddGroupScene>(vqContactsFeature::OpenGroupEntry(link));
    ASSERT_NE(screen, nullptr);
    // settled() runs only once the count is 4, because && stops at a false left side.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetMemberCount() == 4 && settled(); }));
    EXPECT_EQ(screen->GetShownName(), "Class 601 reading club");

    fire(screen, "enter_group_0");
    ASSERT_TRUE(screen->IsPasswordPanelShown());
    auto* password = dynamic_cast<CLCEdit*>(screen->FindControl("i_am"));
    ASSERT_NE(password, nullptr);
    password->SetPlainText("read77");
    fire(screen, "determine");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty() && settled(); }));
    EXPECT_TRUE(screen->IsPasswordPanelShown());
    // The open panel shows only the client's side. The zero count shows that the platform added no
    // membership either.
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM chat_group_members WHERE group_id = ? AND user_id = 1002",
                      {kReadingClub}),
              "0");

    // The refused attempt left the panel open, so the same edit takes the second password without
    // another click on enter_group_0.
    password->SetPlainText("read66");
    fire(screen, "determine");
    // The box of the refusal is still in dialogs.boxes, so this wait watches for the chat instead
    // of a new box.
    ASSERT_TRUE(harness.stepUntil([&] { return !chat.chatSessions.empty(); }));
    // Comparing the whole list also proves that the chat was opened exactly once.
    EXPECT_EQ(chat.chatSessions, std::vector<std::string>{"660001 replace 0"});
    EXPECT_EQ(shell.groupNotices, std::vector<std::string>{"660001 zone 660001 0"});
    CGroupInfo* club = stores->FindZone(kReadingClub);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->m_nModeForm, 301);
    EXPECT_EQ(club->m_strOpenSetting, "") << "a plain member is not sent the password";
    EXPECT_TRUE(club->MembersLoaded());
}

// The club's owner renames it and changes its join password.
TEST_F(DemoGroupJoin, TheOwnerRenamesTheGroupAndChangesItsPassword) {
    ASSERT_NO_FATAL_FAILURE(signInWithZones("teacher.zhao"));
    CGroupInfo* club = stores->FindZone(kReadingClub);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->m_strOpenSetting, "read66") << "the owner is sent the password";

    auto* rename = push<vqFriendGroupTextEditor>(vqFriendGroupRenameScene::SceneFor(kReadingClub));
    ASSERT_NE(rename, nullptr);
    rename->GetEdit()->SetPlainText("Readers of 601");
    // The change event is fired explicitly after the text is set, so whatever listens on the edit
    // hears of it before the upload click.
    rename->GetEdit()->event.Fire(CLCEdit::kEventChanged, rename->GetEdit(), nullptr);
    fire(rename, "upload");
    // The row can change before the client has its answer. The test therefore waits for the
    // database, then for the waiting box to go, and only then reads the club.
    ASSERT_TRUE(waitForDb("SELECT name FROM chat_groups WHERE id = ?", {kReadingClub}, "Readers of 601"));
    ASSERT_TRUE(settled());
    // This is the pointer fetched before the rename: the stored group is expected to be updated in
    // place, not replaced.
    EXPECT_EQ(club->m_strZoneName, "Readers of 601");

    auto* code = push<vqFriendGroupCodeScene>(vqFriendGroupCodeScene::SceneFor(kReadingClub));
    ASSERT_NE(code, nullptr);
    dynamic_cast<CLCEdit*>(code->FindControl("label_0"))->SetPlainText("novel7");
    fire(code, "determine");
    ASSERT_TRUE(waitForDb("SELECT password FROM chat_groups WHERE id = ?", {kReadingClub}, "novel7"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(club->m_strOpenSetting, "novel7");
    EXPECT_EQ(club->m_nModeOpen, 8);
}

// The owner opens the club's information page: its members from the platform stand in the grid with the add
// and remove cells; a member opens that member's page, the add cell the picker for the club.
TEST_F(DemoGroupJoin, TheClubsPageShowsItsMembersInTheGridAndTheirCellsOpenTheirPages) {
    using Cell = vqFriendGroupInfoScene::vqFriendGridUserCell;
    ASSERT_NO_FATAL_FAILURE(signInWithZones("teacher.zhao"));
    CGroupInfo* club = stores->FindZone(kReadingClub);
    ASSERT_NE(club, nullptr);
    // The members are loaded before the page opens, so the grid can be checked after a single
    // step.
    club->ReadMembers(nullptr, nullptr, 0, 0, false, true);
    ASSERT_TRUE(harness.stepUntil([&] { return club->MembersLoaded(); }));
    ASSERT_TRUE(pages.OpenGroupInfo(kReadingClub));
    harness.step();
    auto* page = dynamic_cast<vqFriendGroupInfoScene*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(page, nullptr);
    // The page fills its grid again at every entry.
    auto gridCells = [&] {
        // Collects the cells afresh at each call, as pointers from an earlier fill may no longer
        // be valid. A node of another class becomes a null entry.
        std::vector<Cell*> cells;
        cocos2d::CCArray* infos = page->MemberGrid()->GetCells();
        for (unsigned i = 0; infos && i < infos->count(); ++i)
            cells.push_back(dynamic_cast<Cell*>(page->MemberGrid()->CellAt(static_cast<int>(i))->m_pNode));
        return cells;
    };
    std::vector<Cell*> cells = gridCells();
    // One letter per cell makes order and number checkable in one comparison: "m" for a member,
    // "+" for the add cell, "-" for anything else, null included. "mmmm+-" is four members, the
    // add cell and one more.
    std::string kinds;
    for (Cell* cell : cells)
        kinds += cell && cell->Kind() == Cell::kMember ? "m" : cell && cell->Kind() == Cell::kAdd ? "+" : "-";
    EXPECT_EQ(kinds, "mmmm+-");

    // Taps the middle of the cell through real hit testing, then waits until the running scene
    // belongs to another screen. The result is false if the page stays on top.
    auto tap = [&](Cell* cell) {
        const cocos2d::CCSize size = cell->getContentSize();
        harness.tap(cell->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        return harness.stepUntil(
            [&] { return harness.director().getRunningScene()->getUserObject() != page; });
    };
    // The id is read before the tap, because the grid is filled again when the page comes back.
    const int member = cells[0]->UserId();
    ASSERT_TRUE(tap(cells[0]));
    // The scene carries the user's id as a number in its user data pointer. Its sign is dropped
    // for the comparison, so 2001 and -2001 would both match member 2001.
    const int opened =
        static_cast<int>(reinterpret_cast<intptr_t>(harness.director().getRunningScene()->getUserData()));
    EXPECT_EQ(opened < 0 ? -opened : opened, member);
    harness.director().popScene();
    ASSERT_TRUE(
        harness.stepUntil([&] { return harness.director().getRunningScene()->getUserObject() == page; }));

    // Returning to the page has refilled the grid, so the old cell pointers are replaced before
    // the next tap.
    cells = gridCells();
    ASSERT_EQ(cells.size(), 6u);
    // Index 4 is the "+" in "mmmm+-".
    ASSERT_TRUE(tap(cells[4]));
    EXPECT_NE(
        dynamic_cast<vqFriendAidesSelectUserScene*>(harness.director().getRunningScene()->getUserObject()),
        nullptr);
    EXPECT_EQ(page->GetPickerKind(), kReadingClub);
}

}  // namespace
