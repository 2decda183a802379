#pragma once

#include "features/live/vqLiveItemListView.h"
#include "ui/scene/CEasyScene.h"

class vqHttpResponse;

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

class vqLiveData;
class vqLivePopMenuScene;

// The home of the live lessons: all courses and meetings (mode 0), the user's own courses (1) or
// meetings (2), or the courses (3) or meetings (4) the user created with their drafts, as cards in a
// staggered list that pages in four at a time.
class vqLiveHomeScene : public CEasyScene, public vqLiveItemListDelegate {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/live_home.json";
    static constexpr const char* kLayoutOwnLists = "ui/NewLiveV2/live_home2.json";

    vqLiveHomeScene(vqLiveData* hub, int mode, int startTab);
    ~vqLiveHomeScene() override;
    static cocos2d::CCScene* scene(vqLiveData* hub, int mode, int startTab);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    void requestPage(vqLiveItemListView* list, int page) override;

    int mode() const { return m_nMode; }
    int tab() const { return m_nTab; }
    vqLiveItemListView* list() const { return m_pList; }
    void selectTab(int tab);

private:
    bool setUpTabs();
    bool setUpCreatedTabs();
    bool createdLessons() const { return m_nMode == 3 || m_nMode == 4; }
    void showDrafts(vqLiveItemListView* list);
    void setUpTopButtons();
    bool createList();
    void onFilterKeys(int status, vqHttpResponse* response, void* userData);
    bool onTabClicked(int id, void* sender, void* data, void* userData);
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    bool onNewClicked(int id, void* sender, void* data, void* userData);
    void onNewKindChosen(vqLivePopMenuScene* menu, int index);

    vqLiveData* m_pHub;
    int m_nMode;
    int m_nTab;
    vqLiveItemListView* m_pList = nullptr;
    bool m_bFirstEntry = true;
    std::vector<int> m_newKinds;
};

// The entries of app 1068: a lesson by id (the detail screen on the comments tab for tab 5), else the
// home in mode 0 on that tab; and the reading club's own courses.
cocos2d::CCScene* CreateLiveScene(const char* liveId, int tab);
cocos2d::CCScene* CreateReaderLiveScene();

}  // namespace vqLiveVideoV2
