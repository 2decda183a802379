#pragma once

#include "features/live/vqLiveNewSceneBase.h"

#include <vector>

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
class vqLiveNewScene : public vqLiveNewSceneOver<vqLiveData, vqLiveItemInfo> {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/new_live.json";
    // Rows of the own-lessons menu that open a home mode.
    static constexpr int kMyCourses = 15;
    static constexpr int kMyMeetings = 8;
    static constexpr int kCreatedCourses = 9;
    static constexpr int kCreatedMeetings = 10;

    vqLiveNewScene(vqLiveData* hub, vqLiveItemInfo* record);
    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveItemInfo* record);
    // Makes the new-lesson screens the home, the cards and the detail screen open.
    static void Register();

    bool init() override;

    std::vector<int> rowKinds() const override;
    vqLiveItemInfo* item() const { return m_pRecord; }
    bool checkBeforeRelease();
    void onRowClicked(int kind) override;

private:
    bool isMeeting() const override;
    void setUpBottomBar();
    void onDraftSavedBox(int eventId, int buttonId, void* box, void* sender);
    bool onPreviewClicked(int id, void* sender, void* data, void* userData);
    bool onDraftClicked(int id, void* sender, void* data, void* userData);
};

}  // namespace vqLiveVideoV2
