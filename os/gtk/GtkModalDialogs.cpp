#include "os/gtk/GtkModalDialogs.h"

#include <glib.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace os {

namespace {

std::atomic<bool> g_ended{false};
// UI thread only: the dialogs whose loops run, innermost last.
std::vector<GtkModalDialogs::Running*> g_running;

}  // namespace

void GtkModalDialogs::endAll() {
    g_ended = true;
    // g_idle_add is the one GLib call safe from any thread; the idle runs in the dialog's own loop, which
    // iterates the default context, or in the session's next step when no dialog is open.
    g_idle_add(
        [](gpointer) -> gboolean {
            // Cancelling one ends its loop; each is taken off the list by its own Running's end.
            std::vector<Running*> running = g_running;
            for (auto it = running.rbegin(); it != running.rend(); ++it)
                (*it)->cancel_();
            return G_SOURCE_REMOVE;
        },
        nullptr);
}

bool GtkModalDialogs::ended() {
    return g_ended;
}

void GtkModalDialogs::reopen() {
    g_ended = false;
}

GtkModalDialogs::Running::Running(std::function<void()> cancel) : cancel_(std::move(cancel)) {
    g_running.push_back(this);
}

GtkModalDialogs::Running::~Running() {
    g_running.erase(std::remove(g_running.begin(), g_running.end(), this), g_running.end());
}

}  // namespace os
