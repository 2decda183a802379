/*
 * Plays a classmate's video message full screen on the demo platform and follows it through
 * playback, a tap for the controls, the end of the clip, a replay and the way back. The fixture
 * registers real chat, media, picture, time bar and player services. The test then signs in, waits
 * for the session's records, opens the conversation, finds the newest video bubble and taps it to
 * reach the video layer. Fetching and playing finish some frames later, so those steps wait on a
 * condition with stepUntil instead of checking at once.
 */
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/screens/CDownloadVideoNode.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqWeChatDetailScene.h"
#include "features/chat/screens/vqWeChatMessageCell.h"
#include "features/chat/screens/vqWeChatVideoLayer.h"
#include "features/chat/vqChatFeature.h"
#include "features/media/vqMediaTools.h"
#include "platform/win/vqVideoPlayerProvider.h"
#include "tests/e2e/DemoShellFixture.h"
#include "tests/e2e/PlayingVideoChecks.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSourceResources.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/media/vqTimeBarProvider.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/nodes/vqDownloadImageNodeProvider.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A classmate's video message on the real media player, as the pupil sees it full screen.
class DemoChatVideoPlayback : public vqtest::DemoPlatformShell {
protected:
    void SetUp() override {
        vqtest::DemoPlatformShell::SetUp();
        // SDL's dummy driver lets audio open on a machine without a sound device. The last
        // argument replaces a value already in the environment, and it has to be set before the
        // player opens its audio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    vqWeChatVideoLayer* runningLayer() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        // User data is an untyped pointer, so it is taken as a CCObject first and then cast
        // dynamically. Another screen gives null, which the test's last check relies on after the
        // back key.
        return scene ? dynamic_cast<vqWeChatVideoLayer*>(static_cast<cocos2d::CCObject*>(scene->getUserData()))
                     : nullptr;
    }
    static cocos2d::CCPoint centreOf(cocos2d::CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    }
    // The picture the control shows while no frame is shown.
    static CDownloadImageNode* pictureIn(cocos2d::CCNode* node) {
        // Searches depth first, the node itself before its children. A null node fails the cast,
        // gets no children array and so ends in null.
        if (auto* picture = dynamic_cast<CDownloadImageNode*>(node))
            return picture;
        cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i)
            if (CDownloadImageNode* picture = pictureIn(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))))
                return picture;
        return nullptr;
    }
    static CDownloadVideoNode* newestVideo(vqWeChatDetailScene* screen) {
        CListView* list = screen->messageList()->listView;
        // Goes from the last row upwards, so the first match is the lowest video in the list. Rows
        // without a node, or with other content under the tag, fail the cast and are passed over.
        for (int i = list->GetCellCount() - 1; i >= 0; --i) {
            cocos2d::CCNode* cell = list->GetCellAt(i)->GetNode();
            if (auto* node = cell ? dynamic_cast<CDownloadVideoNode*>(cell->getChildByTag(vqWeChatMessageCell::kContentTag))
                                  : nullptr)
                return node;
        }
        return nullptr;
    }

    // Each service is declared before the ScopedService that refers to it. Members are destroyed
    // in reverse order, so the registration goes first, while its service still exists; keep the
    // pairs in this order.
    vqtest::ScopedSourceResources resources;
    vqChatFeature realChat;
    vqtest::ScopedService<vqChatServices> realChatRegistered{realChat};
    vqMediaTools tools;
    vqtest::ScopedService<vqMediaToolsServices> toolsRegistered{tools};
    vqDownloadImageNodeProvider pictureNodes;
    vqtest::ScopedService<vqDownloadImageNodeServices> pictureNodesRegistered{pictureNodes};
    vqTimeBarProvider timeBars;
    vqtest::ScopedService<vqTimeBarServices> timeBarsRegistered{timeBars};
    vqVideoPlayerProvider players;
    vqtest::ScopedService<vqVideoPlayerServices> playersRegistered{players};
};

// The video plays in place of its cover, and a tap shows its time bar and the close button.
TEST_F(DemoChatVideoPlayback, AClassmatesVideoPlaysWithItsControls) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] {
        // Looked up again on each pass, since the session is null until it has come from the
        // platform. The chat is opened once at least six records are in, so that the list has its
        // messages when it is searched.
        vqIMSessionItemInfo* session = vqChatEntry::FindChatSession("2001-2003");
        return session && session->getRecordList()->records().size() >= 6;
    }));
    ASSERT_TRUE(vqChatEntry::OpenChatWithUser(2003));
    harness.step();
    auto* chat = dynamic_cast<vqWeChatDetailScene*>(
        static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserData()));
    ASSERT_NE(chat, nullptr);
    CDownloadVideoNode* bubble = newestVideo(chat);
    ASSERT_NE(bubble, nullptr);
    // The tap is fired as the list's own event, so it does not matter whether the bubble is
    // scrolled into view. The bubble was found as a direct child of its cell, which makes its
    // parent the cell the event expects.
    chat->messageList()->event.Fire(CListView::kOwnerTap, bubble->getParent(), nullptr);
    harness.step();
    vqWeChatVideoLayer* layer = runningLayer();
    ASSERT_NE(layer, nullptr);
    CLCVideo* video = layer->video();
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return video->frameSprite != nullptr; }))
        << "the video is fetched, then played";
    EXPECT_EQ(layer->cover(), nullptr) << "the first picture takes the cover's place";
    EXPECT_TRUE(video->frameSprite->isVisible());
    vqtest::ExpectPlaysOn(harness, video, 320, 240);

    // A tap on the picture shows the time bar and the close button.
    harness.tap(centreOf(video));
    harness.step();
    ASSERT_NE(video->progressBar, nullptr);
    EXPECT_TRUE(video->progressBar->isVisible());
    EXPECT_TRUE(layer->closeButton()->isVisible());

    // Once it has ended, the message's cover stands in the picture's place, ready to play again.
    ASSERT_TRUE(harness.stepUntil([&] { return video->playState == CLCVideo::kNoPlayer; }));
    // The cover may sit at some depth below the content node, hence the recursive search instead
    // of a look at its direct children.
    CDownloadImageNode* cover = pictureIn(video->contentNode);
    ASSERT_NE(cover, nullptr) << harness.dumpTree(layer);
    EXPECT_EQ(cover->GetCurrentReference(), "chat-lesson-cover.png");
    video->TogglePlay();
    EXPECT_TRUE(harness.stepUntil([&] { return video->frameSprite != nullptr; })) << "it plays again";
    layer->keyBackClicked();
    harness.step();
    EXPECT_EQ(runningLayer(), nullptr);
}

}  // namespace
