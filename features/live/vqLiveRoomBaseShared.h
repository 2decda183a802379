#pragma once

#include "engine/core/CCGeometry.h"
#include "features/chat/public/vqLiveRoomClient.h"
#include "features/live/vqLiveFullScreenRoom.h"
#include "features/live/vqLiveLentParts.h"
#include "features/live/vqLiveRoomChatLink.h"
#include "runtime/vqDialogServices.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <memory>
#include <string>

class CLCBase;
class CLCListView;
class CLCText;
class CLCVideo;
class vqHttpResponse;
class vqInputLayer;
class vqJson;

namespace cocos2d {
class CCScene;
class CCSprite;
}  // namespace cocos2d

namespace vqLiveVideoV2 {
class vqLiveChatView;
class vqLiveFullScreenScene;
}  // namespace vqLiveVideoV2

// What the live rooms of both designs share: the video control, its control bar and the turning waiting
// picture, lent to the full-screen player and taken back; the chat page (the chat view over the page list,
// the input area and the input bar) with what the bar reports about its focus, its layout and the texts
// typed; the chat connection with its viewer count; the answer to the meeting registration and closing the
// room. Each design gives its hub, its player and what it does once the lesson is read.
class vqLiveRoomBaseShared : public CEasyScene, public vqLiveVideoV2::vqLiveFullScreenRoom {
public:
    static constexpr int kOverlayZ = 10000;
    static constexpr int kChatPageZ = 5;
    // Leaving after more than this many seconds makes the lesson lists reload.
    static constexpr float kListDirtySeconds = 300;

    ~vqLiveRoomBaseShared() override;
    void keyBackClicked() override { closeRoom(); }

    void forgetFullScreen(vqLiveVideoV2::vqLiveFullScreenScene* player) override;
    // The full-screen player is pushed with the video and the bar, or, when shown, closed again.
    void onFullScreenButton() override;
    // The input bar's focus, layout and typed text for the chat; other events go to `onMoreInputBarEvent`.
    bool onInputBarEvent(int id, void* data, void* sender, void* userData);

    // The full-screen player shown over the room, null while there is none.
    vqLiveVideoV2::vqLiveFullScreenScene* fullScreen() const { return m_pFullScreen; }
    CLCVideo* video() const { return m_pVideo; }
    CLCBase* controlBar() const { return m_pControlBar; }
    // The room's chat connection, null without one.
    vqLiveRoomClient* chat() const { return m_chat.get(); }
    vqInputLayer* inputBar() const { return m_pInputBar; }
    int32_t viewerCount() const { return m_nViewerCount; }
    bool isStopped() const { return m_bStopped; }
    bool isWaitingSpriteShown() const;
    cocos2d::CCSprite* waitingSprite() const { return m_pWaitingSprite; }

protected:
    vqLiveRoomBaseShared() = default;

    // This design's player over the room, in a new scene; null when it cannot be built.
    virtual cocos2d::CCScene* makeFullScreen() = 0;
    // The input bar's events that are not the chat's focus, layout or text.
    virtual bool onMoreInputBarEvent(int id, vqJson* record);
    // A line the user sent flies as the user's bullet comment through the hub.
    virtual void addBarrage(const std::string& line) = 0;
    // The hub's lesson lists reload when they are shown next.
    virtual void markListDirty() = 0;
    // Timers of the room's own to drop when it closes.
    virtual void onClosing() {}
    // The waiting picture where the picture now is, in the room or in full screen.
    virtual void showWaitingSprite() = 0;

    // The player took the video and the bar: the bar is laid out across it, the waiting picture moves over.
    void lendToFullScreen(vqLiveVideoV2::vqLiveFullScreenScene* player);
    // Back from the player: the video into the picture area, the bar into the video panel.
    void takeBackLentParts();
    // The picture stops and the control leaves the list of playing videos.
    void stopVideo();
    bool createWaitingSprite();
    void hideWaitingSprite();
    // A new input bar with those flags, retained, its events to `onInputBarEvent`; in a room wider than high
    // it is the bar's landscape form at that x (where the layout's input area "Panel_18" stands).
    vqInputLayer* makeInputBar(int flags, float landscapeX);
    // The chat view over the page list, sized as the list; the layout's "Panel_37" is kept as the input area
    // and the view's row templates leave the list.
    void adoptChatView(vqLiveVideoV2::vqLiveChatView* view, CLCListView* list, CLCBase* ownTemplate,
                       CLCBase* othersTemplate);
    // The chat page: the input area, the chat view and, with a chat connection, the input bar.
    void showChatPage();
    void hideChatPage();
    void layoutChatArea();
    // The chat's next record to show or act on, one a frame so that a burst of them never stalls a frame.
    bool nextChatRecord(vqLiveRoomClient::Message* message);
    // label null for the user's own line.
    void addChatLine(const std::string& text, const char* label);
    // A user's words: the user's own echo as an own line, another user's with the name and as a bullet
    // comment. A record is the user's own only with a name: the sending client writes name and id itself.
    void addUserLine(const vqLiveRoomClient::Message& message, const std::string& text);
    // Only a line that went out is shown; a failed send leaves the chat and the bullet comments as they were.
    void sendChatText(const std::string& text);
    void showViewerCount(int32_t count);
    void onAddMeetingUserReply(int status, vqHttpResponse* response, void* userData);
    void onNotFoundClosed(int eventId, int buttonId, void* box, void* sender);
    void closeRoom();
    // The video panel, the picture's area and the status overlay with its text, as both rooms' layouts name
    // them; false when one of the first three is missing.
    bool findVideoParts();

    CLCBase* m_pVideoPanel = nullptr;
    CLCBase* m_pPictureArea = nullptr;
    CLCBase* m_pStatusOverlay = nullptr;
    CLCText* m_pStatusLabel = nullptr;
    CLCVideo* m_pVideo = nullptr;      // retained
    CLCBase* m_pControlBar = nullptr;  // retained: lent to the full-screen player
    vqLiveVideoV2::vqLiveLentParts m_lent;
    // Shown over the room, not retained; it tells the room when it goes.
    vqLiveVideoV2::vqLiveFullScreenScene* m_pFullScreen = nullptr;
    cocos2d::CCSprite* m_pWaitingSprite = nullptr;  // retained
    std::unique_ptr<vqLiveRoomClient> m_chat;
    vqLiveVideoV2::vqLiveUserCountPoll m_userCountPoll;
    CLCText* m_pViewerCountLabel = nullptr;
    int32_t m_nViewerCount = 0;
    vqLiveVideoV2::vqLiveChatView* m_pChatView = nullptr;  // retained
    vqInputLayer* m_pInputBar = nullptr;                   // retained
    CLCBase* m_pChatInputArea = nullptr;                   // retained
    // The page list the chat view lies over.
    CLCListView* m_pChatList = nullptr;
    cocos2d::CCSize m_chatAreaSize;
    float m_fRoomSeconds = 0;
    bool m_bStopped = false;
    bool m_bClosing = false;
};

// The hub and lesson of a design's live room, both held while the room lives; the hub's bullet comments
// are cleared when it goes.
template <class Hub, class Record>
class vqLiveRoomBaseOver : public vqLiveRoomBaseShared {
protected:
    vqLiveRoomBaseOver(Hub* hub, Record* lesson) : m_pHub(hub), m_pLesson(lesson) {
        m_pHub->retain();
        m_pLesson->retain();
    }
    ~vqLiveRoomBaseOver() override {
        m_pHub->barrage().clear();
        m_pLesson->release();
        m_pHub->release();
    }

    // What the room does with the lesson once its information was read.
    virtual void onLessonRead() = 0;
    // The lesson server's information; a reply that does not parse says so, and its OK closes the room.
    void onLiveInfoReply(int status, vqHttpResponse* response, void*) {
        GetDialogServices().HideWaitingBox();
        if (m_bClosing)
            return;
        if (!m_pHub->parseLiveInfo(m_pLesson, status, response)) {
            GetDialogServices().ShowMsgBox("@msg_livevideo_idnotfound", nullptr,
                                           kMsgBoxOk | kMsgBoxExclamationIcon, this,
                                           msgbox_selector(vqLiveRoomBaseOver::onNotFoundClosed));
            return;
        }
        onLessonRead();
    }
    void addBarrage(const std::string& line) override { m_pHub->addBarrage(line); }
    void markListDirty() override { m_pHub->listDirty = true; }

    Hub* m_pHub;
    Record* m_pLesson;
};
