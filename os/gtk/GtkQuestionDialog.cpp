#include "os/gtk/GtkQuestionDialog.h"

#include "os/gtk/GtkSession.h"

#include <gtk/gtk.h>

namespace os {

bool GtkQuestionDialog::ask(const std::string& caption, const std::string& text) {
    if (!GtkSession::started()) {
        return false;
    }
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO,
                                               "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), caption.c_str());
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_NO);
    gtk_widget_realize(dialog);
    GtkSession::keepAboveOwner(dialog);
    const bool yes = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_YES;
    gtk_widget_destroy(dialog);
    return yes;
}

}  // namespace os
