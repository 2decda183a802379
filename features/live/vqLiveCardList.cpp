/*
 * Builds each lesson's card from its record, the list's item template and the edit-bar setting.
 */
#include "features/live/vqLiveCardList.h"

#include "features/live/vqLiveItemView.h"

namespace vqLiveVideoV2 {

cocos2d::CCNode* vqLiveCardList::createItemView(int index) {
    return vqLiveItemView::create(this, records()[index], itemTemplate(), editBars());
}

}  // namespace vqLiveVideoV2
