#include "os/gtk/GtkFileDialog.h"

#include "os/gtk/GtkModalDialogs.h"
#include "os/gtk/GtkSession.h"

#include <gtk/gtk.h>

#include <cctype>
#include <set>

namespace os {

namespace {

GtkFileChooserAction ActionOf(FileDialog::Kind kind) {
    switch (kind) {
    case FileDialog::Kind::ChooseFolder:
        return GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
    case FileDialog::Kind::SaveFile:
        return GTK_FILE_CHOOSER_ACTION_SAVE;
    case FileDialog::Kind::OpenFile:
    case FileDialog::Kind::OpenFiles:
        break;
    }
    return GTK_FILE_CHOOSER_ACTION_OPEN;
}

// "*.[jJ][pP][gG]": GTK's patterns match case, the extensions of the desktop's files need not.
std::string CaseFreePattern(const std::string& extension) {
    std::string pattern = "*.";
    for (unsigned char c : extension) {
        if (std::isalpha(c)) {
            pattern += '[';
            pattern += static_cast<char>(std::tolower(c));
            pattern += static_cast<char>(std::toupper(c));
            pattern += ']';
        } else if (c == '*' || c == '?' || c == '[' || c == ']') {
            pattern += '[';
            pattern += static_cast<char>(c);
            pattern += ']';
        } else {
            pattern += static_cast<char>(c);
        }
    }
    return pattern;
}

void AddFilters(GtkFileChooser* chooser, const std::vector<FileDialog::Filter>& filters) {
    for (const FileDialog::Filter& filter : filters) {
        GtkFileFilter* gtkFilter = gtk_file_filter_new();
        gtk_file_filter_set_name(gtkFilter, filter.name.c_str());
        if (filter.extensions.empty())
            gtk_file_filter_add_pattern(gtkFilter, "*");
        for (const std::string& extension : filter.extensions)
            gtk_file_filter_add_pattern(gtkFilter, CaseFreePattern(extension).c_str());
        gtk_file_chooser_add_filter(chooser, gtkFilter);  // the chooser takes the floating reference
    }
}

std::set<GtkWindow*> VisibleToplevels() {
    std::set<GtkWindow*> windows;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next) {
        if (gtk_widget_get_visible(GTK_WIDGET(item->data)))
            windows.insert(GTK_WINDOW(item->data));
    }
    g_list_free(toplevels);
    return windows;
}

// GtkFileChooserNative takes only a GtkWindow as its parent; the engine's window is a foreign X11 window,
// so the dialog window it opened is found among the toplevels and kept above that window.
void KeepNewWindowsAboveOwner(const std::set<GtkWindow*>& before) {
    for (GtkWindow* window : VisibleToplevels()) {
        if (!before.count(window))
            GtkSession::keepAboveOwner(window);
    }
}

struct Outcome {
    GMainLoop* loop = nullptr;
    gint response = GTK_RESPONSE_CANCEL;
};

void OnResponse(GtkNativeDialog* /*dialog*/, gint response, gpointer data) {
    auto* outcome = static_cast<Outcome*>(data);
    outcome->response = response;
    g_main_loop_quit(outcome->loop);
}

// Runs the shown dialog until it is answered, or ended as cancelled when the program quits.
gint RunShown(GtkFileChooserNative* native) {
    Outcome outcome;
    gulong handler = g_signal_connect(native, "response", G_CALLBACK(OnResponse), &outcome);
    GtkModalDialogs::Running running([&outcome] { OnResponse(nullptr, GTK_RESPONSE_CANCEL, &outcome); });
    if (!GtkModalDialogs::ended()) {
        outcome.loop = g_main_loop_new(nullptr, FALSE);
        std::set<GtkWindow*> before = VisibleToplevels();
        gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
        KeepNewWindowsAboveOwner(before);
        g_main_loop_run(outcome.loop);
        g_main_loop_unref(outcome.loop);
    }
    g_signal_handler_disconnect(native, handler);
    return outcome.response;
}

// The release of the key or button that answered the dialog is still on its way when it closes; given to
// a destroyed dialog, GTK complains of an event for a widget that is not realized. So the dialog is hidden
// at once and destroyed once that input has arrived.
constexpr guint kSettleMs = 500;

gboolean DestroyDialog(gpointer data) {
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(data));
    g_object_unref(data);
    return G_SOURCE_REMOVE;
}

std::vector<std::string> ChosenPaths(GtkFileChooser* chooser) {
    std::vector<std::string> paths;
    GSList* names = gtk_file_chooser_get_filenames(chooser);
    for (GSList* item = names; item; item = item->next) {
        paths.emplace_back(static_cast<const char*>(item->data));
        g_free(item->data);
    }
    g_slist_free(names);
    return paths;
}

}  // namespace

std::optional<std::vector<std::string>> GtkFileDialog::run(const Request& request) {
    if (!GtkSession::started())
        return std::nullopt;
    GtkFileChooserNative* native =
        gtk_file_chooser_native_new(request.title.c_str(), nullptr, ActionOf(request.kind), nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_select_multiple(chooser, request.kind == Kind::OpenFiles);
    if (request.kind == Kind::SaveFile) {
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
        gtk_file_chooser_set_current_name(chooser, request.suggestedName.c_str());
    }
    if (!request.folder.empty())
        gtk_file_chooser_set_current_folder(chooser, request.folder.c_str());
    AddFilters(chooser, request.filters);

    std::vector<std::string> paths;
    if (RunShown(native) == GTK_RESPONSE_ACCEPT)
        paths = ChosenPaths(chooser);
    gtk_native_dialog_hide(GTK_NATIVE_DIALOG(native));
    g_timeout_add(kSettleMs, DestroyDialog, native);
    return paths;
}

}  // namespace os
