#pragma once

#include "app/public/vqUriOrigin.h"
#include "features/live/vqLiveFilterScene.h"
#include "features/live/vqLiveItemListView.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <string>
#include <vector>

class CLCBase;
class vqHttpResponse;

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

class vqLiveData;
class vqLivePopMenuScene;

// The home of the live lessons: all courses and meetings (mode 0), the user's own courses (1) or
// meetings (2), or the courses (3) or meetings (4) the user created with their drafts, as cards in a
// staggered list that pages in four at a time, filtered by grade, subject and state.
class vqLiveHomeScene : public CEasyScene, public vqLiveItemListDelegate, public vqLiveFilterListener {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/live_home.json";
    static constexpr const char* kLayoutOwnLists = "ui/NewLiveV2/live_home2.json";
    // The filters in the order of their selections and of the filter groups 1 to 3.
    enum Filter { kGrade, kSubject, kState, kFilters };

    // A patrol scope of kind and zone 0 is none; a preset state of -1 leaves the state filter free.
    vqLiveHomeScene(vqLiveData* hub, int mode, int startTab, int patrolKind = 0, int patrolZoneId = 0,
                    int presetState = -1);
    ~vqLiveHomeScene() override;
    static cocos2d::CCScene* scene(vqLiveData* hub, int mode, int startTab);
    // The lessons of a patrolled zone, opened from the patrol statistics.
    static cocos2d::CCScene* sceneForPatrol(vqLiveData* hub, int mode, int startTab, int patrolKind,
                                            int patrolZoneId, int presetState);
    // The mode-0 home the app's entry opens: its opening URI may name the start tab and, only when the
    // launching program sent it, lift the phone check of meetings.
    static cocos2d::CCScene* sceneForLaunch(vqLiveData* hub, int startTab, vqUriOrigin origin);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    void requestPage(vqLiveItemListView* list, int page) override;
    void onFilterChosen(int filter, const std::vector<int32_t>& keys, const std::string& text) override;
    void onFilterClosed() override;

    int mode() const { return m_nMode; }
    int tab() const { return m_nTab; }
    vqLiveItemListView* list() const { return m_pList; }
    const std::vector<int32_t>& selection(Filter filter) const { return m_selections[filter]; }
    void selectTab(int tab);
    // The current tab's caption in the current-tab colour, the other's in the other-tab colour.
    void showTabColours();
    // A course list: the request kind, the filter headers and the empty hint follow it.
    bool showsCourses() const;

private:
    static cocos2d::CCScene* wrap(vqLiveHomeScene* home);
    void readLaunchParams();
    bool setUpTabs();
    bool createdLessons() const { return m_nMode == 3 || m_nMode == 4; }
    bool onDraftTab() const { return createdLessons() && m_nTab == 1; }
    void setUpTitle();
    void showDrafts(vqLiveItemListView* list);
    void setUpTopButtons();
    bool createList();
    void moveUpOwnLists();
    void onFilterKeys(int status, vqHttpResponse* response, void* userData);
    bool onTabClicked(int id, void* sender, void* data, void* userData);
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    bool onNewClicked(int id, void* sender, void* data, void* userData);
    bool onMyClicked(int id, void* sender, void* data, void* userData);
    bool onSuperviseClicked(int id, void* sender, void* data, void* userData);
    static bool managesBureauOf(int32_t zone);
    void onNewKindChosen(vqLivePopMenuScene* menu, int index);
    void startNewLesson(int type);
    void onQuitLivingAnswered(int boxId, int buttonId, void* box, void* userData);
    // True (after telling the user) while a lesson of this list is being broadcast from here.
    bool refusesWhileBroadcasting();
    bool broadcasting() const;
    void reloadList();

    // The filter bar (vqLiveHomeSceneFilters.cpp).
    void setUpFilterBar();
    void resetFilters();
    void showHeaders();
    void showPresetState();
    void updateEmptyHint();
    CLCBase* header(int index);
    bool onFilterHeaderClicked(int id, void* sender, void* data, void* userData);

    vqLiveData* m_pHub;
    int m_nMode;
    int m_nTab;
    int m_nPresetState;
    vqLiveItemListView* m_pList = nullptr;
    bool m_bFirstEntry = true;
    bool m_bLandscape = false;
    vqUriOrigin m_launchOrigin = vqUriOrigin::Program;
    float m_fListBaseHeight = 0;
    std::vector<int> m_newKinds;
    std::vector<int32_t> m_selections[kFilters];
};

// The entries of app 1068: a lesson by id (the detail screen on the comments tab for tab 5), else the
// home in mode 0 on that tab, told where its opening URI came from; and the reading club's own courses.
cocos2d::CCScene* CreateLiveScene(const char* liveId, int tab, vqUriOrigin origin = vqUriOrigin::Program);
cocos2d::CCScene* CreateReaderLiveScene();

}  // namespace vqLiveVideoV2
