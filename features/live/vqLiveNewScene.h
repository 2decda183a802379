#pragma once

#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCListView;
class vqHttpResponse;

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

class vqLiveData;
class vqLiveItemInfo;

// The screen where a lesson is made or edited: one row per part of the lesson (basic information,
// introductions, courseware, hosts and aides, the parts of a series), each opening its editor, and the
// preview and draft buttons. Without a lesson it is the menu of the user's own lesson lists. The editors
// change the record in place; the record is not owned.
class vqLiveNewScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/new_live.json";
    // Rows of the own-lessons menu that open a home mode.
    static constexpr int kMyCourses = 15;
    static constexpr int kMyMeetings = 8;
    static constexpr int kCreatedCourses = 9;
    static constexpr int kCreatedMeetings = 10;

    vqLiveNewScene(vqLiveData* hub, vqLiveItemInfo* record);
    ~vqLiveNewScene() override;
    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveItemInfo* record);
    // Makes the new-lesson screens the home, the cards and the detail screen open.
    static void Register();

    bool init() override;
    void onEnter() override;

    // The row kinds shown for the lesson (or the own-lessons menu), in order.
    std::vector<int> rowKinds() const;
    const std::vector<CLCBase*>& rows() const { return m_rows; }
    vqLiveItemInfo* item() const { return m_pRecord; }
    bool checkBeforeRelease();
    void onRowClicked(int kind);

private:
    void takeLayoutParts();
    void setUpBottomBar();
    void buildRows();
    void addRow(int kind);
    void onLiveInfo(int status, vqHttpResponse* response, void* userData);
    void onNotFoundClosed(int eventId, int buttonId, void* box, void* sender);
    void onDraftSavedBox(int eventId, int buttonId, void* box, void* sender);
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    bool onPreviewClicked(int id, void* sender, void* data, void* userData);
    bool onDraftClicked(int id, void* sender, void* data, void* userData);
    bool onListEvent(int id, void* node, void* data, void* userData);

    vqLiveData* m_pHub;
    vqLiveItemInfo* m_pRecord;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;
    CLCBase* m_pTopSection = nullptr;
    CLCBase* m_pMeetingSection = nullptr;
    std::vector<CLCBase*> m_rows;  // retained
    bool m_bFirstEntry = true;
    // A published lesson is previewed only once its full record came back from the server.
    bool m_bReady = false;
};

}  // namespace vqLiveVideoV2
