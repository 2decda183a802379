#pragma once

// Input to GTK windows on a virtual display, as a user gives it.

#include <X11/Xlib.h>
#include <gdk/gdk.h>
#include <gtk/gtk.h>

namespace vqtest {

// After XTest input on display, GTK has handled all of it before this returns. The server queues fake
// input and turns it into events only in a later round of its loop, so one round trip is not enough: each
// round here lets the server run once more, then has GTK read up to a round trip of its own and drain.
inline void settleGtkInput(Display* display) {
    for (int round = 0; round < 3; ++round) {
        XSync(display, False);
        gdk_display_sync(gdk_display_get_default());
        while (g_main_context_pending(nullptr))
            g_main_context_iteration(nullptr, FALSE);
    }
}

// Answers the next modal GTK dialog (a question or a message) from inside the main loop it runs, as a
// user would: the caller arms it, then does what opens the dialog.
inline void respondToNextDialog(GtkResponseType response) {
    g_timeout_add(
        20,
        [](gpointer data) -> gboolean {
            GList* windows = gtk_window_list_toplevels();
            bool answered = false;
            for (GList* item = windows; item; item = item->next) {
                if (GTK_IS_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data))) {
                    gtk_dialog_response(GTK_DIALOG(item->data), GPOINTER_TO_INT(data));
                    answered = true;
                }
            }
            g_list_free(windows);
            return answered ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
        },
        GINT_TO_POINTER(response));
}

}  // namespace vqtest
