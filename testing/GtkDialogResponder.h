#pragma once

// Answers the next modal GTK dialog (a question or a message) from inside the main loop it runs, as a
// user would: the caller arms it, then does what opens the dialog.

#include <gtk/gtk.h>

namespace vqtest {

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
