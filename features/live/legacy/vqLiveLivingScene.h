#pragma once

#include "engine/core/ccTypes.h"
#include "features/chat/public/vqLiveRoomClient.h"
#include "features/live/vqLiveFullScreenRoom.h"
#include "features/live/vqLiveLentParts.h"
#include "features/live/vqLiveRoomChatLink.h"
#include "features/live/vqLiveRoomRules.h"
#include "ui/scene/CEasyScene.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLCBase;
class CLCCheckButton;
class CLCListView;
class CLCText;
class CLCVideo;
class CTouchLayerColor;
class vqHttpResponse;
class vqInputLayer;
class vqLiveChatView;
class vqLiveData;
class vqLiveItemInfo;

namespace vqLiveVideoV2 {
class vqLiveFullScreenScene;
class vqLiveMemberRows;
}

namespace cocos2d {
class CCScene;
class CCSprite;
}  // namespace cocos2d

// The first design's live room: always a live stream at the high quality, tried again after a growing
// delay when it breaks, and seven fixed tab buttons under the picture (a lesson shows chat and tabs 1 to 3,
// a meeting chat, its introduction, materials and members). A free lesson is registered as joined when the
// room is entered. The video can be watched in full screen, where the player runs the room's playback.
// UI thread only.
class vqLiveLivingScene : public CEasyScene, public vqLiveVideoV2::vqLiveFullScreenRoom {
public:
    static constexpr const char* kLayout = "ui/NewLive/liveing.json";
    static constexpr int kTabCount = 7;
    static constexpr int kMembersTab = 6;
    // Leaving after more than this many seconds makes the lesson lists reload.
    static constexpr float kListDirtySeconds = 300;

    vqLiveLivingScene(vqLiveData* hub, vqLiveItemInfo* lesson);
    ~vqLiveLivingScene() override;
    // The room in a new scene; null when it cannot be built.
    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveItemInfo* lesson);
    // Makes the rooms that the cells and the detail screen open.
    static void Register();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    void update(float dt) override;

    // The tab buttons by their numbers: "chat" 0 ... "personnel" 6.
    static const char* TabName(int tab);
    // Whether a lesson of that kind shows the tab.
    static bool ShowsTab(int liveType, int tab);

    int currentTab() const { return m_nTab; }
    // How often a tab's page was built: a second tap on the checked tab builds nothing.
    int pageBuilds() const { return m_nPageBuilds; }
    CLCCheckButton* tabButton(int tab) const { return m_tabs[tab]; }
    int32_t quality() const { return m_nQuality; }
    int32_t retryDelay() const { return m_nRetryDelay; }
    int64_t serverTime() const { return m_clock.now(); }
    bool isStopped() const { return m_bStopped; }
    bool videoStarted() const { return m_bVideoStarted; }
    CLCVideo* video() const { return m_pVideo; }
    // The overlay's text while it is shown, else empty.
    std::string statusText() const;
    // The room's chat connection, null without one.
    vqLiveRoomClient* chat() const { return m_chat.get(); }
    vqLiveChatView* chatView() const { return m_pChatView; }
    vqInputLayer* inputBar() const { return m_pInputBar; }
    int32_t viewerCount() const { return m_nViewerCount; }
    bool showsBarrage() const { return m_bShowBarrage; }

    bool onTabSelected(int id, void* sender, void* data, void* userData);
    bool onVideoEvent(int id, void* sender, void* player, void* userData);
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    bool onInputBarEvent(int id, void* data, void* sender, void* userData);
    bool onBarrageCheck(int id, void* sender, void* data, void* userData);
    bool onQualityControl(int id, void* sender, void* data, void* userData);
    bool onFullScreenControl(int id, void* sender, void* data, void* userData);
    // The server's command to end the lesson: the picture stops for good.
    void stopLesson();

    // The full-screen player shown over the room, null while there is none.
    vqLiveVideoV2::vqLiveFullScreenScene* fullScreen() const { return m_pFullScreen; }
    CLCBase* controlBar() const { return m_pControlBar; }
    void enterFullScreen(vqLiveVideoV2::vqLiveFullScreenScene* player) override;
    void forgetFullScreen(vqLiveVideoV2::vqLiveFullScreenScene* player) override;
    void playOnStage() override;
    void leaveStage() override;
    void runPlayback(float dt) override;
    void onFullScreenButton() override;

private:
    bool bindWidgets();
    void bindControlBar();
    void bindTabs();
    void onVideoPanelTouched(cocos2d::CCNode* node, int phase);
    void takeBackLentParts();
    void showBarrage();
    void requestLesson();
    void onLiveInfoReply(int status, vqHttpResponse* response, void* userData);
    void onAddMeetingUserReply(int status, vqHttpResponse* response, void* userData);
    void onNotFoundClosed(int eventId, int buttonId, void* box, void* sender);
    void startPlayback();
    bool createVideo();
    void playStream();
    void onPlaybackFailed();
    void showTabs();
    void showCurrentTab();
    void showIntroduction(const std::string& content);
    void showCourseware();
    void addNote(const char* key);
    void showStatus(const char* key);
    void showWaitingSprite();
    void hideWaitingSprite();
    void closeRoom();
    // The chat, in vqLiveLivingSceneChat.cpp.
    bool buildChatPage();
    void showChatPage();
    void hideChatPage();
    void layoutChatArea();
    void setUpChat();
    void pumpChatMessage();
    void onServerLine(const std::string& line);
    void sendChatText(const std::string& text);
    void showViewerCount(int32_t count);
    void showMembers();
    void onMembersReply(int status, vqHttpResponse* response, void* userData);

    vqLiveData* m_pHub;
    vqLiveItemInfo* m_pLesson;
    vqLiveVideoV2::vqLiveServerClock m_clock;
    int32_t m_nQuality = vqLiveVideoV2::kQualityHigh;
    int32_t m_nRetryDelay = 0;
    // Seconds until the stream is tried again; negative while no attempt waits.
    float m_fReconnectIn = -1;
    float m_fRoomSeconds = 0;
    int m_nTab = 0;
    int m_nPageBuilds = 0;
    bool m_bEntered = false;
    bool m_bPlaybackStarted = false;
    bool m_bVideoStarted = false;
    bool m_bStopped = false;
    bool m_bClosing = false;
    std::array<CLCCheckButton*, kTabCount> m_tabs{};
    cocos2d::ccColor3B m_selectedTabColour = {0, 0, 0};
    cocos2d::ccColor3B m_normalTabColour = {0, 0, 0};
    CLCListView* m_pList = nullptr;
    CTouchLayerColor* m_pTouches = nullptr;
    CLCBase* m_pVideoPanel = nullptr;
    CLCBase* m_pControlBar = nullptr;  // retained: lent to the full-screen player
    vqLiveVideoV2::vqLiveLentParts m_lent;
    // Shown over the room, not retained; it tells the room when it goes.
    vqLiveVideoV2::vqLiveFullScreenScene* m_pFullScreen = nullptr;
    CLCBase* m_pPictureArea = nullptr;
    CLCBase* m_pStatusOverlay = nullptr;
    CLCText* m_pStatusLabel = nullptr;
    CLCBase* m_pNotePanel = nullptr;      // retained template
    CLCBase* m_pCoursewareRow = nullptr;  // retained template
    vqLiveVideoV2::vqLiveMemberRows* m_pMemberRows = nullptr;  // retained
    cocos2d::CCSprite* m_pWaitingSprite = nullptr;
    CLCVideo* m_pVideo = nullptr;
    CLCCheckButton* m_pBarrageCheck = nullptr;
    bool m_bShowBarrage = false;
    std::unique_ptr<vqLiveRoomClient> m_chat;
    vqLiveChatView* m_pChatView = nullptr;  // retained
    vqInputLayer* m_pInputBar = nullptr;    // retained
    CLCBase* m_pChatInputArea = nullptr;    // retained
    cocos2d::CCSize m_chatAreaSize;
    CLCText* m_pViewerCountLabel = nullptr;
    int32_t m_nViewerCount = 0;
    vqLiveVideoV2::vqLiveUserCountPoll m_userCountPoll;
    std::vector<int32_t> m_onlineIds;
};
