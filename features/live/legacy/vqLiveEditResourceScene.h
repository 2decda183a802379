#pragma once

#include "features/live/vqLiveEditResourceBase.h"

class vqLiveItemInfo;

namespace cocos2d {
class CCScene;
}

// The first design's courseware of a lesson: its add row is "Panel_upload" with "Button_40", no spacer
// ends the list, and rows lie without a gap. The record is not owned.
class vqLiveEditResourceScene : public vqLiveEditResourceBase {
public:
    static constexpr const char* kLayout = "ui/NewLive/related_courseware.json";

    static cocos2d::CCScene* scene(vqLiveItemInfo* item);
    bool init() override;

private:
    explicit vqLiveEditResourceScene(vqLiveItemInfo* item);
    CLCBase* takeAddRow(CLCListView* list) override;
    void writeBack(const std::vector<vqLiveVideoV2::LiveAttachment>& files) override;

    vqLiveItemInfo* m_pItem;
};
