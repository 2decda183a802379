#include "app/public/CGroupInfo.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/contacts/find/vqFriendSearchScene.h"
#include "features/contacts/find/vqFriendSearchUserListView.h"
#include "features/contacts/groups/vqFriendGroupInfoMiniScene.h"
#include "features/contacts/vqContactsRegistration.h"
#include "features/contacts/vqFriendRequestPopup.h"
#include "runtime/vqEventIds.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingChat.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kTeacherWang = 1001;
// Group rows are listed under the negated id, so the row of 660001 is asked for as -660001, while
// chat, zones and database use the positive number.
constexpr int kReadingClub = 660001;
constexpr int kMathsHelpers = 660002;

// The list's clock: taps at one place a second apart are never a double tap.
int64_t g_uiNowMs = 0;
// Reads the variable at each call, so a test moves time simply by adding to it.
int64_t UiNow() {
    return g_uiNowMs;
}

class DemoFindUsers : public vqtest::DemoPlatformSession {
protected:
    DemoFindUsers() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
        SetUiNowMsSource(&UiNow);
    }
    // The clock source is set outside the fixture's own members, so it has to be taken back here
    // and not outlive the test.
    ~DemoFindUsers() override { SetUiNowMsSource(nullptr); }
    // Signs in with the password the teacher accounts share, puts an empty scene below whatever
    // the test pushes, and reads the zone list. Ending with the school zone known matters because
    // the tests later look up joined groups among these zones.
    void signInWithZones(const char* loginName) {
        ASSERT_TRUE(signIn(loginName, "teach123"));
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        stores->ReadZoneList();
        ASSERT_TRUE(harness.stepUntil([&] { return stores->GetSchoolZoneId() == 501; }));
    }
    // Returns a value, and GoogleTest's ASSERT macros work only in functions returning void. It
    // therefore notes the failure with EXPECT and returns null, which the caller asserts on.
    vqFriendSearchScene* openFind() {
        cocos2d::CCScene* scene = GetContactsServices().CreateFriendSearchScene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        // The screen object hangs on the scene as its user object; a different class there gives
        // null.
        return dynamic_cast<vqFriendSearchScene*>(scene->getUserObject());
    }
    bool settled() {
        return harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); });
    }
    // Searches and waits until the row of `found` is listed.
    void search(vqFriendSearchScene* screen, const char* text, int found) {
        screen->GetSearchBox()->SetPlainText(text);
        click(CLCBase::AsControl(named("upload")));
        // The row may be listed while the waiting box is still up, so the box is waited for
        // separately before anything is tapped.
        ASSERT_TRUE(harness.stepUntil([&] { return screen->GetList()->RowOf(found) != nullptr; }));
        ASSERT_TRUE(settled());
        harness.step();
    }
    // Taps the whole row when no part is named, otherwise the child of that name, such as the add
    // button.
    void tapRow(vqFriendSearchScene* screen, int rowData, const char* part = nullptr) {
        CLCBase* row = screen->GetList()->RowOf(rowData);
        ASSERT_NE(row, nullptr) << rowData;
        g_uiNowMs += 1000;
        tap(part ? row->FindByName(part) : row);
    }

    // The recorders come before their registrations, and the contacts feature last, so it is torn
    // down first, while both services are still registered.
    vqtest::LoginSessionStores stores;
    vqtest::RecordingChat chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqContactsRegistration contacts;
};

// A teacher finds a colleague by name and asks for friendship with a message the platform keeps without its
// blanks, and the colleague is told through the chat.
TEST_F(DemoFindUsers, ATeacherFindsAColleagueAndAsksForFriendship) {
    // An ASSERT inside a helper ends only the helper; this wrapper makes the test stop as well.
    ASSERT_NO_FATAL_FAILURE(signInWithZones("teacher.li"));
    vqFriendSearchScene* screen = openFind();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(search(screen, "  Wang ", kTeacherWang));
    EXPECT_EQ(screen->GetState(), vqFriendSearchScene::kAllUsers);
    // The text was typed with blanks around it, and still exactly one row is listed.
    ASSERT_EQ(screen->GetList()->RowData(), std::vector<int>{kTeacherWang});

    ASSERT_NO_FATAL_FAILURE(tapRow(screen, kTeacherWang, "button_add_friends"));
    vqFriendRequestPopup* popup = screen->GetRequestPopup();
    ASSERT_TRUE(popup->IsOpen());
    FindChildAs<CLCEdit>(popup->GetPanel(), "i_am")->SetPlainText(" Shall we  plan ");
    click(popup->GetPanel()->FindByName("button_send_out"));
    // Waits for both results, the closed popup and the recorded notice, as either may come first.
    ASSERT_TRUE(harness.stepUntil([&] { return !popup->IsOpen() && !shell.friendNotices.empty(); }));
    EXPECT_EQ(
        dbValue("SELECT remark FROM friend_requests WHERE from_id = 1002 AND to_id = ?", {kTeacherWang}),
        "Shallweplan");
    // The notice carries the message as typed: of the two blanks after the last 0, one separates
    // the fields and one begins the message. The stored remark has lost the inner blanks too.
    EXPECT_EQ(shell.friendNotices, std::vector<std::string>{"1001 0 1002 0  Shall we  plan "});
}

// Groups found on the platform: an open one joins from its row, one with a join password through its card,
// and each ends in the group's chat with the group among the teacher's zones.
TEST_F(DemoFindUsers, FoundGroupsJoinFromTheirRowOrTheirCard) {
    ASSERT_NO_FATAL_FAILURE(signInWithZones("teacher.li"));
    vqFriendSearchScene* screen = openFind();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(search(screen, "Maths", -kMathsHelpers));
    EXPECT_EQ(screen->GetState(), vqFriendSearchScene::kAllGroups);
    ASSERT_NO_FATAL_FAILURE(tapRow(screen, -kMathsHelpers, "button_add_friends"));
    ASSERT_TRUE(harness.stepUntil([&] { return !chat.chatSessions.empty(); }));
    EXPECT_EQ(chat.chatSessions, std::vector<std::string>{"660002 replace 0"});
    EXPECT_NE(stores->FindZone(kMathsHelpers), nullptr);

    ASSERT_NO_FATAL_FAILURE(search(screen, "club", -kReadingClub));
    // Without a part name the row itself is tapped, which opens the group's card instead of
    // joining.
    ASSERT_NO_FATAL_FAILURE(tapRow(screen, -kReadingClub));
    cocos2d::CCScene* running = harness.director().getRunningScene();
    auto* card = running ? dynamic_cast<vqFriendGroupInfoMiniScene*>(running->getUserObject()) : nullptr;
    ASSERT_NE(card, nullptr);
    click(CLCBase::AsControl(card->FindControl("Button_join")));
    // For this group the join button only brings up the password panel; the join follows from the
    // "determine" button.
    ASSERT_TRUE(card->IsPasswordPanelShown());
    auto* password = dynamic_cast<CLCEdit*>(card->FindControl("i_am"));
    ASSERT_NE(password, nullptr);
    password->SetPlainText("read66");
    click(CLCBase::AsControl(card->FindControl("determine")));
    // The first group's session is still recorded, so the second one makes two.
    ASSERT_TRUE(harness.stepUntil([&] { return chat.chatSessions.size() == 2; }));
    EXPECT_EQ(chat.chatSessions[1], "660001 replace 0");
    EXPECT_EQ(shell.groupNotices, (std::vector<std::string>{"660002 zone 660002 0", "660001 zone 660001 0"}));
    // Counting shows that the join added the teacher, user 1002, once and not twice.
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM chat_group_members WHERE group_id = ? AND user_id = 1002",
                      {kReadingClub}),
              "1");
}

}  // namespace
