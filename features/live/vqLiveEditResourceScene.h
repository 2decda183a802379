#pragma once

#include "features/live/vqLiveEditResourceBase.h"
#include "features/live/vqLiveItemInfo.h"

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

// The courseware of a lesson: its add row is a framed button, and a spacer ends the list. The record is
// not owned.
class vqLiveEditResourceScene : public vqLiveEditResourceBase {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/related_courseware.json";

    explicit vqLiveEditResourceScene(vqLiveItemInfo* item)
        : vqLiveEditResourceBase(item->attach), m_pItem(item) {}
    static cocos2d::CCScene* scene(vqLiveItemInfo* item);

    bool init() override;

private:
    CLCBase* takeAddRow(CLCListView* list) override;
    void endList(CLCListView* list) override;
    void writeBack(const std::vector<LiveAttachment>& files) override { m_pItem->attach = files; }

    vqLiveItemInfo* m_pItem;
};

}  // namespace vqLiveVideoV2
