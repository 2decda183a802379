#pragma once

#include "features/live/vqLiveItemListView.h"

namespace vqLiveVideoV2 {

// A lesson list whose cards are the full lesson cards.
class vqLiveCardList : public vqLiveItemListView {
protected:
    cocos2d::CCNode* createItemView(int index) override;
};

}  // namespace vqLiveVideoV2
