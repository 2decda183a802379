#pragma once

#include "features/live/vqLiveSubInfo.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCListView;

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

class vqLiveItemInfo;

// The sub-lessons of a series, sorted by start: rows to edit and remove them and a button that adds one.
// Works on a copy of the list and writes it back only on "Button_complete". The record is not owned.
class vqLiveEditSeriesListScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/related_courses_directory.json";

    explicit vqLiveEditSeriesListScene(vqLiveItemInfo* item);
    ~vqLiveEditSeriesListScene() override;
    static cocos2d::CCScene* scene(vqLiveItemInfo* item);

    bool init() override;
    void onEnter() override;

    const vqLiveItemInfo& item() const { return *m_pItem; }
    const std::vector<SubLiveInfo>& subs() const { return m_subs; }
    const std::vector<CLCBase*>& rows() const { return m_rows; }
    // The sub-lesson editor's target was written: an addition goes in its place by start, an edit is
    // sorted in again.
    void onSubLessonSaved(float);

private:
    bool editable() const;
    void refreshList();
    CLCBase* createCell(const SubLiveInfo& sub, size_t index);
    bool onAddClicked(int id, void* sender, void* data, void* userData);
    bool onEditClicked(int id, void* sender, void* data, void* userData);
    bool onDeleteClicked(int id, void* sender, void* data, void* userData);
    void onDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);
    bool onCompleteClicked(int id, void* sender, void* data, void* userData);
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    // The back key leaves as "return" does.
    void keyBackClicked() override;

    vqLiveItemInfo* m_pItem;
    SubLiveInfo m_blank;  // the entry every addition is edited on
    std::vector<SubLiveInfo> m_subs;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pCellTemplate = nullptr;  // retained
    CLCBase* m_pEmptyHint = nullptr;
    std::vector<CLCBase*> m_rows;
    bool m_bFirstEntry = true;
    bool m_bAdding = false;
    SubLiveInfo m_pendingDelete;
};

}  // namespace vqLiveVideoV2
