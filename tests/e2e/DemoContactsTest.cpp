/*
 * Shows the contacts tab to a signed-in pupil and reads the outcome from the list's records, the
 * tab bar, the running scene and the recorded chats. openAsPupil() does the sign-in, the main
 * scene and the list reads before it switches to the tab; the first test takes these steps itself.
 * Friend notices are put straight into the shell's notice object, while a new friendship is
 * written into the platform's database, so that the list can learn of it only by reading again.
 * Answers from the platform are awaited with stepUntil(); local changes get a fixed number of
 * steps.
 */
#include "app/shell/AppDelegate.h"
#include "app/shell/vqShellObject.h"
#include "app/counters/CFriendlistNotice.h"
#include "app/public/CFriendUserInfo.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/contacts/vqContactsRegistration.h"
#include "features/contacts/vqFriendListScene.h"
#include "features/contacts/vqFriendListView.h"
#include "features/contacts/vqFriendObject.h"
#include "features/contacts/vqFriendQuickBar.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/widgets/controls/CLCText.h"
#include "features/contacts/groups/vqFriendAddGroupScene.h"
#include "runtime/CURI.h"
#include "ui/layers/CReminderNode.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class DemoContacts : public vqtest::DemoPlatformShell {
protected:
    // The constructor runs before SetUp(), so the resource root is set before the test starts
    // anything. Without VQ_SOURCE_DIR the root is "./res/", relative to the working directory.
    DemoContacts() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
    }
    // Null means that the switch was refused or that the scene now running does not belong to a
    // contacts screen.
    vqFriendListScene* contactsTab() {
        if (!app->SwitchHomeTab(vqFriendListScene::kContactsTab))
            return nullptr;
        harness.steps(2);
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        // getUserData() is an untyped pointer, and dynamic_cast cannot start from one. It goes
        // back to CCNode* first, which must be the type it was stored as, and only then is the
        // screen's type checked.
        return scene ? dynamic_cast<vqFriendListScene*>(static_cast<cocos2d::CCNode*>(scene->getUserData()))
                     : nullptr;
    }
    // The filter is a plain function pointer, so a lambda passed here must not capture anything.
    // The ids keep the order of the list.
    static std::vector<int> rowsOfKind(vqFriendListView* list, bool (*match)(int kind)) {
        std::vector<int> ids;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            if (match(list->RecordAt(i)->kind))
                ids.push_back(list->RecordAt(i)->id);
        }
        return ids;
    }
    // The entry for new friends changes its kind with the notices it holds, so any of the three
    // kinds identifies it. Gives -1 when the list has no such row.
    static int newFriendsKind(vqFriendListView* list) {
        for (int i = 0; i < list->GetCellCount(); ++i) {
            const int kind = list->RecordAt(i)->kind;
            if (kind == vqFriendObject::kNewFriends || kind == vqFriendObject::kNewFriendsOne ||
                kind == vqFriendObject::kNewFriendsMany)
                return kind;
        }
        return -1;
    }

    bool listed(vqFriendListView* list, int userId) {
        const std::vector<int> ids =
            rowsOfKind(list, [](int kind) { return vqFriendObject::IsFriendRow(kind); });
        return std::find(ids.begin(), ids.end(), userId) != ids.end();
    }
    // Taps take world coordinates, while the middle is worked out in the node's own space: a node
    // of 80 by 40 gives (40, 20), which is then converted.
    static cocos2d::CCPoint centre(cocos2d::CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    }
    // Signed in as a pupil with the friend and zone lists read, on the contacts tab.
    vqFriendListScene* openAsPupil() {
        if (!signIn() || !app->ShowMainScene())
            return nullptr;
        harness.step();
        stores->ReadFriendList();
        stores->ReadZoneList();
        // The friends and the zones come from two separate reads, so the wait asks for both. The
        // group link test depends on class 601 being known.
        if (!harness.stepUntil(
                [&] { return !stores->GetFriendList().empty() && stores->FindZone(kClass) != nullptr; }))
            return nullptr;
        return contactsTab();
    }

    static constexpr int kClass = 601;
    static constexpr int kLiMing = 1002;
    static constexpr int kAda = 2001;
    // Members are destroyed in reverse order, so the contacts registration goes before the session
    // stores.
    vqtest::LoginSessionStores stores;
    vqContactsRegistration contacts;
};

// A pupil opens the contacts tab: the classmates and parents the platform lists stand under their letters,
// the bar indexes them, and a friend notice that arrives turns the new-friends entry into the notice's row.
TEST_F(DemoContacts, APupilSeesTheFriendsOfThePlatformAndANoticeArriving) {
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    // Signing in may have filled the list already; it is read here only if it is still empty.
    if (stores->GetFriendList().empty())
        stores->ReadFriendList();
    ASSERT_TRUE(harness.stepUntil([&] { return !stores->GetFriendList().empty(); }));
    vqFriendListScene* screen = contactsTab();
    ASSERT_NE(screen, nullptr);
    vqFriendListView* list = screen->List();
    ASSERT_NE(list, nullptr);

    // This local hides the fixture's listed() for the rest of the test.
    std::vector<int> listed = rowsOfKind(list, [](int kind) { return vqFriendObject::IsFriendRow(kind); });
    std::vector<int> expected;
    for (CFriendUserInfo* info : stores->GetFriendList())
        expected.push_back(info->m_nUserId);
    // The check goes one way: each friend of the platform must have a row, but further friend rows
    // would not fail it.
    for (int id : expected)
        EXPECT_NE(std::find(listed.begin(), listed.end(), id), listed.end()) << id;
    EXPECT_GT(list->LetterCount(), 0);
    ASSERT_NE(screen->QuickBar(), nullptr);
    EXPECT_TRUE(screen->QuickBar()->isVisible());
    EXPECT_EQ(newFriendsKind(list), vqFriendObject::kNewFriends);

    // The wait above proved the list non-empty, so front() is valid. The sender is a friend
    // already, which leaves the new-friends entry as the thing to watch.
    const int sender = expected.front();
    shell.GetFriendlistNotice().AddRequest(77, sender, 0, "Hello from class");
    harness.step();
    EXPECT_EQ(newFriendsKind(list), vqFriendObject::kNewFriendsOne);
}

// Li Ming accepts Ada's request on the platform: his notice makes the list read the friends again, and he
// is listed with the notice in the new-friends entry.
TEST_F(DemoContacts, AnAcceptedRequestsNoticeListsTheNewFriend) {
    vqFriendListScene* screen = openAsPupil();
    ASSERT_NE(screen, nullptr);
    vqFriendListView* list = screen->List();
    // Without this check, finding him later would not prove that the notice caused the new read.
    ASSERT_FALSE(listed(list, kLiMing));
    ASSERT_TRUE(
        platform.db().run("INSERT INTO friend_links (user_id, friend_id) VALUES (?, ?)", {kAda, kLiMing}));

    shell.GetFriendlistNotice().AddRequest(78, kLiMing, 1, "Li Ming accepted your request");
    ASSERT_TRUE(harness.stepUntil([&] { return listed(list, kLiMing); }));
    EXPECT_EQ(newFriendsKind(list), vqFriendObject::kNewFriendsOne);
}

// The pupil's tab bar: its own buttons, contacts checked, the badges of chat, contacts and me; contacts
// again does nothing, and the back key goes home.
TEST_F(DemoContacts, ThePupilsTabBarStaysOnContactsAndTheBackKeyGoesHome) {
    vqFriendListScene* screen = openAsPupil();
    ASSERT_NE(screen, nullptr);
    CLCBase* bar = screen->TabBar();
    ASSERT_NE(bar, nullptr);
    // In each pair the button whose name ends in 2 must be visible, and its twin must exist but be
    // hidden. The badge flag is compared both ways, so "home2" fails if it does carry a reminder
    // node.
    struct Case {
        const char* shown;
        const char* hidden;
        bool badge;
    } cases[] = {{"home2", "home", false},
                 {"tolmo2", "tolmo", true},
                 {"mail2", "mail", true},
                 {"friends2", "friends", true}};
    for (const Case& c : cases) {
        CLCBase* shown = bar->FindByName(c.shown);
        CLCBase* hidden = bar->FindByName(c.hidden);
        ASSERT_NE(shown, nullptr) << c.shown;
        ASSERT_NE(hidden, nullptr) << c.hidden;
        EXPECT_TRUE(shown->isVisible()) << c.shown;
        EXPECT_FALSE(hidden->isVisible()) << c.hidden;
        EXPECT_EQ(shown->getChildByTag(CReminderNode::kTag) != nullptr, c.badge) << c.shown;
    }
    auto* contacts = dynamic_cast<CLCCheckButton*>(bar->FindByName("mail2"));
    ASSERT_NE(contacts, nullptr);
    EXPECT_TRUE(contacts->checked);
    // Kept to compare addresses: the same scene must still run after the tap, so a rebuilt
    // contacts tab would fail too.
    cocos2d::CCScene* tab = harness.director().getRunningScene();
    harness.tap(centre(contacts));
    harness.steps(2);
    EXPECT_EQ(harness.director().getRunningScene(), tab);
    EXPECT_TRUE(contacts->checked);

    EXPECT_TRUE(harness.backKey());
    harness.steps(2);
    EXPECT_NE(harness.director().getRunningScene(), tab);
    // Leaving the tab is not enough; the scene now running must be the one the shell holds for
    // home tab 0.
    EXPECT_EQ(harness.director().getRunningScene(), app->GetHomeTabScene(0));
}

// App 1009 from a link: the pupil's own class opens its chat, another group the join screen.
TEST_F(DemoContacts, AGroupLinkOpensTheChatOfAMembersClassAndTheJoinScreenOfAnother) {
    ASSERT_NE(openAsPupil(), nullptr);
    struct Case {
        std::string link;
        bool joinScreen;
        // The chats opened since the test began, not by this link alone. The first link adds "601
        // push 0", and the other three must leave the list at that one entry.
        std::vector<std::string> chats;
    } cases[] = {
        {"vqstudent://app?action=add&id=601&count=12&groupType=201&mode_open=4", false, {"601 push 0"}},
        {"vqstudent://app?action=add&id=660001&count=4&groupType=301&mode_open=8", true, {"601 push 0"}},
        {"vqstudent://app?action=add&id=abc&count=-3&groupType=x", false, {"601 push 0"}},
        {"vqstudent://app?action=add&id=4294967897&count=1", false, {"601 push 0"}},
    };
    // The last two links carry ids that must open nothing. "abc" is no number, and 4294967897 is
    // 2^32 + 601: cut to 32 bits it would become 601 and open the pupil's class, which would show
    // as a second chat entry.
    for (const Case& c : cases) {
        CURI link(c.link.c_str());
        int handled = -1;
        cocos2d::CCScene* opened =
            app->OpenApp(vqContactsRegistration::kOpenGroupApp, false, &link, &handled);
        // A null scene fits both an opened chat and a link that led nowhere, so the recorded chats
        // below are needed to tell them apart.
        EXPECT_EQ(opened != nullptr, c.joinScreen) << c.link;
        if (opened) {
            EXPECT_NE(dynamic_cast<vqFriendAddGroupScene*>(opened->getUserObject()), nullptr) << c.link;
        }
        EXPECT_EQ(chat.chatSessions, c.chats) << c.link;
    }
}

}  // namespace
