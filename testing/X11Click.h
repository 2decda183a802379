#pragma once

// A left click through XTest at a point of a window, counted from its top left.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace vqtest {

inline void clickWindow(Display* display, unsigned long window, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

}  // namespace vqtest
