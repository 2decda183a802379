/*
 * Translates a screen's ad position into the numbers the ad system uses, and creates the view for
 * it. The ranges are computed and the single positions are looked up in a table.
 */
#include "app/ads/vqAdSlot.h"

#include "engine/core/CCNode.h"
#include "ui/scene/vqAdServices.h"

namespace {

struct PositionSlot {
    int position;
    vqAdSlot slot;
};

// The single positions; 300 to 499 are ranges of sub ids (see OfPosition).
constexpr PositionSlot kSlots[] = {
    {0, {11, 0, 0}},     {2, {1104, 0, 1}},  {3, {1104, 0, 0}},  {4, {1057, 0, 0}},   {5, {1060, 1, 0}},
    {6, {1060, 0, 0}},   {7, {11, 1, 0}},    {8, {1093, 1, 0}},  {100, {1093, 1, 0}}, {9, {1093, 1, 1}},
    {200, {1093, 1, 1}}, {10, {1104, 0, 2}}, {11, {1093, 1, 2}}, {14, {1068, 0, 0}},
};

}  // namespace

vqAdSlot vqAdSlot::OfPosition(int position) {
    // The offset in the range is the sub id: 305 gives (1104, 5, 1), while 405 gives (1104, 5, 0).
    if (position >= 300 && position <= 399)
        return {1104, position - 300, 1};
    if (position >= 400 && position <= 499)
        return {1104, position - 400, 0};
    for (const PositionSlot& entry : kSlots) {
        if (entry.position == position)
            return entry.slot;
    }
    return {};
}

cocos2d::CCNode* CreateAdWebViewNode(int position, cocos2d::CCNode* parent) {
    const vqAdSlot slot = vqAdSlot::OfPosition(position);
    cocos2d::CCNode* view =
        GetAdServices().CreateSlotView(slot.appId, slot.subId, 0, slot.pagePosition, parent);
    if (!view)
        return nullptr;
    // Leaving the parent may drop the last reference, so the view is retained first; autorelease
    // balances that. Passing false keeps its actions and scheduled callbacks.
    view->retain();
    view->removeFromParentAndCleanup(false);
    view->autorelease();
    return view;
}
