/*
 * Opens GTK's colour chooser without blocking and hands the result to a callback. open stores the
 * answer in a heap object tied to the response signal; OnResponse takes it out, frees the object,
 * destroys the dialog and only then calls it. Colours are bytes on the outside and doubles from 0
 * to 1 inside GTK.
 */
#include "os/gtk/GtkColourDialog.h"

#include "os/gtk/GtkSession.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace os {

namespace {

// Allocated by open and deleted by OnResponse, so it lives as long as the dialog waits for its
// response.
struct Pending {
    ColourDialog::Answer answer;
};

// Rounds to the nearest byte: 0.5 gives 127.5 and so 128. Infinities become 0 like NaN, while a
// finite 1.2 is clamped to 255.
uint8_t Channel(double value) {
    // A chooser may answer outside 0..1 (or not a number): keep to a byte.
    return std::isfinite(value) ? static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)) : 0;
}

GdkRGBA ToGdk(const ColourDialog::Rgb& colour) {
    return GdkRGBA{colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, 1.0};
}

void OnResponse(GtkDialog* dialog, int response, gpointer data) {
    auto* pending = static_cast<Pending*>(data);
    std::optional<ColourDialog::Rgb> chosen;
    if (response == GTK_RESPONSE_OK) {
        GdkRGBA colour;
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(dialog), &colour);
        chosen = ColourDialog::Rgb{Channel(colour.red), Channel(colour.green), Channel(colour.blue)};
    }
    // The answer is moved out before its holder is deleted, and called last, when the dialog is
    // already gone. Any response other than OK passes an empty optional.
    ColourDialog::Answer answer = std::move(pending->answer);
    delete pending;
    gtk_widget_destroy(GTK_WIDGET(dialog));
    answer(chosen);
}

// Makes the dialog transient for a window known only by its X11 id, which may belong to another
// program. The lookup gives null when that window no longer exists, and the dialog then stays
// without a parent.
void BelongTo(GtkWidget* dialog, unsigned long parentWindow) {
    GdkWindow* window = gtk_widget_get_window(dialog);
    GdkDisplay* display = gtk_widget_get_display(dialog);
    if (parentWindow == 0 || !window || !GDK_IS_X11_DISPLAY(display))
        return;
    if (GdkWindow* parent = gdk_x11_window_foreign_new_for_display(display, parentWindow)) {
        gdk_window_set_transient_for(window, parent);
        g_object_unref(parent);
    }
}

}  // namespace

bool GtkColourDialog::open(const Request& request, Answer answer) {
    if (!GtkSession::started() || !answer)
        return false;
    GtkWidget* dialog = gtk_color_chooser_dialog_new(request.title.c_str(), nullptr);
    if (!dialog)
        return false;
    GtkColorChooser* chooser = GTK_COLOR_CHOOSER(dialog);
    gtk_color_chooser_set_use_alpha(chooser, FALSE);
    if (!request.palette.empty()) {
        std::vector<GdkRGBA> colours;
        for (const Rgb& colour : request.palette)
            colours.push_back(ToGdk(colour));
        // Lays the colours out in rows of 8. The first palette added also removes GTK's default
        // ones, so an empty request keeps those.
        gtk_color_chooser_add_palette(chooser, GTK_ORIENTATION_HORIZONTAL, 8,
                                      static_cast<int>(colours.size()), colours.data());
    }
    const GdkRGBA initial = ToGdk(request.initial);
    gtk_color_chooser_set_rgba(chooser, &initial);
    g_object_set(dialog, "show-editor", TRUE, nullptr);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    g_signal_connect(dialog, "response", G_CALLBACK(OnResponse), new Pending{std::move(answer)});
    // BelongTo needs the GdkWindow, which exists from here on; the parent is thus set before the
    // dialog is mapped.
    gtk_widget_realize(dialog);
    BelongTo(dialog, request.parentWindow);
    gtk_widget_show(dialog);
    gtk_window_present(GTK_WINDOW(dialog));
    return true;
}

}  // namespace os
