#pragma once

#include "os/ScreenRect.h"

#include <vector>

// The screen copy's placement rules, kept free of windows so that they can be checked by tables: where
// the tips and the drawing tool bar go, the selection dragged with a forced aspect ratio, and the zones
// and limits of the panel while it is moved or resized. Screen pixels throughout.
namespace vqScreenCopyGeometry {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Area {
    os::ScreenRect area;
    Point place;  // the top-left corner of the window when it goes into area
};

// The place of the first area wider than width + 10 and higher than height + 10; false when none fits
// (the window then stays where it is).
bool PickPlace(const std::vector<Area>& areas, int width, int height, Point* place);

// The size tip while a rectangle is dragged from press to current over the screen.
std::vector<Area> DragTipAreas(Point press, Point current, const os::ScreenRect& screen, int width,
                               int height);
// The tip and the drawing tool bar beside the selected panel.
std::vector<Area> PanelTipAreas(const os::ScreenRect& panel, const os::ScreenRect& screen, int width,
                                int height);
std::vector<Area> DrawerAreas(const os::ScreenRect& panel, const os::ScreenRect& screen, int width,
                              int height);

// Where the text tip goes near the cursor: 40 pixels right of and below it, or left of and above it
// where it would cross the screen's right or bottom edge.
Point TipNearCursor(Point cursor, int width, int height, int screenWidth, int screenHeight);

// The drag's current point: the cursor, or with a ratio above 0.01 (width / height) the cursor's x and
// a y that keeps the ratio, on the cursor's side of the press.
Point DragPoint(Point press, Point cursor, float aspectRatio);
// A drag becomes a selection only once its corners are more than 10 pixels apart.
bool IsDragSelection(Point press, Point current);
os::ScreenRect Normalised(Point a, Point b);

// Hit zones of the panel in positioning mode, as the window system names them.
enum Zone {
    kCaption = 2,
    kLeft = 10,
    kRight = 11,
    kTop = 12,
    kTopLeft = 13,
    kTopRight = 14,
    kBottom = 15,
    kBottomLeft = 16,
    kBottomRight = 17,
};
// x, y relative to the panel's top-left corner: 10-pixel corners, then 10-pixel edge strips, else the
// caption that drags the whole panel.
Zone PanelHitZone(int x, int y, int width, int height);

struct Placement {
    int x = 0, y = 0, cx = 0, cy = 0;
    bool operator==(const Placement&) const = default;
};
// The panel's next place while it is moved (zone kCaption) or resized from zone: a ratio above 0.0001
// is kept while resizing, and the panel never leaves bounds (the full-screen window).
Placement ConstrainPanel(Placement next, Zone zone, float aspectRatio, const os::ScreenRect& bounds);

}  // namespace vqScreenCopyGeometry
