#pragma once

#include "engine/core/ccTypes.h"
#include "features/live/legacy/vqLiveChatView.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/vqLiveRoomBaseShared.h"
#include "features/live/vqLiveRoomRules.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLCCheckButton;
class CTouchLayerColor;

namespace cocos2d {
class CCArray;
}

namespace vqLiveVideoV2 {
class vqLiveMemberRows;
}

// The first design's live room: always a live stream at the high quality, tried again after a growing
// delay when it breaks, and seven fixed tab buttons under the picture (a lesson shows chat and tabs 1 to 3,
// a meeting chat, its introduction, materials and members). A free lesson is registered as joined when the
// room is entered. The video can be watched in full screen, where the player runs the room's playback.
// UI thread only.
class vqLiveLivingScene : public vqLiveRoomBaseOver<vqLiveData, vqLiveItemInfo> {
public:
    static constexpr const char* kLayout = "ui/NewLive/liveing.json";
    static constexpr int kTabCount = 7;
    static constexpr int kMembersTab = 6;

    vqLiveLivingScene(vqLiveData* hub, vqLiveItemInfo* lesson);
    ~vqLiveLivingScene() override;
    // The room in a new scene; null when it cannot be built.
    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveItemInfo* lesson);
    // Makes the rooms that the cells and the detail screen open.
    static void Register();

    bool init() override;
    void onEnter() override;
    void onExit() override;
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
    bool videoStarted() const { return m_bVideoStarted; }
    // The overlay's text while it is shown, else empty.
    std::string statusText() const;
    vqLiveChatView* chatView() const { return static_cast<vqLiveChatView*>(m_pChatView); }
    bool showsBarrage() const { return m_bShowBarrage; }

    bool onTabSelected(int id, void* sender, void* data, void* userData);
    bool onVideoEvent(int id, void* sender, void* player, void* userData);
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    bool onBarrageCheck(int id, void* sender, void* data, void* userData);
    bool onQualityControl(int id, void* sender, void* data, void* userData);
    bool onFullScreenControl(int id, void* sender, void* data, void* userData);
    // The server's command to end the lesson: the picture stops for good.
    void stopLesson();

    void enterFullScreen(vqLiveVideoV2::vqLiveFullScreenScene* player) override;
    void playOnStage() override;
    void leaveStage() override;
    void runPlayback(float dt) override;

private:
    cocos2d::CCScene* makeFullScreen() override;
    void onLessonRead() override;
    bool bindWidgets();
    void bindControlBar();
    void bindTabs();
    void onVideoPanelTouched(cocos2d::CCNode* node, int phase);
    void showBarrage();
    void requestLesson();
    void startPlayback();
    bool createVideo();
    void playStream();
    void onPlaybackFailed();
    void showTabs();
    void showCurrentTab();
    // The page of that text, built the first time it is shown and kept in `kept`.
    void showIntroduction(const std::string& content, cocos2d::CCArray** kept);
    void showCourseware();
    void addNote(const char* key);
    void showStatus(const char* key);
    void showWaitingSprite() override;
    // The chat, in vqLiveLivingSceneChat.cpp.
    bool buildChatPage();
    void setUpChat();
    void pumpChatMessage();
    void onServerLine(const std::string& line);
    void showMembers();
    void onMembersReply(int status, vqHttpResponse* response, void* userData);

    vqLiveVideoV2::vqLiveServerClock m_clock;
    int32_t m_nQuality = vqLiveVideoV2::kQualityHigh;
    int32_t m_nRetryDelay = 0;
    // Seconds until the stream is tried again; negative while no attempt waits.
    float m_fReconnectIn = -1;
    int m_nTab = 0;
    int m_nPageBuilds = 0;
    bool m_bEntered = false;
    bool m_bPlaybackStarted = false;
    bool m_bVideoStarted = false;
    std::array<CLCCheckButton*, kTabCount> m_tabs{};
    cocos2d::ccColor3B m_selectedTabColour = {0, 0, 0};
    cocos2d::ccColor3B m_normalTabColour = {0, 0, 0};
    CLCListView* m_pList = nullptr;
    CTouchLayerColor* m_pTouches = nullptr;
    // The introduction pages' controls, kept once built: the lesson's or meeting's, and the teacher's.
    cocos2d::CCArray* m_pIntroControls = nullptr;    // retained
    cocos2d::CCArray* m_pTeacherControls = nullptr;  // retained
    // The text size of the room's title, a quarter of which closes an introduction page.
    float m_fFontSize = 0;
    // Where the landscape input bar stands: the x of the layout's input area.
    float m_fLandscapeBarX = 0;
    CLCBase* m_pNotePanel = nullptr;      // retained template
    CLCBase* m_pCoursewareRow = nullptr;  // retained template
    vqLiveVideoV2::vqLiveMemberRows* m_pMemberRows = nullptr;  // retained
    CLCCheckButton* m_pBarrageCheck = nullptr;
    bool m_bShowBarrage = false;
    std::vector<int32_t> m_onlineIds;
};
