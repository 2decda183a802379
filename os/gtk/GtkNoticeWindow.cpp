#include "os/gtk/GtkNoticeWindow.h"

#include "os/gtk/GtkCentredText.h"
#include "os/gtk/GtkSession.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <algorithm>

namespace os {

namespace {

// A long text wraps within this share of the screen width, onto a few lines at most, the last one cut
// with an ellipsis, so the window always fits on the screen.
constexpr double kMaxWidthShare = 0.8;
constexpr int kMaxLines = 3;
// The window leaves room around the text: half its width and three quarters of its height on each side.
constexpr double kWidthFactor = 1.5;
constexpr double kHeightFactor = 2.5;

}  // namespace

// The laid-out text and its colour, drawn on every expose.
struct GtkNoticeText {
    GtkCentredText text;
    double red = 0, green = 0, blue = 0;
    int width = 0, height = 0;
};

namespace {

std::unique_ptr<GtkNoticeText> LayOut(const GtkNoticeWindow::Look& look, int maxWidth) {
    auto text = std::make_unique<GtkNoticeText>();
    if (!text->text.make(look.fontAliasFile, look.fontFamily, look.fontPixels))
        return nullptr;
    PangoLayout* layout = text->text.layout();
    pango_layout_set_width(layout, std::max(1, maxWidth) * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_height(layout, -kMaxLines);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, look.text.c_str(), static_cast<int>(look.text.size()));
    // The layout's own width is only where it wraps; the window fits the widest line.
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    text->width = logical.width;
    text->height = logical.height;
    text->red = look.red / 255.0;
    text->green = look.green / 255.0;
    text->blue = look.blue / 255.0;
    return text;
}

gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    auto* text = static_cast<GtkNoticeText*>(data);
    text->text.draw(widget, cr, text->red, text->green, text->blue);
    return TRUE;
}

}  // namespace

std::unique_ptr<GtkNoticeWindow> GtkNoticeWindow::show(const Look& look) {
    if (look.text.empty() || !GtkSession::started())
        return nullptr;
    const GtkScreenArea screen = GtkPrimaryScreen();
    if (screen.width <= 0 || screen.height <= 0)
        return nullptr;
    std::unique_ptr<GtkNoticeText> text = LayOut(look, static_cast<int>(screen.width * kMaxWidthShare));
    if (!text)
        return nullptr;
    const int width = std::min(screen.width, static_cast<int>(text->width * kWidthFactor));
    const int height = std::min(screen.height, static_cast<int>(text->height * kHeightFactor));

    // A popup window is left alone by the window manager: no frame, no task bar entry, no focus, and not
    // hidden with the program's own window.
    GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_set_title(GTK_WINDOW(window), "AutoClear");
    gtk_window_set_accept_focus(GTK_WINDOW(window), FALSE);
    gtk_window_set_focus_on_map(GTK_WINDOW(window), FALSE);
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_NOTIFICATION);
    gtk_window_set_keep_above(GTK_WINDOW(window), TRUE);
    gtk_widget_set_app_paintable(window, TRUE);
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    gtk_widget_set_size_request(window, width, height);
    gtk_window_move(GTK_WINDOW(window), screen.x + (screen.width - width) / 2,
                    screen.y + (screen.height - height) / 2);
    g_signal_connect(window, "draw", G_CALLBACK(Draw), text.get());
    gtk_widget_realize(window);
    // Clicks pass through to whatever lies below.
    cairo_region_t* nowhere = cairo_region_create();
    gtk_widget_input_shape_combine_region(window, nowhere);
    cairo_region_destroy(nowhere);
    gtk_widget_show(window);
    gdk_window_raise(gtk_widget_get_window(window));
    return std::unique_ptr<GtkNoticeWindow>(new GtkNoticeWindow(window, std::move(text)));
}

GtkNoticeWindow::GtkNoticeWindow(GtkWidget* window, std::unique_ptr<GtkNoticeText> text)
    : m_window(window), m_text(std::move(text)) {}

GtkNoticeWindow::~GtkNoticeWindow() {
    gtk_widget_destroy(m_window);
}

void GtkNoticeWindow::setOpacity(double opacity) {
    gtk_widget_set_opacity(m_window, std::clamp(opacity, 0.0, 1.0));
}

unsigned long GtkNoticeWindow::x11Window() const {
    GdkWindow* window = gtk_widget_get_window(m_window);
    return window && GDK_IS_X11_WINDOW(window) ? GDK_WINDOW_XID(window) : 0;
}

}  // namespace os
