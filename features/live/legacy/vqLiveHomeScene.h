#pragma once

#include "features/live/vqLiveFilterScene.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <string>
#include <vector>

class CLCBase;
class CLCLayout;
class CLCListView;
class vqHttpResponse;
namespace vqLiveVideoV2 {
class vqLivePopMenuScene;
}
class vqLiveBroadcastStart;
class vqLiveData;
class vqLiveItemInfo;

namespace cocos2d {
class CCNode;
class CCScene;
class CCTouch;
}  // namespace cocos2d

// The first design's home of the live lessons: all courses and meetings (mode 0), the user's own courses
// (1) or meetings (2), or the courses (3) or meetings (4) the user created with their drafts; lessons in
// cells, one a row (two in landscape), paged by number four at a time. Other features embed it in their
// own layouts for a channel of their own (createEmbedded).
class vqLiveHomeScene : public CEasyScene, public vqLiveVideoV2::vqLiveFilterListener {
public:
    class vqLiveCellNode;

    static constexpr const char* kLayout = "ui/NewLive/live_home.json";
    static constexpr const char* kLayoutOwnLists = "ui/NewLive/live_home2.json";
    static constexpr int kPageSize = 4;
    // The filters in the order of their selections and of the filter groups 1 to 3.
    enum Filter { kGrade, kSubject, kState, kFilters };
    // The design width of a landscape cell and the gap between the two cells of a row.
    static constexpr float kLandscapeCellWidth = 790;
    static constexpr float kLandscapeGap = 20;
    // The broadcast watch: the first check after 10 s, then every second; a closed broadcaster's lesson is
    // read again 3 s later.
    static constexpr float kWatchDelay = 10;
    static constexpr float kWatchInterval = 1;
    static constexpr float kRecheckDelay = 3;

    vqLiveHomeScene(vqLiveData* hub, int mode, int startTab);
    ~vqLiveHomeScene() override;
    static cocos2d::CCScene* scene(vqLiveData* hub, int mode, int startTab = 0);
    // A home on a new hub listing that channel ("v8" appId, "v9" listValue), sized into parent and added
    // to it when given; null when it cannot be made. A mode outside 0 ... 4 is 0.
    static vqLiveHomeScene* createEmbedded(CLCLayout* parent, int appId, int listValue, int mode);

    bool init() override;
    bool initWithParent(CLCLayout* parent);
    void onEnter() override;
    void keyBackClicked() override;
    void onFilterChosen(int filter, const std::vector<int32_t>& keys, const std::string& text) override;
    void onFilterClosed() override;

    // Asks for the current page (or shows the drafts on the draft tab).
    void refreshList();
    // A cell of this screen handed the lesson to the outside broadcaster: watch for it to close.
    void startBroadcastWatch(const std::string& liveId);
    // The attempt of a cell to start the broadcaster lives as long as this screen or the next attempt.
    void keepBroadcastStart(vqLiveBroadcastStart* start);
    // A cell's lesson went away: the list is built again (landscape) or loses that cell.
    void removeCell(vqLiveCellNode* cell);

    vqLiveData* hub() const { return m_pHub; }
    int mode() const { return m_nMode; }
    int tab() const { return m_nTab; }
    int page() const { return m_nPage; }
    void setPage(int page) { m_nPage = page; }
    bool embedded() const { return m_bEmbedded; }
    bool landscape() const { return m_bLandscape; }
    CLCListView* list() const { return m_pList; }
    const std::vector<int32_t>& selection(Filter filter) const { return m_selections[filter]; }
    const std::string& watchedLesson() const { return m_broadcastId; }
    // A course list: the request kind, the filter headers and the empty hint follow it.
    bool showsCourses() const;

private:
    bool createdLessons() const { return m_nMode == 3 || m_nMode == 4; }
    bool onDraftTab() const { return createdLessons() && m_nTab == 1; }
    bool setUpTabs();
    void setUpTitle();
    bool setUpList();
    void fitIntoParent(CLCLayout* parent);
    void setUpTopButtons();
    void selectTab(int tab);
    void clearRows();
    void showDrafts();
    void addCells(vqLiveItemInfo* first, vqLiveItemInfo* second);
    vqLiveCellNode* makeCell(vqLiveItemInfo* record);
    void finishPage(int entries);
    void updateEmptyHint(bool show);
    void onFilterKeys(int status, vqHttpResponse* response, void* userData);
    void onLiveListReply(int status, vqHttpResponse* response, void* userData);
    bool onListEvent(int id, void* data1, void* data2, void* userData);
    void openRow(cocos2d::CCNode* row);
    bool onTabClicked(int id, void* sender, void* data, void* userData);
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    bool onNewLessonClicked(int id, void* sender, void* data, void* userData);
    void onCreateMenuChosen(vqLiveVideoV2::vqLivePopMenuScene* menu, int index);
    bool onMyClicked(int id, void* sender, void* data, void* userData);
    bool onSuperviseClicked(int id, void* sender, void* data, void* userData);
    bool onFilterHeaderClicked(int id, void* sender, void* data, void* userData);
    void onQuitLivingAnswered(int boxId, int buttonId, void* box, void* userData);
    void startNewLesson(int type);
    bool refusesWhileBroadcasting();
    bool broadcasting() const;
    void showHeaders();
    CLCBase* header(int index);
    void watchBroadcaster(float dt);
    void checkBroadcastLesson(float dt);
    void onBroadcastLessonReply(int status, vqHttpResponse* response, void* userData);
    void stopWatch();

    vqLiveData* m_pHub;
    int m_nMode;
    int m_nTab;
    int m_nPage = 1;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pTemplate = nullptr;
    bool m_bLandscape = false;
    bool m_bEmbedded = false;
    bool m_bFirstEntry = true;
    float m_fListBaseHeight = 0;
    std::vector<int32_t> m_selections[kFilters];
    // The lesson handed to the broadcaster from here: kept by id, the cells come and go with the list.
    std::string m_broadcastId;
    bool m_bBroadcasting = false;
    // Replies to list requests asked before the last reload are dropped.
    int m_nListTicket = 0;
    float m_fLastTouchX = -1;
    vqLiveItemInfo* m_pWatchRecord = nullptr;
    vqLiveBroadcastStart* m_pBroadcastStart = nullptr;
};

// The first design's entry of app 1068: a lesson by id (its detail screen), else the home in mode 0 on
// that tab.
cocos2d::CCScene* CreateLegacyLiveScene(const char* liveId, int tab);
