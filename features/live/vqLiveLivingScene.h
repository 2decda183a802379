#pragma once

#include "engine/core/ccTypes.h"
#include "features/chat/public/vqLiveRoomClient.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveRecordingLookup.h"
#include "features/live/vqLiveRoomBaseShared.h"
#include "features/live/vqLiveRoomRules.h"
#include "features/live/vqLiveRoomSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CLCCheckButton;
class CTouchLayerColor;

namespace vqLiveVideoV2 {

class vqLiveQuestion;
class vqLiveRoomPages;
struct MediaInfo;
struct vqLiveGift;

// The live room of one lesson, meeting or series on air: the video panel with the player, its status
// overlay and control bar (full screen, quality, bullet comments, viewer count), and the page list under
// it. A live stream plays at once; a recorded broadcast plays only inside its scheduled window, from the
// point the server's clock gives, so that every viewer sees the same moment. A broken stream is tried
// again after a growing delay. UI thread only.
class vqLiveLivingScene : public vqLiveRoomBaseOver<vqLiveData, vqLiveItemInfo> {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/liveing.json";
    static constexpr float kInfoRetrySeconds = 5;
    static constexpr float kWatchLogSeconds = 10;
    // The player's buffering values for the room's streams.
    static constexpr int kBufferA = 30;
    static constexpr int kBufferB = 80;
    static constexpr int kWatchLogKind = 2;
    static constexpr int kWatchLogViewType = 1;
    static constexpr int kEventNoLoadingIndicator = 5010;
    static constexpr int kEventStreamEnded = 5005;
    // The ad configuration's key of the zone whose advert fills the wait for a lesson's start.
    static constexpr int kWaitingAdZoneKey = 14;
    static constexpr float kWaitingAdDelaySeconds = 3;
    // On the members page the list of users online is asked for this often.
    static constexpr float kUserListSeconds = 300;
    static constexpr float kUserListStartSeconds = 0.5f;

    // What the status overlay says.
    enum Status { kStatusWaiting = 1, kStatusError = 2, kStatusEnded = 3, kStatusLoading = 4 };

    vqLiveLivingScene(vqLiveData* hub, vqLiveItemInfo* lesson);
    ~vqLiveLivingScene() override;
    // The room in a new scene; null when it cannot be built.
    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveItemInfo* lesson);
    // Makes the rooms that the cards and the detail screen open.
    static void Register();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The server's command to end the lesson: the picture stops for good.
    void stopLesson();

    // One frame of what plays: the server clock and the recorded broadcast's window, retries, the watch
    // record, the chat and the viewer count, the bullet comments. The full-screen player runs it while the
    // room is off the screen.
    void runPlayback(float dt) override;
    // The full-screen player took the video, the control bar and the overlay.
    void enterFullScreen(vqLiveFullScreenScene* player) override;
    void playOnStage() override;
    void leaveStage() override;
    // The video control laid out for that size.
    static void FitVideo(CLCVideo* video, const cocos2d::CCSize& size);
    // The status overlay over that size, its text centred across and as far below the middle as the layout
    // puts it, clear of the waiting sprite there.
    static void FitStatusOverlay(CLCBase* overlay, const cocos2d::CCSize& size);
    vqLiveItemInfo* lesson() const { return m_pLesson; }
    int32_t quality() const { return m_nQuality; }
    int64_t serverTime() const { return m_clock.now(); }
    int32_t retryDelay() const { return m_nRetryDelay; }
    bool videoStarted() const { return m_bVideoStarted; }
    // The overlay's text while it is shown, else empty.
    std::string statusText() const;
    const vqLiveRoomSettings& settings() const { return m_settings; }
    // The waiting advert while it is shown.
    cocos2d::CCNode* adNode() const { return m_pAdNode; }
    vqLiveChatView* chatView() const { return m_pChatView; }
    // The input bar's flags that the room's settings gave, to come back to after a restriction.
    int32_t inputMode() const { return m_nInputMode; }
    // The flags of the input bar shown now.
    int32_t inputBarFlags() const { return m_nInputBarFlags; }
    // The users online in the room, as the server last listed them.
    const std::vector<int32_t>& onlineIds() const { return m_onlineIds; }
    // The tabs and pages under the video.
    vqLiveRoomPages* pages() const { return m_pPages; }
    // The host's in-class question, from the chat's "practise" records.
    vqLiveQuestion* question() const { return m_pQuestion; }

    // Replaces the input bar by one with these feature flags; with remember they become the input mode.
    void createInputBar(int32_t flags, bool remember);
    bool onChatViewEvent(int id, void* data, void* sender, void* userData);
    // The chat view's report for an own attachment: 0 uploaded, -1 failed.
    void onAttachmentUploaded(int result, const std::string& text);

    void onQualityOption1();
    void onQualityOption2();
    void onBarrageCheck();
    void onVideoPanelTouched(cocos2d::CCNode* node, int phase);
    void onStopLiveClicked();
    bool onVideoEvent(int id, void* sender, void* player, void* userData);

private:
    cocos2d::CCScene* makeFullScreen() override;
    bool onMoreInputBarEvent(int id, vqJson* record) override;
    void onLessonRead() override;
    void onClosing() override;
    bool bindVideoPanel();
    void bindControlBar();
    void takeBackLentParts();
    void showBarrageSwitch();
    bool onControlEvent(int id, void* sender, void* p2, void* userData);
    void requestLesson(bool withWaitingBox);
    void onRecordingChecked(int status, vqHttpResponse* response, void* userData);
    // The address the current media plays at, a recording's resource name resolved.
    std::string playUrl(bool* live) const;
    void retryLiveInfo(float);
    void startPlayback();
    bool createVideo();
    // Opens the quality's address; a recorded broadcast only inside its window. False when the address is
    // not a network stream (the overlay then says so).
    bool playCurrent();
    void reconnectStream();
    void scheduleReconnect();
    void cancelReconnect() { m_fReconnectIn = -1; }
    void onPictureShown();
    void onPlaybackFailed();
    void onRecordedOutsideWindow();
    void showStatus(bool visible, int kind);
    void followBroadcastWindow();
    bool buildChatPage();
    void showBarrage();
    // The page of the current tab: the chat, or one the pages fill in the list.
    void showCurrentTab();
    void onMembersShown();
    void pollUserList(float);
    void setUpChat();
    void pumpChatMessage();
    void onChatRecord(const vqLiveRoomClient::Message& message);
    void onExtensionRecord(const std::string& json, const std::string& name, bool own);
    void onServerRecord(const vqLiveRoomClient::Message& message);
    void applyChatSettings(const std::string& json);
    void onServerLine(const std::string& line);
    void startGift(vqJson& record);
    void announceGift(const vqLiveGift& gift);
    void showWaitingAd(float);
    // The video panel grows for the waiting advert (the page below moves down) and shrinks back.
    void layoutForAd(bool on);
    void resizeForAd(float grow, float overlayScale);
    bool mayShowWaitingAd() const;
    void showWaitingSprite() override;
    void startWatchLog();
    void stopWatchLog();
    void countPlayed(float dt);
    void reportWatchTime();
    void countRoomTime(float dt);
    void applyQuality(int32_t quality);
    void onStopLiveConfirmed(int eventId, int buttonId, void* box, void* sender);
    void onStopLiveReply(int status, vqHttpResponse* response, void* userData);

    // The lesson, or for a series its current sub-lesson, as far as playing goes.
    const MediaInfo* playedMedia() const;
    bool isRecorded() const;
    vqLiveBroadcastWindow broadcastWindow() const;

    vqLiveRoomSettings m_settings;
    vqLiveServerClock m_clock;
    int32_t m_nQuality = kQualityMiddle;
    int32_t m_nRetryDelay = 0;
    bool m_bBroadcastStarted = false;
    bool m_bVideoStarted = false;
    bool m_bEntered = false;
    bool m_bPlaybackStarted = false;
    bool m_bWatchLogRunning = false;
    float m_fWatchLogIn = 0;
    // Seconds until the stream is tried again; negative while no attempt waits.
    float m_fReconnectIn = -1;
    vqLiveRecordingLookup m_recording;
    bool m_bAdPending = false;
    bool m_bAdShown = false;
    float m_fAdExtraHeight = 0;
    cocos2d::CCSize m_videoPanelSize;
    float m_fPlayedSeconds = 0;
    cocos2d::ccColor3B m_statusColour = {255, 255, 255};
    CTouchLayerColor* m_pTouches = nullptr;
    CLCListView* m_pListView = nullptr;
    CLCCheckButton* m_pBarrageCheck = nullptr;
    cocos2d::CCNode* m_pAdNode = nullptr;
    // Held while the room lives: a gift given after the room closed is not announced.
    std::shared_ptr<std::function<void(const vqLiveGift&)>> m_giftAnnounce;
    vqLiveRoomPages* m_pPages = nullptr;
    vqLiveQuestion* m_pQuestion = nullptr;
    int32_t m_nInputMode = kChatInputRestricted;
    int32_t m_nInputBarFlags = 0;
    std::vector<int32_t> m_onlineIds;
    bool m_bUserListPolling = false;
};

}  // namespace vqLiveVideoV2
