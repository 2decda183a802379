/*
 * Reads and offers the CLIPBOARD selection through GTK, and does nothing without a started
 * session. Text is handed to GTK at once, while files are kept in a heap object from which
 * AnswerFiles builds the bytes whenever another program asks. ForgetFiles frees that object when
 * the selection is replaced.
 */
#include "os/gtk/GtkClipboard.h"

#include "os/gtk/GtkSession.h"

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace os {

namespace {

::GtkClipboard* Selection() {
    return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

// GTK passes these numbers back as the target, which tells AnswerFiles which format was asked for.
enum FileTarget : guint { kUriList, kGnomeCopiedFiles };

// The offered files, as the clipboard owns them until another owner takes over.
struct OfferedFiles {
    std::vector<std::string> uris;
};

// For the URIs A and B, the URI list is "A\r\nB\r\n", each line ended, and the GNOME form is
// "copy\nA\nB", with no newline at the end. The 8 states that the data is made of single bytes.
void AnswerFiles(::GtkClipboard*, GtkSelectionData* data, guint target, gpointer owner) {
    const auto* files = static_cast<const OfferedFiles*>(owner);
    std::string text = target == kGnomeCopiedFiles ? "copy" : "";
    for (const std::string& uri : files->uris) {
        if (target == kGnomeCopiedFiles)
            text += "\n" + uri;
        else
            text += uri + "\r\n";
    }
    gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8,
                           reinterpret_cast<const guchar*>(text.data()), static_cast<gint>(text.size()));
}

void ForgetFiles(::GtkClipboard*, gpointer owner) {
    delete static_cast<OfferedFiles*>(owner);
}

}  // namespace

bool GtkClipboard::setFiles(const std::vector<std::string>& uris) {
    if (!GtkSession::started() || uris.empty())
        return false;
    static const GtkTargetEntry kTargets[] = {
        {const_cast<gchar*>("text/uri-list"), 0, kUriList},
        {const_cast<gchar*>("x-special/gnome-copied-files"), 0, kGnomeCopiedFiles},
    };
    auto* files = new OfferedFiles{uris};
    if (!gtk_clipboard_set_with_data(Selection(), kTargets, G_N_ELEMENTS(kTargets), AnswerFiles, ForgetFiles,
                                     files)) {
        // When the offer fails GTK does not call ForgetFiles, so the object still belongs to this
        // method.
        delete files;
        return false;
    }
    return true;
}

bool GtkClipboard::setText(const std::string& utf8) {
    // With an explicit length the check also refuses a zero byte inside the text, not just
    // malformed UTF-8.
    if (!GtkSession::started() || !g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr))
        return false;
    gtk_clipboard_set_text(Selection(), utf8.data(), static_cast<gint>(utf8.size()));
    return true;
}

std::optional<std::string> GtkClipboard::text() {
    if (!GtkSession::started())
        return std::nullopt;
    gchar* text = gtk_clipboard_wait_for_text(Selection());
    if (!text)
        return std::nullopt;
    std::string result(text);
    g_free(text);
    return result;
}

// Empty when the owner has no PNG to give, and also when the answer has a length of zero or less.
// The bytes are copied out before GTK's data is freed, and are not checked to be a PNG.
std::optional<std::string> GtkClipboard::png() {
    if (!GtkSession::started())
        return std::nullopt;
    GtkSelectionData* data =
        gtk_clipboard_wait_for_contents(Selection(), gdk_atom_intern_static_string("image/png"));
    if (!data)
        return std::nullopt;
    std::optional<std::string> bytes;
    gint length = gtk_selection_data_get_length(data);
    if (length > 0)
        bytes.emplace(reinterpret_cast<const char*>(gtk_selection_data_get_data(data)), static_cast<size_t>(length));
    gtk_selection_data_free(data);
    return bytes;
}

std::vector<std::string> GtkClipboard::uris() {
    std::vector<std::string> result;
    if (!GtkSession::started())
        return result;
    // Null when there are no URIs; the loop tests for that and g_strfreev accepts it.
    gchar** uris = gtk_clipboard_wait_for_uris(Selection());
    for (gchar** uri = uris; uri && *uri; ++uri)
        result.emplace_back(*uri);
    g_strfreev(uris);
    return result;
}

}  // namespace os
