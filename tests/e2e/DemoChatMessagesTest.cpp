#include "app/public/vqSessionDataServices.h"
#include "app/zones/vqZoneList.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqWeChatDetailScene.h"
#include "features/chat/screens/vqWeChatMessageCell.h"
#include "features/chat/screens/vqWeChatMessageMenu.h"
#include "features/chat/screens/vqWeChatMutedState.h"
#include "features/chat/screens/vqWeChatPinnedMessage.h"
#include "features/chat/vqChatFeature.h"
#include "tests/e2e/DemoShellFixture.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSourceResources.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "app/public/CGroupInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

int64_t g_nowMs = 7'000'000;
int64_t fakeNow() {
    return g_nowMs;
}

// The shell with the real chat feature in the class chat of 601 on the demo platform.
class DemoChatMessages : public vqtest::DemoPlatformShell {
protected:
    void SetUp() override {
        DemoPlatformShell::SetUp();
        SetUiNowMsSource(fakeNow);
    }
    void TearDown() override { SetUiNowMsSource(nullptr); }

    vqWeChatDetailScene* openClassChat() {
        if (stores->Zones().FindZone(601) == nullptr)
            stores->ReadZoneList();
        EXPECT_TRUE(harness.stepUntil([&] {
            vqIMSessionItemInfo* session = vqChatEntry::FindChatSession("601");
            if (GetSessionDataServices().FindZone(601) == nullptr)
                return false;
            return session && !session->getRecordList()->isSyncing() &&
                   session->getRecordList()->records().size() >= 2;
        }));
        EXPECT_TRUE(vqChatEntry::OpenChatBySessionId(601, false, 0));
        harness.step();
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene
                   ? dynamic_cast<vqWeChatDetailScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData()))
                   : nullptr;
    }
    // Holds a finger on the newest text bubble past the long-press time.
    void holdNewestText(vqWeChatDetailScene* screen) {
        CListView* list = screen->messageList()->listView;
        ASSERT_TRUE(waitAtRest(list)) << "the messages came in and the list stopped scrolling to them";
        cocos2d::CCNode* bubble = nullptr;
        for (int i = list->GetCellCount() - 1; i >= 0 && bubble == nullptr; --i) {
            cocos2d::CCNode* cell = list->GetCellAt(i)->GetNode();
            bubble = cell ? cell->getChildByTag(vqWeChatMessageCell::kContentTag) : nullptr;
        }
        ASSERT_NE(bubble, nullptr);
        const cocos2d::CCPoint at = bubble->convertToWorldSpace(
            cocos2d::CCPoint(bubble->getContentSize().width / 2, bubble->getContentSize().height / 2));
        harness.touchBegin(at);
        g_nowMs += 700;
        harness.steps(3);
        harness.touchEnd(at);
        harness.step();
        g_nowMs += 100;
        harness.step();
    }
    // Frames until the list's rows and place stay the same for a while: a press on a moving or refilling
    // list is no long press.
    bool waitAtRest(CListView* list) {
        cocos2d::CCPoint offset = list->getContentOffset();
        int rows = list->GetCellCount();
        int still = 0;
        return harness.stepUntil([&] {
            const cocos2d::CCPoint now = list->getContentOffset();
            still = now.equals(offset) && list->GetCellCount() == rows && rows > 0 ? still + 1 : 0;
            offset = now;
            rows = list->GetCellCount();
            return still >= 10;
        });
    }
    void tapButton(cocos2d::CCNode* root, const char* name) {
        auto* control = dynamic_cast<CLCBase*>(root)->FindByName(name);
        ASSERT_NE(control, nullptr) << name;
        const cocos2d::CCSize size = control->getContentSize();
        harness.tap(control->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    // The name and its colour above each row of another sender.
    static std::vector<std::pair<std::string, cocos2d::ccColor3B>> senderNames(vqWeChatDetailScene* screen) {
        std::vector<std::pair<std::string, cocos2d::ccColor3B>> names;
        CListView* list = screen->messageList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* cell = dynamic_cast<CLCBase*>(list->GetCellAt(i)->GetNode());
            auto* name = cell ? dynamic_cast<CLCText*>(cell->FindByName("Label_11")) : nullptr;
            if (name && name->getParent() && !name->text.empty())
                names.emplace_back(name->text, name->textColor);
        }
        return names;
    }
    std::string pinnedOnPlatform() {
        return platform.db().selectOne("SELECT top_info FROM chat_top WHERE zone_id = 601", {}, "(none)");
    }

    // The session's zones and names, as the program keeps them.
    vqtest::LoginSessionStores stores;
    vqtest::ScopedSourceResources resources;
    vqChatFeature realChat;
    vqtest::ScopedService<vqChatServices> realChatRegistered{realChat};
};

// The head teacher pins the newest text of the class chat from its menu: the platform keeps it, a new
// conversation screen reads it back, and unpinning clears it on the platform.
TEST_F(DemoChatMessages, TheHeadTeacherPinsAndUnpinsAClassMessage) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    vqWeChatDetailScene* chat = openClassChat();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(chat->canManage());
    ASSERT_NO_FATAL_FAILURE(holdNewestText(chat));
    ASSERT_TRUE(chat->menu().isOpen());
    tapButton(chat->menu().bar(), "Button_stick");
    const std::string pinned = chat->pinned()->text();
    ASSERT_FALSE(pinned.empty());
    ASSERT_TRUE(harness.stepUntil([&] { return pinnedOnPlatform() == pinned; }));

    chat->keyBackClicked();
    harness.step();
    chat = openClassChat();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return chat->pinned()->isShown(); }));
    EXPECT_EQ(chat->pinned()->text(), pinned) << "read back from the platform";
    tapButton(chat->pinned()->panel(), "Button__expand_stick");
    EXPECT_FALSE(chat->pinned()->isShown());
    ASSERT_TRUE(harness.stepUntil([&] { return pinnedOnPlatform().empty(); }));
}

// The pupil muted in class 601 without end sees why in the editor and cannot send there.
TEST_F(DemoChatMessages, AMutedPupilSeesWhyAndSendsNothing) {
    ASSERT_TRUE(signIn("pupil03", "pupil123"));
    vqWeChatDetailScene* chat = openClassChat();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return chat->mutedState().isMuted(); }))
        << "the muted list comes from the platform";
    const size_t before = chat->session()->getRecordList()->records().size();
    chat->editor()->SetPlainText("let me speak");
    chat->sendEditorText();
    harness.steps(5);
    EXPECT_EQ(chat->session()->getRecordList()->records().size(), before);
    EXPECT_FALSE(chat->canManage());
}

// A pupil opening the class chat while its members are still being read sees the teacher named as staff
// once they come, and the screen goes on to ask for the muted list.
TEST_F(DemoChatMessages, TheClassChatNamesTheTeacherAsStaffWhenTheMembersCome) {
    constexpr cocos2d::ccColor3B kStaffName{0, 120, 200};  // the rows' colour of a staff member's name
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    vqWeChatDetailScene* chat = openClassChat();
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(harness.stepUntil([&] {
        for (const auto& [name, colour] : senderNames(chat))
            if (name == "Wang Fang" && colour.r == kStaffName.r && colour.g == kStaffName.g &&
                colour.b == kStaffName.b)
                return true;
        return false;
    }));
    CGroupInfo* zone = GetSessionDataServices().FindZone(601);
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(harness.stepUntil([&] { return zone->MutedFetched(); }))
        << "the screen heard the members come and asked for the muted list";
}

// pupil01's class chat with 40 unread messages, opened for the first time on this computer: when the
// class's members and its pinned text (none) have come from the platform, the list keeps the height of its
// frame and shows the newest message whole at its bottom, where it stood blank before.
TEST_F(DemoChatMessages, AClassChatFirstOpenedWithFortyUnreadShowsTheNewestAtTheBottom) {
    constexpr int kUnread = 40;
    ASSERT_TRUE(
        platform.db().run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                          "INSERT INTO chats(session_id, zone_id, from_id, to_id, ts, cb_id, body) "
                          "SELECT '601', 601, 2002, 0, 1767500000000 + i * 1000, 'unread-' || i, "
                          "'{\"Type\":\"text\",\"Text\":\"unread ' || i || '\"}' FROM n",
                          {int64_t{kUnread}}));
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    vqWeChatDetailScene* chat = openClassChat();
    ASSERT_NE(chat, nullptr);
    CListView* list = chat->messageList()->listView;
    const float frame = list->getViewSize().height;
    ASSERT_TRUE(harness.stepUntil([&] {
        const auto names = senderNames(chat);
        return list->GetCellCount() >= kUnread && !names.empty() && names.back().first == "Ben Pupil";
    })) << "the members named the newest message's sender";
    harness.steps(30);
    EXPECT_FLOAT_EQ(list->getViewSize().height, frame) << "no pinned text: the list keeps its frame";
    EXPECT_EQ(list->GetLastVisible(), list->GetCellCount()) << "the newest row is in view";
    EXPECT_LT(list->GetFirstVisible(), list->GetLastVisible()) << "rows are in view";
    cocos2d::CCNode* newest = list->GetCellAt(list->GetCellCount() - 1)->GetNode();
    ASSERT_NE(newest, nullptr);
    const float bottom = list->convertToNodeSpace(newest->convertToWorldSpace(cocos2d::CCPoint(0, 0))).y;
    EXPECT_GE(bottom, -0.5f) << "whole";
    EXPECT_LT(bottom, 1.0f) << "at the bottom";
}

}  // namespace
