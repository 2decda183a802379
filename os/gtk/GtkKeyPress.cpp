#include "os/gtk/GtkKeyPress.h"

#include "os/gtk/GtkSession.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace os {

bool pressKeysym(unsigned long keysym) {
    if (!GtkSession::started())
        return false;
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return false;
    Display* x11 = gdk_x11_display_get_xdisplay(display);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(x11, &event, &error, &major, &minor))
        return false;
    KeyCode code = XKeysymToKeycode(x11, static_cast<KeySym>(keysym));
    if (code == 0)
        return false;
    XTestFakeKeyEvent(x11, code, True, CurrentTime);
    XTestFakeKeyEvent(x11, code, False, CurrentTime);
    XFlush(x11);
    return true;
}

}  // namespace os
