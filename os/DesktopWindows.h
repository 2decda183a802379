#pragma once

#include <memory>
#include <vector>

namespace os {

// The other programs' top-level windows of the desktop, listed and moved. UI thread.
class DesktopWindows {
public:
    struct Window {
        unsigned long id = 0;
        int x = 0, y = 0, width = 0, height = 0;
        // Shown and not minimised.
        bool visible = false;
    };
    virtual ~DesktopWindows() = default;
    virtual std::vector<Window> list() = 0;
    // Moves the window's top-left corner, its size kept; false for a window that has gone.
    virtual bool move(unsigned long id, int x, int y) = 0;
};

// The X11 desktop's windows: those the window manager lists, else the root window's children. Null
// where no window can be moved (no started GtkSession, or not X11).
std::unique_ptr<DesktopWindows> OpenDesktopWindows();

}  // namespace os
