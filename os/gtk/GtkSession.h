#pragma once

#include <functional>

namespace os {

// GTK on the program's UI thread, for the clipboard and the file dialogs. It is started once, when
// first needed, and the caller's frame loop steps it; without a display it never starts and those
// facilities answer "not available". UI thread only.
class GtkSession {
public:
    // Starts GTK on the first call. False, then and on every later call, when there is no display.
    static bool start();
    static bool started();
    // Dispatches what is pending (selection requests of other programs, redraws) without waiting, and
    // answers how long GTK may rest before the next step when none of its descriptors (the display's
    // connection among them) has anything: until its next timer, nothing while something is still due,
    // and at most kLongestRest, since a timer this program adds between steps tells GLib's descriptors
    // nothing.
    static constexpr double kLongestRest = 0.25;
    static double step();
    // From then on `wake` is called, on a thread of the session's own, once one of GTK's descriptors has
    // something, and then not again until a step has run: the caller steps GTK when it has work instead
    // of on a schedule.
    static void setWaker(std::function<void()> wake);

    // The X11 window that GTK's windows stay above; 0 for none.
    static void setOwnerWindow(unsigned long x11Window);
    static unsigned long ownerWindow();
    // Keeps a realised GTK window (a GtkWindow*) above the owner window, when there is one.
    static void keepAboveOwner(void* gtkWindow);
    // Where the owner window's client area is on the screen and whether it is shown; false without an
    // owner.
    struct OwnerPlace {
        int x = 0, y = 0, width = 0, height = 0;
        bool shown = false;
    };
    static bool ownerPlace(OwnerPlace* place);
    // The same for any X11 window.
    static bool windowPlace(unsigned long x11Window, OwnerPlace* place);
};

}  // namespace os
