/*
 * Runs a GTK message box to its end and reduces the answer to yes or no, or to nothing for an
 * error notice.
 */
#include "os/gtk/GtkQuestionDialog.h"

#include "os/gtk/GtkModalDialogs.h"
#include "os/gtk/GtkSession.h"

#include <gtk/gtk.h>

namespace os {

namespace {

int Run(GtkMessageType type, GtkButtonsType buttons, int fallback, const std::string& caption,
        const std::string& text) {
    // The text goes through "%s" so that percent signs in it are shown rather than read as format
    // directives.
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, type, buttons, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), caption.c_str());
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), fallback);
    // Responding with the fallback makes gtk_dialog_run return, as if that button had been
    // pressed.
    GtkModalDialogs::Running running(
        [dialog, fallback] { gtk_dialog_response(GTK_DIALOG(dialog), fallback); });
    int answer = fallback;
    // Once the dialogs have ended, the box is never shown and the fallback stands as the answer.
    if (!GtkModalDialogs::ended()) {
        gtk_widget_realize(dialog);
        GtkSession::keepAboveOwner(dialog);
        answer = gtk_dialog_run(GTK_DIALOG(dialog));
    }
    gtk_widget_destroy(dialog);
    return answer;
}

}  // namespace

bool GtkQuestionDialog::ask(const std::string& caption, const std::string& text) {
    if (!GtkSession::started()) {
        return false;
    }
    return Run(GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO, GTK_RESPONSE_NO, caption, text) == GTK_RESPONSE_YES;
}

void GtkQuestionDialog::tell(const std::string& caption, const std::string& text) {
    if (GtkSession::started()) {
        Run(GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, GTK_RESPONSE_OK, caption, text);
    }
}

}  // namespace os
