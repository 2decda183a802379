#include "os/DesktopWindows.h"

#include "os/gtk/GtkSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstring>

namespace os {
namespace {

// A window may go between listing and moving it: its errors are expected and dropped.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

class X11DesktopWindows : public DesktopWindows {
public:
    explicit X11DesktopWindows(Display* display) : m_display(display), m_root(DefaultRootWindow(display)) {}

    std::vector<Window> list() override {
        std::vector<::Window> ids = ManagedWindows();
        const bool managed = !ids.empty();
        if (!managed)
            ids = RootChildren();
        std::vector<Window> out;
        auto previous = XSetErrorHandler(IgnoreErrors);
        for (::Window id : ids) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(m_display, id, &attributes) || attributes.c_class == InputOnly)
                continue;
            int x = 0, y = 0;
            ::Window child = 0;
            XTranslateCoordinates(m_display, id, m_root, 0, 0, &x, &y, &child);
            Window window;
            window.id = id;
            // Where the window's outer corner lies on the screen, whoever its parent is.
            window.x = x - attributes.border_width;
            window.y = y - attributes.border_width;
            window.width = attributes.width;
            window.height = attributes.height;
            window.visible = attributes.map_state == IsViewable && !Hidden(id);
            out.push_back(window);
        }
        XSync(m_display, False);
        XSetErrorHandler(previous);
        m_bManaged = managed;
        return out;
    }

    bool move(unsigned long id, int x, int y) override {
        auto previous = XSetErrorHandler(IgnoreErrors);
        XWindowAttributes attributes;
        const bool there = XGetWindowAttributes(m_display, id, &attributes);
        if (there && m_bManaged) {
            // The window manager places managed windows: ask it, as a pager would.
            XEvent event;
            std::memset(&event, 0, sizeof event);
            event.xclient.type = ClientMessage;
            event.xclient.window = id;
            event.xclient.message_type = Intern("_NET_MOVERESIZE_WINDOW");
            event.xclient.format = 32;
            event.xclient.data.l[0] = StaticGravity | (1 << 8) | (1 << 9) | (2 << 12);
            event.xclient.data.l[1] = x;
            event.xclient.data.l[2] = y;
            XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        } else if (there) {
            XMoveWindow(m_display, id, x, y);
        }
        XSync(m_display, False);
        XSetErrorHandler(previous);
        return there;
    }

private:
    ::Atom Intern(const char* name) { return XInternAtom(m_display, name, False); }

    std::vector<::Window> Property(::Window window, const char* name, ::Atom type) {
        ::Atom actual = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<::Window> out;
        if (XGetWindowProperty(m_display, window, Intern(name), 0, 4096, False, type, &actual, &format,
                               &count, &after, &data) == Success &&
            data && format == 32) {
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            out.assign(values, values + count);
        }
        if (data)
            XFree(data);
        return out;
    }

    std::vector<::Window> ManagedWindows() { return Property(m_root, "_NET_CLIENT_LIST", XA_WINDOW); }

    std::vector<::Window> RootChildren() {
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        std::vector<::Window> out;
        if (XQueryTree(m_display, m_root, &root, &parent, &children, &count) && children)
            out.assign(children, children + count);
        if (children)
            XFree(children);
        return out;
    }

    bool Hidden(::Window id) {
        const ::Atom hidden = Intern("_NET_WM_STATE_HIDDEN");
        for (unsigned long state : Property(id, "_NET_WM_STATE", XA_ATOM))
            if (state == hidden)
                return true;
        return false;
    }

    Display* m_display;
    ::Window m_root;
    bool m_bManaged = false;
};

}  // namespace

std::unique_ptr<DesktopWindows> OpenDesktopWindows() {
    GdkDisplay* display = GtkSession::started() ? gdk_display_get_default() : nullptr;
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return nullptr;
    return std::make_unique<X11DesktopWindows>(GDK_DISPLAY_XDISPLAY(display));
}

}  // namespace os
