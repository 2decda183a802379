#include "os/gtk/GtkSession.h"

#include "os/DescriptorWatch.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace os {

namespace {

// A burst of events is spread over frames rather than holding one frame up.
constexpr int kMaxDispatchesPerStep = 64;

enum class State { NotTried, Running, Unavailable };
State g_state = State::NotTried;
unsigned long g_ownerWindow = 0;
std::unique_ptr<DescriptorWatch> g_watch;

// What GLib would wait for in its next iteration: its descriptors go to the watch, its next timer is the
// answer. Sources that need no descriptor and are due now are dispatched on the way.
double watchNext() {
    GMainContext* context = g_main_context_default();
    if (!g_main_context_acquire(context))
        return 0;
    gint priority = 0;
    const bool ready = g_main_context_prepare(context, &priority);
    gint timeout = -1;
    std::vector<GPollFD> fds(8);
    gint count = g_main_context_query(context, priority, &timeout, fds.data(), static_cast<gint>(fds.size()));
    if (count > static_cast<gint>(fds.size())) {
        fds.resize(static_cast<size_t>(count));
        count = g_main_context_query(context, priority, &timeout, fds.data(), count);
    }
    fds.resize(static_cast<size_t>(std::max(count, 0)));
    const bool due = g_main_context_check(context, priority, fds.data(), count);
    if (due)
        g_main_context_dispatch(context);
    g_main_context_release(context);
    if (g_watch) {
        std::vector<DescriptorWatch::Descriptor> watched;
        for (const GPollFD& fd : fds)
            watched.push_back({fd.fd, static_cast<short>(fd.events)});
        g_watch->arm(std::move(watched));
    }
    if (ready || due || timeout == 0)
        return 0;
    return timeout < 0 ? GtkSession::kLongestRest : std::min(GtkSession::kLongestRest, timeout / 1000.0);
}

}  // namespace

bool GtkSession::start() {
    if (g_state == State::NotTried) {
        // The rest of the program formats numbers in the C locale; GTK must not switch it.
        gtk_disable_setlocale();
        // The engine's window is an X11 window, and the clipboard is the X11 CLIPBOARD selection.
        gdk_set_allowed_backends("x11");
        g_state = gtk_init_check(nullptr, nullptr) ? State::Running : State::Unavailable;
        if (g_state == State::Unavailable)
            std::fprintf(stderr, "gtk: no display, clipboard and file dialogs are not available\n");
    }
    return g_state == State::Running;
}

bool GtkSession::started() {
    return g_state == State::Running;
}

double GtkSession::step() {
    if (g_state != State::Running)
        return kLongestRest;
    for (int i = 0; i < kMaxDispatchesPerStep && g_main_context_pending(nullptr); ++i)
        g_main_context_iteration(nullptr, FALSE);
    return watchNext();
}

void GtkSession::setWaker(std::function<void()> wake) {
    g_watch.reset();
    if (wake)
        g_watch = std::make_unique<DescriptorWatch>(std::move(wake));
}

void GtkSession::setOwnerWindow(unsigned long x11Window) {
    g_ownerWindow = x11Window;
}

unsigned long GtkSession::ownerWindow() {
    return g_ownerWindow;
}

void GtkSession::keepAboveOwner(void* gtkWindow) {
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(gtkWindow));
    if (!window || g_ownerWindow == 0 || g_state != State::Running)
        return;
    GdkDisplay* display = gdk_display_get_default();
    if (!GDK_IS_X11_DISPLAY(display))
        return;
    GdkWindow* owner = gdk_x11_window_foreign_new_for_display(display, g_ownerWindow);
    if (!owner)
        return;
    gdk_window_set_transient_for(window, owner);
    g_object_unref(owner);
}

bool GtkSession::ownerPlace(OwnerPlace* place) {
    return windowPlace(g_ownerWindow, place);
}

bool GtkSession::windowPlace(unsigned long x11Window, OwnerPlace* place) {
    GdkDisplay* display = g_state == State::Running ? gdk_display_get_default() : nullptr;
    if (x11Window == 0 || !display || !GDK_IS_X11_DISPLAY(display))
        return false;
    gdk_x11_display_error_trap_push(display);
    GdkWindow* window = gdk_x11_window_foreign_new_for_display(display, x11Window);
    OwnerPlace found;
    if (window) {
        gdk_window_get_origin(window, &found.x, &found.y);
        gdk_window_get_geometry(window, nullptr, nullptr, &found.width, &found.height);
        found.shown = gdk_window_is_viewable(window);
        g_object_unref(window);
    }
    if (gdk_x11_display_error_trap_pop(display) || !window)
        return false;
    *place = found;
    return true;
}

}  // namespace os
