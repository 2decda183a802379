#pragma once

#include "features/live/vqLiveItemInfo.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCListView;

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

// The courseware of a lesson: its attached files, with rows to remove them and a row to add one from the
// computer. Works on a copy of the list and writes it back only on "Button_complete"; files added here
// keep their local path until publishing uploads them. The record is not owned.
class vqLiveEditResourceScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/related_courseware.json";

    explicit vqLiveEditResourceScene(vqLiveItemInfo* item) : m_pItem(item), m_files(item->attach) {}
    ~vqLiveEditResourceScene() override;
    static cocos2d::CCScene* scene(vqLiveItemInfo* item);

    bool init() override;
    void onEnter() override;
    void OnReturnDocument(const char* uploadPath, const char* fileName) override;
    void refreshList();

    const std::vector<LiveAttachment>& files() const { return m_files; }
    // The file rows in list order.
    const std::vector<CLCBase*>& fileRows() const { return m_rows; }

private:
    void takeAddRow(CLCListView* list);
    bool onAddFileClicked(int id, void* sender, void* data, void* userData);
    bool onDeleteFileClicked(int id, void* sender, void* data, void* userData);
    void refreshLater(float);
    bool onCompleteClicked(int id, void* sender, void* data, void* userData);
    bool onBackClicked(int id, void* sender, void* data, void* userData);

    vqLiveItemInfo* m_pItem;
    std::vector<LiveAttachment> m_files;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;  // retained
    CLCBase* m_pAddRow = nullptr;       // retained
    std::vector<CLCBase*> m_rows;
    bool m_bFirstEntry = true;
};

}  // namespace vqLiveVideoV2
