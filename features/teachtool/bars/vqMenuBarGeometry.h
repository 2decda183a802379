#pragma once

#include "os/ScreenRect.h"

#include <vector>

// The arithmetic of the desktop bars, in screen pixels: where items sit, how far a drag may go, where a
// sub-menu opens and where a side bar docks. Rectangles hold right and bottom exclusive.
using vqBarRect = os::ScreenRect;

struct vqBarPoint {
    int x = 0;
    int y = 0;
};

struct vqBarItemBox {
    int width = 0;
    int height = 0;
    bool hidden = false;
    int x = 0;  // set by LayoutBarItems
    int y = 0;
};

// Places the shown items in rows of itemsPerRow (1: one column, each row as high as its item) with the
// spacing between and around them; the result is the bar's size.
vqBarPoint LayoutBarItems(std::vector<vqBarItemBox>& items, int spacing, int itemsPerRow);

// The top-left corner after a drag by (dx, dy) from where the bar was at the press: inside the clamp
// rectangle when one is given, else inside the work area with up to half the bar outside.
vqBarPoint ClampBarDrag(vqBarPoint atPress, int dx, int dy, int width, int height, const vqBarRect* clamp,
                        const vqBarRect& work);

// Where a sub-menu of the given size opens beside an item (itemBox in the bar's pixels): beside a column
// to the right for sides 3 and 4, else to the left; below a row for sides 2 and 4, else above; kept in the
// work area. False for a side outside 1 to 4 (the sub-menu stays where it is).
bool SubMenuPlace(const vqBarRect& bar, const vqBarRect& itemBox, int subWidth, int subHeight, int side,
                  bool column, const vqBarRect& work, vqBarPoint* place);

// Side bars: 1 left, 2 right, 3 top, 4 bottom.
namespace vqSideBarGeometry {

bool IsSide(int side);
// The closed toggle, centred on its edge.
vqBarPoint DockedToggle(int side, const vqBarRect& work, int toggleWidth, int toggleHeight);
// The rectangle the inner bar's corner may be dragged in while docked.
vqBarRect InnerDragLimits(int side, const vqBarRect& work, int innerWidth, int innerHeight);
// The rectangle the toggle's corner may be dragged in: along its edge only, so that the inner bar centred
// on it stays in the work area.
vqBarRect ToggleDragLimits(int side, const vqBarRect& work, vqBarPoint toggle, int toggleWidth,
                           int toggleHeight, int innerWidth, int innerHeight);
// Opening: the inner bar against the edge, centred on the toggle, and the toggle beyond it.
void OpenPlaces(int side, const vqBarRect& work, vqBarPoint toggle, int toggleWidth, int toggleHeight,
                int innerWidth, int innerHeight, vqBarPoint* inner, vqBarPoint* openedToggle);
// Closing: the toggle back on its edge, where it was along it.
vqBarPoint ClosedToggle(int side, const vqBarRect& work, vqBarPoint toggle, int toggleWidth,
                        int toggleHeight);

}  // namespace vqSideBarGeometry
