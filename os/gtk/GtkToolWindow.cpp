#include "os/gtk/GtkToolWindow.h"

#include "os/gtk/GtkSession.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace os {

struct GtkToolWindow::State {
    ~State() {
        if (im)
            g_object_unref(im);
        if (window)
            gtk_widget_destroy(window);
    }

    GtkWidget* window = nullptr;
    GtkIMContext* im = nullptr;
    Listener* listener = nullptr;
    bool grabbed = false;
};

namespace {

using State = GtkToolWindow::State;

gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    if (auto* listener = static_cast<State*>(data)->listener)
        listener->OnPaint(cr, gtk_widget_get_allocated_width(widget),
                          gtk_widget_get_allocated_height(widget));
    return TRUE;
}

gboolean OnButton(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* state = static_cast<State*>(data);
    GtkToolWindow::Press press = event->type == GDK_BUTTON_RELEASE  ? GtkToolWindow::Press::Up
                                 : event->type == GDK_2BUTTON_PRESS ? GtkToolWindow::Press::Double
                                                                    : GtkToolWindow::Press::Down;
    if (event->type == GDK_3BUTTON_PRESS || !state->listener)
        return TRUE;
    state->listener->OnButton(press, static_cast<int>(event->button), static_cast<int>(event->x),
                              static_cast<int>(event->y));
    return TRUE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
    if (auto* listener = static_cast<State*>(data)->listener)
        listener->OnMotion(static_cast<int>(event->x), static_cast<int>(event->y),
                           (event->state & GDK_BUTTON1_MASK) != 0);
    return TRUE;
}

gboolean OnLeave(GtkWidget*, GdkEventCrossing*, gpointer data) {
    if (auto* listener = static_cast<State*>(data)->listener)
        listener->OnLeave();
    return TRUE;
}

gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* state = static_cast<State*>(data);
    // Typed characters come through the input method; keys it leaves alone arrive here with no text.
    if (!state->listener || (state->im && gtk_im_context_filter_keypress(state->im, event)))
        return TRUE;
    state->listener->OnKey(event->keyval, {});
    return TRUE;
}

void OnCommit(GtkIMContext*, gchar* text, gpointer data) {
    auto* listener = static_cast<State*>(data)->listener;
    if (text && listener)
        listener->OnKey(0, text);
}

}  // namespace

std::unique_ptr<GtkToolWindow> GtkToolWindow::show(Kind kind, int x, int y, int width, int height,
                                                   Listener* listener) {
    if (!GtkSession::started() || width <= 0 || height <= 0 || !listener)
        return nullptr;
    auto state = std::make_shared<State>();
    state->listener = listener;
    GtkWidget* window = gtk_window_new(kind == Kind::Overlay ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
    state->window = window;
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), TRUE);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(window), TRUE);
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_UTILITY);
    gtk_window_set_keep_above(GTK_WINDOW(window), TRUE);
    gtk_widget_set_app_paintable(window, TRUE);
    if (kind == Kind::Layered) {
        if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window)))
            gtk_widget_set_visual(window, rgba);
    }
    gtk_widget_set_can_focus(window, TRUE);
    gtk_widget_set_size_request(window, width, height);
    gtk_window_move(GTK_WINDOW(window), x, y);
    gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                      GDK_LEAVE_NOTIFY_MASK | GDK_KEY_PRESS_MASK);
    g_signal_connect(window, "draw", G_CALLBACK(OnDraw), state.get());
    g_signal_connect(window, "button-press-event", G_CALLBACK(OnButton), state.get());
    g_signal_connect(window, "button-release-event", G_CALLBACK(OnButton), state.get());
    g_signal_connect(window, "motion-notify-event", G_CALLBACK(OnMotion), state.get());
    g_signal_connect(window, "leave-notify-event", G_CALLBACK(OnLeave), state.get());
    g_signal_connect(window, "key-press-event", G_CALLBACK(OnKey), state.get());
    gtk_widget_realize(window);
    state->im = gtk_im_multicontext_new();
    gtk_im_context_set_client_window(state->im, gtk_widget_get_window(window));
    g_signal_connect(state->im, "commit", G_CALLBACK(OnCommit), state.get());
    if (kind != Kind::Overlay)
        GtkSession::keepAboveOwner(window);
    gtk_widget_show(window);
    gtk_im_context_focus_in(state->im);
    return std::unique_ptr<GtkToolWindow>(new GtkToolWindow(std::move(state)));
}

GtkToolWindow::GtkToolWindow(std::shared_ptr<State> state) : m_state(std::move(state)) {}

GtkToolWindow::~GtkToolWindow() {
    if (m_state->grabbed) {
        if (GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default()))
            gdk_seat_ungrab(seat);
    }
}

void GtkToolWindow::setListener(Listener* listener) {
    m_state->listener = listener;
}

bool GtkToolWindow::visible() const {
    return gtk_widget_get_visible(m_state->window);
}

void GtkToolWindow::moveResize(int x, int y, int width, int height) {
    gtk_widget_set_size_request(m_state->window, width, height);
    gtk_window_resize(GTK_WINDOW(m_state->window), width, height);
    gtk_window_move(GTK_WINDOW(m_state->window), x, y);
}

void GtkToolWindow::redraw() {
    gtk_widget_queue_draw(m_state->window);
}

void GtkToolWindow::setVisible(bool visible) {
    gtk_widget_set_visible(m_state->window, visible);
}

bool GtkToolWindow::grabKeyboard() {
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    GdkWindow* window = gtk_widget_get_window(m_state->window);
    if (!seat || !window)
        return false;
    m_state->grabbed = gdk_seat_grab(seat, window, GDK_SEAT_CAPABILITY_KEYBOARD, FALSE, nullptr, nullptr,
                                     nullptr, nullptr) == GDK_GRAB_SUCCESS;
    return m_state->grabbed;
}

bool GtkToolWindow::pointer(int* x, int* y) {
    GdkDisplay* display = GtkSession::started() ? gdk_display_get_default() : nullptr;
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* device = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!device)
        return false;
    gdk_device_get_position(device, nullptr, x, y);
    return true;
}

unsigned long GtkToolWindow::x11Window() const {
    GdkWindow* window = gtk_widget_get_window(m_state->window);
    return window && GDK_IS_X11_WINDOW(window) ? gdk_x11_window_get_xid(window) : 0;
}

std::weak_ptr<const void> GtkToolWindow::alive() const {
    return m_state;
}

}  // namespace os
