#include "os/gtk/GtkVideoWindow.h"

#include "os/gtk/GtkLater.h"
#include "os/gtk/GtkPictureSurface.h"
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
        if (css)
            g_object_unref(css);
    }

    void Paint(cairo_t* cr) {
        cairo_set_source_rgb(cr, 192 / 255.0, 192 / 255.0, 192 / 255.0);
        cairo_paint(cr);
        picture.paint(cr, 0, 0, look.width, look.height);
    }

    Look look;
    Listeners listeners;
    GtkWidget* window = nullptr;
    GtkWidget* area = nullptr;
    GtkCssProvider* css = nullptr;
    GtkPictureSurface picture;
    guint timer = 0;
};

namespace {

void OnPressed(GtkButton*, gpointer data) {
    auto* state = static_cast<GtkVideoWindow::State*>(data);
    GtkRunLater(state->weak_from_this(), state->listeners.pressed);
}

gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
    if (event->keyval != GDK_KEY_Escape)
        return FALSE;
    auto* state = static_cast<GtkVideoWindow::State*>(data);
    GtkRunLater(state->weak_from_this(), state->listeners.cancelled);
    return TRUE;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    auto* state = static_cast<GtkVideoWindow::State*>(data);
    GtkRunLater(state->weak_from_this(), state->listeners.cancelled);
    return TRUE;
}

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
    static_cast<GtkVideoWindow::State*>(data)->Paint(cr);
    return TRUE;
}

// The button's text in its family at its pixel height, thin.
void addButton(GtkWidget* layout, const GtkVideoWindow::Look& look, GtkVideoWindow::State* state) {
    GtkWidget* button = gtk_button_new_with_label(look.button.c_str());
    gtk_button_set_relief(GTK_BUTTON(button), GTK_RELIEF_NONE);
    gtk_widget_set_size_request(button, look.buttonWidth, look.buttonHeight);
    gtk_fixed_put(GTK_FIXED(layout), button, look.buttonX, look.buttonY);
    state->css = gtk_css_provider_new();
    const std::string rule = "button label { font-family: \"" + look.fontFamily +
                             "\"; font-size: " + std::to_string(look.fontPixels) + "px; font-weight: 300; }";
    gtk_css_provider_load_from_data(state->css, rule.c_str(), -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(gtk_bin_get_child(GTK_BIN(button))),
                                   GTK_STYLE_PROVIDER(state->css), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_signal_connect(button, "clicked", G_CALLBACK(OnPressed), state);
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
    if (!look.button.empty())
        addButton(layout, look, state.get());
    g_signal_connect(state->area, "draw", G_CALLBACK(OnDraw), state.get());
    g_signal_connect(window, "key-press-event", G_CALLBACK(OnKey), state.get());
    g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), state.get());
    gtk_widget_realize(window);
    GtkSession::keepAboveOwner(window);
    gtk_widget_show_all(window);
    if (look.tickMs > 0 && state->listeners.tick)
        state->timer = GtkAddTicker(look.tickMs, state, state->listeners.tick);
    return std::unique_ptr<GtkVideoWindow>(new GtkVideoWindow(std::move(state)));
}

GtkVideoWindow::GtkVideoWindow(std::shared_ptr<State> state) : m_state(std::move(state)) {}

GtkVideoWindow::~GtkVideoWindow() = default;

void GtkVideoWindow::setPicture(int width, int height, std::vector<uint8_t> bgrx) {
    if (m_state->picture.set(width, height, std::move(bgrx)))
        gtk_widget_queue_draw(m_state->area);
}

unsigned long GtkVideoWindow::x11Window() const {
    GdkWindow* window = gtk_widget_get_window(m_state->window);
    return window && GDK_IS_X11_WINDOW(window) ? GDK_WINDOW_XID(window) : 0;
}

}  // namespace os
