/*
 * Ends a drag with a short glide that centres one cell. The touch start stores the index of the
 * middle cell, relocateContainer weighs the drag distance to choose a target, and SnapTo runs a
 * move action on the container. While that action runs, a scheduled selector reports scrolling so
 * cells load on the way, and the callback at the end of the action unschedules it.
 */
#include "ui/widgets/content/CListViewInCLCImageList.h"

#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/CListViewCellInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace cocos2d;

namespace {

// The scroll action the list answers by loading the cells in view.
constexpr int kScrolled = 1;

}  // namespace

CListViewInCLCImageList* CListViewInCLCImageList::create() {
    auto* list = new CListViewInCLCImageList();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool CListViewInCLCImageList::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    if (!CListView::ccTouchBegan(touch, event))
        return false;
    centerCell = GetCenterCell();
    return true;
}

int CListViewInCLCImageList::GetCenterCell() {
    const CCSize view = getViewSize();
    CListViewCellInfo* cell = CellAtPoint(convertToWorldSpace(ccp(view.width / 2, view.height / 2)));
    for (int i = 0; cell && i < GetCellCount(); ++i) {
        if (GetCellAt(i) == cell)
            return i;
    }
    return -1;
}

// A fast drag counts from the cell stored at touch start, not from the one now in the middle. With
// 10 cells and centerCell 3, a distance of -12 picks 4 and +12 picks 2; from 8 a leftward drag
// stays at 8, since 9 is the last cell. A stored -1 is passed on and SnapTo falls back to the
// nearest cell.
void CListViewInCLCImageList::relocateContainer(bool animated) {
    CListView::relocateContainer(animated);
    // The snap takes over from the engine's bounce.
    stopAnimations();
    getContainer()->stopAllActions();
    const float v = getScrollDistance().x * GetScreenStateServices().GetDesignScale();
    if (std::fabs(v) < kSlowDrag) {
        SnapTo(GetCenterCell());
        return;
    }
    int target = centerCell;
    if (centerCell >= 0) {
        if (v < -kSlowDrag && centerCell < GetCellCount() - 2)
            target = centerCell + 1;
        else if (v > kSlowDrag && centerCell > 1)
            target = centerCell - 1;
    }
    SnapTo(target);
}

int CListViewInCLCImageList::NearestCell() {
    // Everything is compared in container coordinates: with offset -300 and a view 400 wide the
    // middle is at 500, so a cell at 450 that is 120 wide has its centre at 510 and a distance of
    // 10. On a tie the lower index wins.
    const float middle = -getContentOffset().x + getViewSize().width / 2;
    int nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < std::min(GetMeasuredCount(), GetCellCount()); ++i) {
        CListViewCellInfo* cell = GetCellAt(i);
        const float distance = std::fabs(cell->position.x + cell->GetSize().width / 2 - middle);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void CListViewInCLCImageList::SnapTo(int index) {
    // A cell laid out once keeps its place in the strip, also while out of view.
    CListViewCellInfo* cell = index >= 0 && index < GetMeasuredCount() ? GetCellAt(index) : nullptr;
    if (!cell) {
        const int nearest = NearestCell();
        // A strip without laid-out cells stays as it is.
        if (nearest < 0)
            return;
        cell = GetCellAt(nearest);
    }
    // A deceleration still scheduled would go on moving the container against the snap action.
    unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
    CCNode* container = getContainer();
    // The offset puts the cell's centre on the view's centre: a cell at 450, 120 wide, in a view
    // 400 wide gives -(510 - 200) = -310.
    const CCPoint target(-(cell->position.x + cell->GetSize().width / 2 - getViewSize().width / 2),
                         container->getPositionY());
    container->stopAllActions();
    container->runAction(CCSequence::createWithTwoActions(
        CCMoveTo::create(kSnapSeconds, target), CCCallFunc::create(this, callfunc_selector(CListViewInCLCImageList::OnSnapDone))));
    // CCMoveTo sets the container's position directly, so scrolling is reported from here on each
    // tick until OnSnapDone.
    schedule(schedule_selector(CListViewInCLCImageList::KeepCellsLoaded));
}

void CListViewInCLCImageList::KeepCellsLoaded(float) {
    onScrollViewDidAction(kScrolled);
}

void CListViewInCLCImageList::OnSnapDone() {
    unschedule(schedule_selector(CListViewInCLCImageList::KeepCellsLoaded));
    // One last report covers the resting position, which the scheduled one may not have seen.
    onScrollViewDidAction(kScrolled);
}
