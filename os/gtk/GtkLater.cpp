#include "os/gtk/GtkLater.h"

#include <glib.h>

namespace os {

namespace {

struct Later {
    std::weak_ptr<const void> alive;
    std::function<void()> listener;
};

gboolean RunOnce(gpointer data) {
    std::unique_ptr<Later> later(static_cast<Later*>(data));
    if (!later->alive.expired() && later->listener)
        later->listener();
    return G_SOURCE_REMOVE;
}

gboolean RunTick(gpointer data) {
    auto* later = static_cast<Later*>(data);
    if (later->alive.expired())
        return G_SOURCE_REMOVE;
    // The tick may remove this source, and with it `later`: only copies are used from here on.
    const std::weak_ptr<const void> alive = later->alive;
    const std::function<void()> tick = later->listener;
    if (tick)
        tick();
    return alive.expired() ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

void Free(gpointer data) {
    delete static_cast<Later*>(data);
}

}  // namespace

void GtkRunLater(std::weak_ptr<const void> alive, std::function<void()> listener) {
    g_idle_add(&RunOnce, new Later{std::move(alive), std::move(listener)});
}

// Below the redraw priority: a tick slower than its interval (a slow machine, a sanitizer build) would
// otherwise always be due and keep the window from ever painting the pictures it queues.
unsigned int GtkAddTicker(int ms, std::weak_ptr<const void> alive, std::function<void()> tick) {
    return g_timeout_add_full(G_PRIORITY_DEFAULT_IDLE, static_cast<guint>(ms), &RunTick,
                              new Later{std::move(alive), std::move(tick)}, &Free);
}

}  // namespace os
