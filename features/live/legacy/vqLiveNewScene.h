#pragma once

#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqLiveData;
class vqLiveItemInfo;

namespace cocos2d {
class CCScene;
}

// The first design's screen where a lesson is made or edited: one row per part of the course or meeting,
// each opening its editor, and the preview and draft buttons. Without a lesson it is the menu of the user's
// own lesson lists. The editors change the record in place; the record is not owned.
class vqLiveNewScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewLive/new_live.json";
    // Rows of the own-lessons menu, opening home modes 1 to 4.
    static constexpr int kMyCourses = 7;
    static constexpr int kCreatedMeetings = 10;

    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveItemInfo* record);
    // Makes the new-lesson screens the first design's home, create menu and cells open.
    static void Register();
    ~vqLiveNewScene() override;

    bool init() override;
    void onEnter() override;

    // The row kinds shown for the lesson (or the own-lessons menu), in order.
    std::vector<int> rowKinds() const;
    const std::vector<CLCBase*>& rows() const { return m_rows; }
    void onRowClicked(int kind);

private:
    vqLiveNewScene(vqLiveData* hub, vqLiveItemInfo* record);
    void setUpBottomBar();
    void buildRows();
    void addRow(int kind);
    bool passesChecks();
    void onLiveInfo(int status, vqHttpResponse* response, void* userData);
    void onNotFoundClosed(int eventId, int buttonId, void* box, void* sender);
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    bool onPreviewClicked(int id, void* sender, void* data, void* userData);
    bool onDraftClicked(int id, void* sender, void* data, void* userData);
    bool onListEvent(int id, void* node, void* data, void* userData);

    vqLiveData* m_pHub;
    vqLiveItemInfo* m_pRecord;
    CLCListView* m_pList = nullptr;
    // Taken out of the layout (retained).
    CLCBase* m_pRowTemplate = nullptr;
    CLCBase* m_pTopSection = nullptr;
    CLCBase* m_pMeetingSection = nullptr;
    std::vector<CLCBase*> m_rows;  // retained
    bool m_bFirstEntry = true;
    // A published lesson is previewed only once its full record came back from the server.
    bool m_bReady = false;
};
