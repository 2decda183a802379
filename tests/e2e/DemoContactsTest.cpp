#include "app/shell/AppDelegate.h"
#include "app/shell/vqShellObject.h"
#include "app/counters/CFriendlistNotice.h"
#include "app/public/CFriendUserInfo.h"
#include "app/zones/vqSessionDataStores.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/contacts/vqContactsRegistration.h"
#include "features/contacts/vqFriendListScene.h"
#include "features/contacts/vqFriendListView.h"
#include "features/contacts/vqFriendObject.h"
#include "features/contacts/vqFriendQuickBar.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class DemoContacts : public vqtest::DemoPlatformShell {
protected:
    DemoContacts() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
    }
    vqFriendListScene* contactsTab() {
        if (!app->SwitchHomeTab(vqFriendListScene::kContactsTab))
            return nullptr;
        harness.steps(2);
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<vqFriendListScene*>(static_cast<cocos2d::CCNode*>(scene->getUserData()))
                     : nullptr;
    }
    static std::vector<int> rowsOfKind(vqFriendListView* list, bool (*match)(int kind)) {
        std::vector<int> ids;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            if (match(list->RecordAt(i)->kind))
                ids.push_back(list->RecordAt(i)->id);
        }
        return ids;
    }
    static int newFriendsKind(vqFriendListView* list) {
        for (int i = 0; i < list->GetCellCount(); ++i) {
            const int kind = list->RecordAt(i)->kind;
            if (kind == vqFriendObject::kNewFriends || kind == vqFriendObject::kNewFriendsOne ||
                kind == vqFriendObject::kNewFriendsMany)
                return kind;
        }
        return -1;
    }

    vqSessionDataStores stores;
    vqtest::ScopedService<vqSessionDataServices> storesRegistered{stores};
    vqContactsRegistration contacts;
};

// A pupil opens the contacts tab: the classmates and parents the platform lists stand under their letters,
// the bar indexes them, and a friend notice that arrives turns the new-friends entry into the notice's row.
TEST_F(DemoContacts, APupilSeesTheFriendsOfThePlatformAndANoticeArriving) {
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    if (stores.GetFriendList().empty())
        stores.ReadFriendList();
    ASSERT_TRUE(harness.stepUntil([&] { return !stores.GetFriendList().empty(); }));
    vqFriendListScene* screen = contactsTab();
    ASSERT_NE(screen, nullptr);
    vqFriendListView* list = screen->List();
    ASSERT_NE(list, nullptr);

    std::vector<int> listed = rowsOfKind(list, [](int kind) { return vqFriendObject::IsFriendRow(kind); });
    std::vector<int> expected;
    for (CFriendUserInfo* info : stores.GetFriendList())
        expected.push_back(info->m_nUserId);
    for (int id : expected)
        EXPECT_NE(std::find(listed.begin(), listed.end(), id), listed.end()) << id;
    EXPECT_GT(list->LetterCount(), 0);
    ASSERT_NE(screen->QuickBar(), nullptr);
    EXPECT_TRUE(screen->QuickBar()->isVisible());
    EXPECT_EQ(newFriendsKind(list), vqFriendObject::kNewFriends);

    const int sender = expected.front();
    shell.GetFriendlistNotice().AddRequest(77, sender, 0, "Hello from class");
    harness.step();
    EXPECT_EQ(newFriendsKind(list), vqFriendObject::kNewFriendsOne);
}

}  // namespace
