#pragma once

#include "ui/widgets/CListView.h"

// The sideways list of a picture strip: when a drag ends it glides so that one cell sits in the middle
// of the view. A slow drag keeps the cell under the middle; a fast one moves on by one cell in the drag's
// direction, never onto the first or the last cell, which are the strip's margins.
class CListViewInCLCImageList : public CListView {
public:
    static constexpr float kSnapSeconds = 0.3f;
    // Drag distances (in design units) below this are slow.
    static constexpr float kSlowDrag = 5;

    static CListViewInCLCImageList* create();

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void relocateContainer(bool animated) override;
    // The cell under the middle of the view; -1 when none.
    int GetCenterCell();
    // Glides the cell into the middle; for -1, or a cell never laid out, the cell nearest the middle.
    void SnapTo(int index);
    void OnSnapDone();

    // The cell in the middle when the current touch began (by index: its node may be released meanwhile).
    int centerCell = -1;

private:
    int NearestCell();
    void KeepCellsLoaded(float dt);
};
