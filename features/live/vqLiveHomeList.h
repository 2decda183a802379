#pragma once

#include "features/live/vqLiveItemListView.h"

class CLCBase;

namespace vqLiveVideoV2 {

// The list of all courses that another screen embeds in one of its own layouts: its own hub, no filters,
// and cards that offer no broadcasting.
class vqLiveHomeList : public vqLiveItemListView, public vqLiveItemListDelegate {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/live_home.json";

    ~vqLiveHomeList() override;
    // Null when the layout cannot be read.
    static vqLiveHomeList* create(cocos2d::CCNode* parent);
    // Fills the parent's area and adds itself to it.
    bool initInLayout(cocos2d::CCNode* parent);
    void onEnter() override;
    void requestPage(vqLiveItemListView* list, int page) override;

protected:
    cocos2d::CCNode* createItemView(int index) override;

private:
    bool m_bFirstEntry = true;
};

}  // namespace vqLiveVideoV2
