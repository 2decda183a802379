#include "os/gtk/GtkVideoWindow.h"

#include "os/gtk/GtkSession.h"

#include <gdk/gdkkeysyms.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <string>

namespace os {

struct GtkVideoWindow::State : std::enable_shared_from_this<GtkVideoWindow::State> {
    ~State() {
        if (timer)
            g_source_remove(timer);
        if (window)
            gtk_widget_destroy(window);
        if (picture)
            cairo_surface_destroy(picture);
        if (css)
            g_object_unref(css);
    }

    void Paint(cairo_t* cr) {
        cairo_set_source_rgb(cr, 192 / 255.0, 192 / 255.0, 192 / 255.0);
        cairo_paint(cr);
        if (!picture)
            return;
        const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
        cairo_scale(cr, static_cast<double>(look.width) / w, static_cast<double>(look.height) / h);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
    }

    Look look;
    Listeners listeners;
    GtkWidget* window = nullptr;
    GtkWidget* area = nullptr;
    GtkCssProvider* css = nullptr;
    std::vector<uint8_t> pixels;
    cairo_surface_t* picture = nullptr;
    guint timer = 0;
};

namespace {

enum class Event { Pressed, Cancelled };

struct Pending {
    std::weak_ptr<GtkVideoWindow::State> state;
    Event event;
};

gboolean RunEvent(gpointer data) {
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    std::shared_ptr<GtkVideoWindow::State> state = pending->state.lock();
    if (!state)
        return G_SOURCE_REMOVE;
    const std::function<void()> listener =
        pending->event == Event::Pressed ? state->listeners.pressed : state->listeners.cancelled;
    state.reset();  // the listener may destroy the window
    if (listener)
        listener();
    return G_SOURCE_REMOVE;
}

void Defer(GtkVideoWindow::State* state, Event event) {
    g_idle_add(&RunEvent, new Pending{state->shared_from_this(), event});
}

void OnPressed(GtkButton*, gpointer data) {
    Defer(static_cast<GtkVideoWindow::State*>(data), Event::Pressed);
}

gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
    if (event->keyval != GDK_KEY_Escape)
        return FALSE;
    Defer(static_cast<GtkVideoWindow::State*>(data), Event::Cancelled);
    return TRUE;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    Defer(static_cast<GtkVideoWindow::State*>(data), Event::Cancelled);
    return TRUE;
}

gboolean OnTick(gpointer data) {
    std::weak_ptr<GtkVideoWindow::State> weak = static_cast<GtkVideoWindow::State*>(data)->shared_from_this();
    const std::function<void()> tick = weak.lock()->listeners.tick;
    if (tick)
        tick();
    return weak.expired() ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
    static_cast<GtkVideoWindow::State*>(data)->Paint(cr);
    return TRUE;
}

}  // namespace

std::unique_ptr<GtkVideoWindow> GtkVideoWindow::show(const Look& look, Listeners listeners) {
    if (!GtkSession::started() || look.width <= 0 || look.height <= 0)
        return nullptr;
    auto state = std::make_shared<State>();
    state->look = look;
    state->listeners = std::move(listeners);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    state->window = window;
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), TRUE);
    gtk_window_set_title(GTK_WINDOW(window), "VQVideoWnd_Name");
    gtk_widget_set_size_request(window, look.width, look.height);
    gtk_window_move(GTK_WINDOW(window), look.x, look.y);
    GtkWidget* layout = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(window), layout);
    state->area = gtk_drawing_area_new();
    gtk_widget_set_size_request(state->area, look.width, look.height);
    gtk_fixed_put(GTK_FIXED(layout), state->area, 0, 0);
    GtkWidget* button = gtk_button_new_with_label(look.button.c_str());
    gtk_button_set_relief(GTK_BUTTON(button), GTK_RELIEF_NONE);
    gtk_widget_set_size_request(button, look.buttonWidth, look.buttonHeight);
    gtk_fixed_put(GTK_FIXED(layout), button, look.buttonX, look.buttonY);
    // The button's text in its family at its pixel height, thin.
    state->css = gtk_css_provider_new();
    const std::string rule = "button label { font-family: \"" + look.fontFamily +
                             "\"; font-size: " + std::to_string(look.fontPixels) + "px; font-weight: 300; }";
    gtk_css_provider_load_from_data(state->css, rule.c_str(), -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(gtk_bin_get_child(GTK_BIN(button))),
                                   GTK_STYLE_PROVIDER(state->css), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_signal_connect(state->area, "draw", G_CALLBACK(OnDraw), state.get());
    g_signal_connect(button, "clicked", G_CALLBACK(OnPressed), state.get());
    g_signal_connect(window, "key-press-event", G_CALLBACK(OnKey), state.get());
    g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), state.get());
    gtk_widget_realize(window);
    GtkSession::keepAboveOwner(window);
    gtk_widget_show_all(window);
    if (look.tickMs > 0)
        state->timer = g_timeout_add(static_cast<guint>(look.tickMs), &OnTick, state.get());
    return std::unique_ptr<GtkVideoWindow>(new GtkVideoWindow(std::move(state)));
}

GtkVideoWindow::GtkVideoWindow(std::shared_ptr<State> state) : m_state(std::move(state)) {}

GtkVideoWindow::~GtkVideoWindow() = default;

void GtkVideoWindow::setPicture(int width, int height, std::vector<uint8_t> bgrx) {
    if (width <= 0 || height <= 0 || bgrx.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return;
    if (m_state->picture)
        cairo_surface_destroy(m_state->picture);
    m_state->pixels = std::move(bgrx);
    m_state->picture = cairo_image_surface_create_for_data(m_state->pixels.data(), CAIRO_FORMAT_RGB24, width, height,
                                                           width * 4);
    gtk_widget_queue_draw(m_state->area);
}

unsigned long GtkVideoWindow::x11Window() const {
    GdkWindow* window = gtk_widget_get_window(m_state->window);
    return window && GDK_IS_X11_WINDOW(window) ? GDK_WINDOW_XID(window) : 0;
}

}  // namespace os
