/*
 * Runs the chat screens on the demo platform through what a pupil does: sending a text from the
 * tab, opening a photo, a share and a video, and playing a voice message. The tests follow one
 * pattern: sign in, step frames until the session's records have arrived, open the conversation,
 * find bubbles by walking the list from its last row, then act on them and check the screen, the
 * record or the platform's database. Opening a conversation before its records are there would
 * leave the bubble searches with nothing to find, so that wait comes first.
 */
#include "base/vqFileSystem.h"
#include "engine/core/CCLabelTTF.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/screens/IWeChatContent.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqWeChatDetailScene.h"
#include "features/chat/screens/vqWeChatMessageCell.h"
#include "features/chat/screens/vqWeChatDownloadImageNode.h"
#include "features/chat/screens/vqShareTaskNode.h"
#include "features/chat/screens/vqWeChatVideoLayer.h"
#include "features/chat/screens/CDownloadVideoNode.h"
#include "features/chat/screens/vqWeChatVoiceNode.h"
#include "features/chat/screens/vqWeChatScene.h"
#include "features/chat/vqChatFeature.h"
#include "tests/e2e/DemoShellFixture.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSourceResources.h"
#include "testing/ScriptedVideoPlayers.h"
#include "testing/ViewerScreens.h"
#include "ui/scene/viewers/CImageViewScene.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/nodes/CUpDownVoiceNode.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The shell with the real chat feature: its service, its tab and its conversation screens.
class DemoChatScreens : public vqtest::DemoPlatformShell {
protected:
    // Returns null both when no scene runs and when the running one belongs to another class, so
    // the tests also use it to tell which screen is on top. User data is an untyped pointer: it is
    // read back as CCObject first, and only then can dynamic_cast check the real class.
    template <typename Screen>
    Screen* runningScreen() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
    }
    // The centre of a node in the window, where a finger would touch it.
    static cocos2d::CCPoint centreOf(cocos2d::CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    }
    // Rows without chat content are passed over, so the result is the last row that holds a
    // message, or null when there is none.
    static IWeChatContent* newestBubble(vqWeChatDetailScene* screen) {
        CListView* list = screen->messageList()->listView;
        for (int i = list->GetCellCount() - 1; i >= 0; --i) {
            if (IWeChatContent* content = vqWeChatMessageCell::contentOf(list->GetCellAt(i)->GetNode()))
                return content;
        }
        return nullptr;
    }

    // The newest shown bubble of that class that the test wants.
    template <typename Node>
    static Node* newestBubbleOf(vqWeChatDetailScene* screen, bool (*wanted)(Node*) = nullptr) {
        // Starts at the last row, where the newest message sits. A row whose cell has no node yet
        // is skipped, as is one whose content is of another class. The filter is a plain function
        // pointer, so a lambda passed here can't capture anything.
        CListView* list = screen->messageList()->listView;
        for (int i = list->GetCellCount() - 1; i >= 0; --i) {
            cocos2d::CCNode* cell = list->GetCellAt(i)->GetNode();
            auto* node =
                cell ? dynamic_cast<Node*>(cell->getChildByTag(vqWeChatMessageCell::kContentTag)) : nullptr;
            if (node && (wanted == nullptr || wanted(node)))
                return node;
        }
        return nullptr;
    }

    vqtest::ScopedSourceResources resources;
    vqChatFeature realChat;
    // Declared after realChat because members are destroyed in reverse order: the registration
    // goes first and never outlives the feature it refers to.
    vqtest::ScopedService<vqChatServices> realChatRegistered{realChat};
};

// A pupil opens the chat tab, sees the seeded chats, opens the teacher's, sends "hello", sees it done once
// the platform acknowledged it, and goes back to the tab.
TEST_F(DemoChatScreens, APupilSendsAMessageFromTheChatTab) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    // Both chats must have a last message id, zero meaning none yet, before the tab is opened and
    // its rows are counted.
    ASSERT_TRUE(harness.stepUntil([&] {
        vqIMSessionItemInfo* session = vqChatEntry::FindChatSession("1001-2001");
        return session && session->m_nLocalLastId != 0 && vqChatEntry::FindChatSession("601") &&
               vqChatEntry::FindChatSession("601")->m_nLocalLastId != 0;
    }));
    ASSERT_TRUE(app->SwitchHomeTab(1));
    harness.step();
    vqWeChatScene* home = runningScreen<vqWeChatScene>();
    ASSERT_NE(home, nullptr) << "the chat tab is the chat's home";
    const std::vector<std::string> keys = home->shownKeys();
    ASSERT_GE(keys.size(), 2u);
    ASSERT_NE(home->rowOf("1001-2001"), nullptr);

    harness.tap(centreOf(home->rowOf("1001-2001")));
    harness.step();
    vqWeChatDetailScene* chat = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->session()->getSessionId(), "1001-2001");

    // Focus comes before typing so that the text lands in this editor, and the text is what brings
    // up the send button.
    chat->editor()->Focus();
    harness.typeText("hello");
    harness.step();
    cocos2d::CCNode* send = chat->FindControl("Button_send");
    ASSERT_NE(send, nullptr);
    ASSERT_TRUE(send->isVisible()) << "the send button shows while the editor holds text";
    harness.tap(centreOf(send));
    harness.step();
    EXPECT_STREQ(chat->editor()->GetText(), "");
    const std::vector<vqIMRecordItemInfo*>& records = chat->session()->getRecordList()->records();
    ASSERT_FALSE(records.empty());
    // The record joins the list at once, before the platform has answered, so the last one is the
    // message just sent. The body check below confirms it.
    vqIMRecordItemInfo* sent = records.back();
    EXPECT_NE(sent->body().find("hello"), std::string::npos);
    // The bubble is looked up again on each pass instead of being kept, so a rebuilt cell can't
    // leave a stale pointer. Record and bubble are checked together because the screen could lag
    // behind the record.
    ASSERT_TRUE(harness.stepUntil([&] {
        IWeChatContent* bubble = newestBubble(chat);
        return sent->m_nStatus == vqIMRecordItemInfo::kDelivered && bubble &&
               bubble->resourceState() == IWeChatContent::kDone;
    }));
    // Exactly one row is expected: a message stored twice would give 2 and fail, as would one that
    // never got there.
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM chats WHERE session_id = '1001-2001' AND "
                                      "from_id = 2001 AND body LIKE '%hello%'",
                                      {}, "0"),
              "1");

    chat->keyBackClicked();
    harness.step();
    // Compares the pointer, so going back must uncover the same tab screen and not build another.
    EXPECT_EQ(runningScreen<vqWeChatScene>(), home);
}

}  // namespace

namespace {

// A pupil opens the chat with a classmate: the photo comes from the platform and opens in the viewer, the
// share shows its card, and the video opens full screen, fetched from the platform and played.
TEST_F(DemoChatScreens, APupilSeesAClassmatesPictureShareAndVideo) {
    vqtest::ScriptedVideoPlayers players;
    vqtest::ScopedService<vqVideoPlayerServices> playersRegistered{players};
    vqtest::ViewerScreens viewers;
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    // The bubbles searched for below come from these records, so the chat is opened only once at
    // least six are in.
    ASSERT_TRUE(harness.stepUntil([&] {
        vqIMSessionItemInfo* session = vqChatEntry::FindChatSession("2001-2003");
        return session && session->getRecordList()->records().size() >= 6;
    }));
    ASSERT_TRUE(vqChatEntry::OpenChatWithUser(2003));
    harness.step();
    vqWeChatDetailScene* chat = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(chat, nullptr);
    vqWeChatDownloadImageNode* photo = newestBubbleOf<vqWeChatDownloadImageNode>(
        chat, [](vqWeChatDownloadImageNode* node) { return node->isPhoto(); });
    // Without a filter this is the newest share, "School sports day". The filtered search further
    // down finds "Class trip", a different card, which must therefore stand higher in the list.
    auto* share = newestBubbleOf<vqShareTaskNode>(chat);
    auto* video = newestBubbleOf<CDownloadVideoNode>(chat);
    ASSERT_NE(photo, nullptr);
    ASSERT_NE(share, nullptr);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(share->titleLabel()->text, "School sports day");
    ASSERT_TRUE(harness.stepUntil([&] { return photo->imageNode()->IsLoaded(); }))
        << "the photo comes from the platform";
    auto* wide = newestBubbleOf<vqShareTaskNode>(
        chat, [](vqShareTaskNode* node) { return node->widePicture() != nullptr; });
    ASSERT_NE(wide, nullptr) << "a share flagged wide is a wide card";
    EXPECT_EQ(wide->titleLabel()->text, "Class trip");
    // The wide picture's node exists before its image does; a width above zero tells that the
    // image has been loaded.
    ASSERT_TRUE(harness.stepUntil([&] {
        return static_cast<CLCImage*>(wide->widePicture())->GetImageSize().width > 0;
    })) << "its picture comes from the platform";

    // Fires the list's tap event with the bubble's parent, the cell, instead of touching the
    // window, so the row needn't be scrolled into view.
    chat->messageList()->event.Fire(CListView::kOwnerTap, photo->getParent(), nullptr);
    harness.step();
    EXPECT_NE(runningScreen<CImageViewScene>(), nullptr) << "the photo opens in the viewer";
    harness.director().popScene();
    harness.step();
    ASSERT_EQ(runningScreen<vqWeChatDetailScene>(), chat);

    // Coming back builds the cells again.
    video = newestBubbleOf<CDownloadVideoNode>(chat);
    ASSERT_NE(video, nullptr);
    chat->messageList()->event.Fire(CListView::kOwnerTap, video->getParent(), nullptr);
    harness.step();
    vqWeChatVideoLayer* layer = runningScreen<vqWeChatVideoLayer>();
    ASSERT_NE(layer, nullptr);
    // A player is made only after the file has been fetched, so this wait covers the download too.
    // By then the waiting sign must be gone.
    ASSERT_TRUE(harness.stepUntil([&] { return players.made > 0; })) << "the video is fetched, then played";
    EXPECT_EQ(layer->waitSign(), nullptr);
    layer->keyBackClicked();
    harness.step();
    EXPECT_EQ(runningScreen<vqWeChatDetailScene>(), chat);
}

}  // namespace

namespace {

// A pupil opens a classmate's voice message: the recording comes from the platform, a tap plays the
// fetched file, and the record counts as heard when the chat is opened again.
TEST_F(DemoChatScreens, APupilPlaysAClassmatesVoice) {
    vqtest::RecordingPlatform player;
    vqtest::ScopedService<CPlatformInterface> playerRegistered{&player};
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] {
        vqIMSessionItemInfo* session = vqChatEntry::FindChatSession("2001-2004");
        return session && !session->getRecordList()->records().empty();
    }));
    ASSERT_TRUE(vqChatEntry::OpenChatWithUser(2004));
    harness.step();
    vqWeChatDetailScene* chat = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(chat, nullptr);
    vqWeChatVoiceNode* voice = newestBubbleOf<vqWeChatVoiceNode>(chat);
    ASSERT_NE(voice, nullptr);
    // The label is the length in seconds followed by a double quote: one and a half seconds reads
    // 1.5".
    EXPECT_STREQ(voice->lengthLabel()->getString(), "1.5\"");
    // The tap below is given a single frame to start playback, so the file has to be there
    // beforehand.
    ASSERT_TRUE(harness.stepUntil([&] { return voice->clip()->IsReady(); }))
        << "the recording comes from the platform";
    // Checked before and after the tap, so the dot's absence later is known to come from playing.
    EXPECT_NE(voice->unplayedDot(), nullptr);

    chat->messageList()->event.Fire(CListView::kOwnerTap, voice->getParent(), nullptr);
    harness.step();
    ASSERT_EQ(player.played.size(), 1u);
    EXPECT_TRUE(vq_file_exists(player.played[0].c_str())) << "the fetched file plays";
    EXPECT_EQ(voice->unplayedDot(), nullptr);
    // The flag is set on the record, which outlasts the bubble. That is what lets the reopened
    // chat know the message was heard.
    EXPECT_EQ(vqChatEntry::FindChatSession("2001-2004")->getRecordList()->records().back()->m_nReadFlag, 1)
        << "the record is marked heard";
    chat->keyBackClicked();
    harness.step();

    ASSERT_TRUE(vqChatEntry::OpenChatWithUser(2004));
    harness.step();
    // Both pointers are taken afresh, since the earlier screen was closed; isPlayed() is thus
    // asked of the bubble in the reopened chat, which nobody has tapped.
    chat = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(chat, nullptr);
    voice = newestBubbleOf<vqWeChatVoiceNode>(chat);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->isPlayed()) << "heard once, heard for good";
}

}  // namespace
