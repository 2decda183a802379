/*
 * Shows a text centred in a borderless window, with an optional round close button drawn by hand.
 * The window's signal handlers share one GtkCountDownFace, which holds the layout, the text, the
 * button's place and the close callback. setText only stores the text and queues a redraw; Draw
 * puts it into the layout. Escape and a click on the button call the callback and leave the window
 * itself alone.
 */
#include "os/gtk/GtkCountDownWindow.h"

#include "os/gtk/GtkCentredText.h"
#include "os/gtk/GtkSession.h"

#include <gdk/gdkkeysyms.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <utility>

namespace os {

// What every expose draws, and whom a close reaches.
struct GtkCountDownFace {
    GtkCentredText digits;
    std::string text;
    int closeX = 0, closeY = 0, closeSize = 0;
    std::function<void()> onClose;
};

namespace {

// A filled disc with a cross whose arms reach 0.4 of the radius along each axis. For a size of 24
// the radius is 12, each arm goes 4.8 both ways and the line is 2 wide, so the cross stays well
// inside the disc.
void DrawCloseButton(cairo_t* cr, const GtkCountDownFace& face) {
    const double half = face.closeSize / 2.0;
    const double cx = face.closeX + half;
    const double cy = face.closeY + half;
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
    cairo_arc(cr, cx, cy, half, 0, 2 * G_PI);
    cairo_fill(cr);
    const double arm = half * 0.4;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, face.closeSize / 12.0);
    cairo_move_to(cr, cx - arm, cy - arm);
    cairo_line_to(cr, cx + arm, cy + arm);
    cairo_move_to(cr, cx + arm, cy - arm);
    cairo_line_to(cr, cx - arm, cy + arm);
    cairo_stroke(cr);
}

gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    auto* face = static_cast<GtkCountDownFace*>(data);
    pango_layout_set_text(face->digits.layout(), face->text.c_str(), static_cast<int>(face->text.size()));
    face->digits.draw(widget, cr, 1, 1, 1);
    if (face->closeSize > 0)
        DrawCloseButton(cr, *face);
    // TRUE ends the drawing here, so GTK's own handler does not paint over it.
    return TRUE;
}

gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* face = static_cast<GtkCountDownFace*>(data);
    // Other keys are passed on to GTK's further handlers.
    if (event->keyval != GDK_KEY_Escape)
        return FALSE;
    face->onClose();
    return TRUE;
}

gboolean OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* face = static_cast<GtkCountDownFace*>(data);
    // Tests the square around the disc, corners included, with the right and bottom edges left
    // out: at closeX 100 and size 20, x counts from 100 to just below 120.
    const bool onClose = face->closeSize > 0 && event->x >= face->closeX && event->y >= face->closeY &&
                         event->x < face->closeX + face->closeSize &&
                         event->y < face->closeY + face->closeSize;
    if (onClose)
        face->onClose();
    return onClose;
}

}  // namespace

// The outputs stay untouched without a session; otherwise they are written even when the result is
// false because the screen is empty.
bool GtkCountDownWindow::primaryScreenSize(int* width, int* height) {
    if (!GtkSession::started())
        return false;
    const GtkScreenArea area = GtkPrimaryScreen();
    *width = area.width;
    *height = area.height;
    return area.width > 0 && area.height > 0;
}

std::unique_ptr<GtkCountDownWindow> GtkCountDownWindow::show(const Look& look,
                                                             std::function<void()> onClose) {
    if (look.width <= 0 || look.height <= 0 || !GtkSession::started())
        return nullptr;
    auto face = std::make_unique<GtkCountDownFace>();
    // The font is prepared before the window is made, so a failure here leaves no widget to clean
    // up.
    if (!face->digits.make(look.fontAliasFile, look.fontFamily, look.fontPixels))
        return nullptr;
    face->closeX = look.closeX;
    face->closeY = look.closeY;
    face->closeSize = look.closeSize;
    // Called unchecked by the key and button handlers, so it must hold a function.
    face->onClose = std::move(onClose);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "CountDown");
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), TRUE);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(window), TRUE);
    gtk_window_set_keep_above(GTK_WINDOW(window), look.keepAbove);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    // Keeps GTK from drawing the theme's background, as Draw fills the whole window.
    gtk_widget_set_app_paintable(window, TRUE);
    gtk_window_set_default_size(GTK_WINDOW(window), look.width, look.height);
    // A window that cannot be resized takes its size from the request, not from the default size.
    gtk_widget_set_size_request(window, look.width, look.height);
    gtk_window_move(GTK_WINDOW(window), look.x, look.y);
    gtk_widget_add_events(window, GDK_KEY_PRESS_MASK | GDK_BUTTON_PRESS_MASK);
    g_signal_connect(window, "draw", G_CALLBACK(Draw), face.get());
    g_signal_connect(window, "key-press-event", G_CALLBACK(OnKeyPress), face.get());
    g_signal_connect(window, "button-press-event", G_CALLBACK(OnButtonPress), face.get());
    gtk_widget_set_opacity(window, look.opacity);
    gtk_widget_show(window);
    // The GdkWindow is there only once the window has been shown, so raising comes after it.
    gdk_window_raise(gtk_widget_get_window(window));
    return std::unique_ptr<GtkCountDownWindow>(new GtkCountDownWindow(window, std::move(face)));
}

GtkCountDownWindow::GtkCountDownWindow(GtkWidget* window, std::unique_ptr<GtkCountDownFace> face)
    : m_window(window), m_face(std::move(face)) {}

// Runs before the members are released, so the face outlives the window whose handlers point to
// it.
GtkCountDownWindow::~GtkCountDownWindow() {
    gtk_widget_destroy(m_window);
}

void GtkCountDownWindow::setText(const std::string& text) {
    if (text == m_face->text)
        return;
    m_face->text = text;
    gtk_widget_queue_draw(m_window);
}

unsigned long GtkCountDownWindow::x11Window() const {
    GdkWindow* window = gtk_widget_get_window(m_window);
    return window && GDK_IS_X11_WINDOW(window) ? GDK_WINDOW_XID(window) : 0;
}

}  // namespace os
