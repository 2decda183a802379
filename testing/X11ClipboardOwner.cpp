/*
 * Offers clipboard data on demand: each Offer is handed to GTK with two callbacks, Serve to answer
 * a reader and Forget to free it. GTK holds the Offer until the clipboard is cleared or taken
 * over, and requests from other programs are answered only while the main loop runs.
 */
#include "testing/X11ClipboardOwner.h"

#include <gtk/gtk.h>

namespace vqtest {

namespace {

struct Offer {
    std::string bytes;
    std::vector<std::string> uris;
};

void Serve(GtkClipboard* /*clipboard*/, GtkSelectionData* selection, guint /*info*/, gpointer data) {
    auto* offer = static_cast<Offer*>(data);
    // A non-empty URI list takes precedence over the bytes; GTK expects it null-terminated.
    if (!offer->uris.empty()) {
        std::vector<gchar*> uris;
        for (std::string& uri : offer->uris)
            uris.push_back(uri.data());
        uris.push_back(nullptr);
        gtk_selection_data_set_uris(selection, uris.data());
        return;
    }
    // The 8 is the number of bits per unit, meaning plain bytes.
    gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                           reinterpret_cast<const guchar*>(offer->bytes.data()), static_cast<gint>(offer->bytes.size()));
}

void Forget(GtkClipboard* /*clipboard*/, gpointer data) {
    delete static_cast<Offer*>(data);
}

void Own(const char* target, Offer* offer) {
    GtkTargetEntry entry{const_cast<gchar*>(target), 0, 0};
    gtk_clipboard_set_with_data(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), &entry, 1, Serve, Forget, offer);
}

}  // namespace

void X11ClipboardOwner::offerPng(const std::string& png) {
    Own("image/png", new Offer{png, {}});
}

void X11ClipboardOwner::offerUris(const std::vector<std::string>& uris) {
    Own("text/uri-list", new Offer{std::string(), uris});
}

}  // namespace vqtest
