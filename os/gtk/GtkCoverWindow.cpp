/*
 * Covers a rectangle of the screen with a popup window that swallows clicks. Under a compositor
 * with an RGBA visual the cover is translucent black; otherwise it is opaque and shows a picture
 * set by setPicture, or plain black until there is one. That choice is made once in show, before
 * the window is realized, and decides both what OnDraw paints and whether setPicture does
 * anything.
 */
#include "os/gtk/GtkCoverWindow.h"

#include "os/gtk/GtkSession.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace os {

struct GtkCoverWindow::State {
    // The surface is destroyed here, before the pixels it points into, which are released after
    // this body as a member.
    ~State() {
        if (picture)
            cairo_surface_destroy(picture);
        if (window)
            gtk_widget_destroy(window);
    }

    GtkWidget* window = nullptr;
    bool translucent = false;
    cairo_surface_t* picture = nullptr;
    std::vector<uint8_t> pixels;  // what the picture surface points into
};

namespace {

using State = GtkCoverWindow::State;

gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    auto* state = static_cast<State*>(data);
    // SOURCE replaces what is there instead of blending with it, so the alpha reaches the window
    // as it is.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (state->translucent || !state->picture) {
        cairo_set_source_rgba(cr, 0, 0, 0, state->translucent ? GtkCoverWindow::kOpacity : 1.0);
        cairo_paint(cr);
        return TRUE;
    }
    // Stretches the picture to the window, each axis by itself: a picture 960 wide in a window
    // 1920 wide is scaled by 2.
    cairo_scale(cr,
                static_cast<double>(gtk_widget_get_allocated_width(widget)) /
                    cairo_image_surface_get_width(state->picture),
                static_cast<double>(gtk_widget_get_allocated_height(widget)) /
                    cairo_image_surface_get_height(state->picture));
    cairo_set_source_surface(cr, state->picture, 0, 0);
    cairo_paint(cr);
    return TRUE;
}

// Clicks on the cover go nowhere.
gboolean Swallow(GtkWidget*, GdkEvent*, gpointer) {
    return TRUE;
}

}  // namespace

std::unique_ptr<GtkCoverWindow> GtkCoverWindow::show(int x, int y, int width, int height) {
    if (!GtkSession::started() || width <= 0 || height <= 0)
        return nullptr;
    auto state = std::make_unique<State>();
    // Window managers do not place or decorate a popup, so it stays at the position given.
    GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
    state->window = window;
    GdkScreen* screen = gtk_widget_get_screen(window);
    GdkVisual* rgba = gdk_screen_get_rgba_visual(screen);
    // Both are needed: the visual gives the window an alpha channel, and the compositor is what
    // blends it with the windows below.
    state->translucent = rgba && gdk_screen_is_composited(screen);
    // The visual has to be set before the window is realized, as its GdkWindow is created with it.
    if (state->translucent)
        gtk_widget_set_visual(window, rgba);
    gtk_widget_set_app_paintable(window, TRUE);
    gtk_window_set_accept_focus(GTK_WINDOW(window), FALSE);
    gtk_window_set_title(GTK_WINDOW(window), "_Cover");
    gtk_widget_set_size_request(window, width, height);
    gtk_window_move(GTK_WINDOW(window), x, y);
    gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
    // The State stays at this address when its unique_ptr is moved into the GtkCoverWindow, so the
    // pointer remains good.
    g_signal_connect(window, "draw", G_CALLBACK(OnDraw), state.get());
    g_signal_connect(window, "button-press-event", G_CALLBACK(Swallow), nullptr);
    g_signal_connect(window, "button-release-event", G_CALLBACK(Swallow), nullptr);
    gtk_widget_realize(window);
    GtkSession::keepAboveOwner(window);
    gtk_widget_show(window);
    gdk_window_raise(gtk_widget_get_window(window));
    return std::unique_ptr<GtkCoverWindow>(new GtkCoverWindow(std::move(state)));
}

GtkCoverWindow::GtkCoverWindow(std::unique_ptr<State> state) : m_state(std::move(state)) {}

// Defined here because the unique_ptr needs the complete State to delete it.
GtkCoverWindow::~GtkCoverWindow() = default;

bool GtkCoverWindow::translucent() const {
    return m_state->translucent;
}

// Ignored for a translucent cover and for a buffer that does not fit the size exactly: 2 by 3
// pixels take 24 bytes.
void GtkCoverWindow::setPicture(std::vector<uint8_t> rgba, int width, int height) {
    if (m_state->translucent || width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return;
    // Cairo keeps premultiplied BGRA words; the picture is opaque, so only the byte order changes.
    for (size_t i = 0; i < rgba.size(); i += 4)
        std::swap(rgba[i], rgba[i + 2]);
    // The old surface reads from the old pixels, so it goes before they are replaced.
    if (m_state->picture)
        cairo_surface_destroy(m_state->picture);
    m_state->pixels = std::move(rgba);
    // RGB24 also takes four bytes per pixel and ignores the fourth, so any alpha in the input has
    // no effect. Cairo does not copy the buffer, so the pixels must not be resized while the
    // surface exists.
    m_state->picture = cairo_image_surface_create_for_data(m_state->pixels.data(), CAIRO_FORMAT_RGB24, width,
                                                           height, width * 4);
    gtk_widget_queue_draw(m_state->window);
}

void GtkCoverWindow::moveTo(int x, int y) {
    gtk_window_move(GTK_WINDOW(m_state->window), x, y);
}

// Hiding keeps the window and its picture, so showing it again needs no new setPicture.
void GtkCoverWindow::setVisible(bool visible) {
    if (visible)
        gtk_widget_show(m_state->window);
    else
        gtk_widget_hide(m_state->window);
}

bool GtkCoverWindow::visible() const {
    // GTK's own flag, which does not tell whether other windows cover this one.
    return gtk_widget_get_visible(m_state->window);
}

unsigned long GtkCoverWindow::x11Window() const {
    GdkWindow* window = gtk_widget_get_window(m_state->window);
    return window && GDK_IS_X11_WINDOW(window) ? GDK_WINDOW_XID(window) : 0;
}

}  // namespace os
