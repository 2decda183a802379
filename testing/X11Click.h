#pragma once

// A left click through XTest at a point of a window of this process's GTK, counted from its top left.

#include "testing/GtkTestInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace vqtest {

// The pointer arrives before the press, as a user's mouse moves there first: a window that opened
// under the pointer where an earlier one was clicked has yet to learn the pointer is over its button,
// and a press sent in the same burst as the move is then not taken as a click.
inline void clickWindow(Display* display, unsigned long window, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    settleGtkInput(display);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

}  // namespace vqtest
