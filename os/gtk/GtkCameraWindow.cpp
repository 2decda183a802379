#include "os/gtk/GtkCameraWindow.h"

#include "os/gtk/GtkSession.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace os {

namespace {

constexpr guint kPictureIntervalMs = 33;

enum class Press { First, Second, Closed };

}  // namespace

struct GtkCameraWindow::State : std::enable_shared_from_this<GtkCameraWindow::State> {
    ~State() {
        if (timer)
            g_source_remove(timer);
        if (window)
            gtk_widget_destroy(window);
        if (surface)
            cairo_surface_destroy(surface);
    }

    // Cairo keeps native-endian ARGB words.
    void Take(Picture picture) {
        if (picture.width <= 0 || picture.height <= 0 ||
            picture.rgba.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4)
            return;
        for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
            std::swap(picture.rgba[i], picture.rgba[i + 2]);
        if (surface)
            cairo_surface_destroy(surface);
        pixels = std::move(picture.rgba);
        surface = cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_RGB24, picture.width,
                                                      picture.height, picture.width * 4);
        gtk_widget_queue_draw(area);
    }

    void Paint(cairo_t* cr) {
        cairo_set_source_rgb(cr, 192 / 255.0, 192 / 255.0, 192 / 255.0);
        cairo_paint(cr);
        if (!surface)
            return;
        const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        cairo_scale(cr, static_cast<double>(look.pictureWidth) / w, static_cast<double>(look.pictureHeight) / h);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
    }

    Look look;
    Listeners listeners;
    GtkWidget* window = nullptr;
    GtkWidget* area = nullptr;
    GtkWidget* buttons[2] = {nullptr, nullptr};
    std::vector<uint8_t> pixels;
    cairo_surface_t* surface = nullptr;
    guint timer = 0;
};

namespace {

struct Pending {
    std::weak_ptr<GtkCameraWindow::State> state;
    Press press;
};

gboolean RunPress(gpointer data) {
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    std::shared_ptr<GtkCameraWindow::State> state = pending->state.lock();
    if (!state)
        return G_SOURCE_REMOVE;
    const GtkCameraWindow::Listeners listeners = state->listeners;
    state.reset();  // the listener may destroy the window
    const std::function<void()>& listener = pending->press == Press::First    ? listeners.first
                                            : pending->press == Press::Second ? listeners.second
                                                                              : listeners.closed;
    if (listener)
        listener();
    return G_SOURCE_REMOVE;
}

void Defer(const std::shared_ptr<GtkCameraWindow::State>& state, Press press) {
    g_idle_add(&RunPress, new Pending{state, press});
}

gboolean OnTick(gpointer data) {
    auto* state = static_cast<GtkCameraWindow::State*>(data);
    GtkCameraWindow::Picture picture;
    if (state->listeners.nextPicture && state->listeners.nextPicture(&picture))
        state->Take(std::move(picture));
    return G_SOURCE_CONTINUE;
}

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
    static_cast<GtkCameraWindow::State*>(data)->Paint(cr);
    return TRUE;
}

void OnFirst(GtkButton*, gpointer data) {
    Defer(static_cast<GtkCameraWindow::State*>(data)->shared_from_this(), Press::First);
}

void OnSecond(GtkButton*, gpointer data) {
    Defer(static_cast<GtkCameraWindow::State*>(data)->shared_from_this(), Press::Second);
}

// The window stays until its owner destroys it.
gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    Defer(static_cast<GtkCameraWindow::State*>(data)->shared_from_this(), Press::Closed);
    return TRUE;
}

}  // namespace

std::unique_ptr<GtkCameraWindow> GtkCameraWindow::show(const Look& look, Listeners listeners) {
    if (!GtkSession::started() || look.pictureWidth <= 0 || look.pictureHeight <= 0)
        return nullptr;
    auto state = std::make_shared<State>();
    state->look = look;
    state->listeners = std::move(listeners);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    state->window = window;
    gtk_window_set_title(GTK_WINDOW(window), look.title.c_str());
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), TRUE);
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_move(GTK_WINDOW(window), look.x, look.y);

    GtkWidget* layout = gtk_fixed_new();
    gtk_widget_set_size_request(layout, look.pictureWidth, look.pictureHeight + look.stripHeight);
    gtk_container_add(GTK_CONTAINER(window), layout);
    state->area = gtk_drawing_area_new();
    gtk_widget_set_size_request(state->area, look.pictureWidth, look.pictureHeight);
    gtk_fixed_put(GTK_FIXED(layout), state->area, 0, 0);
    g_signal_connect(state->area, "draw", G_CALLBACK(OnDraw), state.get());
    // The second button's right edge a gap from the right border, the first a gap to its left.
    const int y = look.pictureHeight + (look.stripHeight - look.buttonHeight) / 2;
    const int secondX = look.pictureWidth - look.buttonGap - look.buttonWidth;
    const int xs[2] = {secondX - look.buttonGap - look.buttonWidth, secondX};
    const std::string texts[2] = {look.first, look.second};
    for (int i = 0; i < 2; ++i) {
        GtkWidget* button = gtk_button_new_with_label(texts[i].c_str());
        gtk_widget_set_size_request(button, look.buttonWidth, look.buttonHeight);
        gtk_fixed_put(GTK_FIXED(layout), button, xs[i], y);
        state->buttons[i] = button;
    }
    g_signal_connect(state->buttons[0], "clicked", G_CALLBACK(OnFirst), state.get());
    g_signal_connect(state->buttons[1], "clicked", G_CALLBACK(OnSecond), state.get());
    g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), state.get());
    gtk_widget_realize(window);
    GtkSession::keepAboveOwner(window);
    gtk_widget_show_all(window);
    state->timer = g_timeout_add(kPictureIntervalMs, &OnTick, state.get());
    return std::unique_ptr<GtkCameraWindow>(new GtkCameraWindow(std::move(state)));
}

GtkCameraWindow::GtkCameraWindow(std::shared_ptr<State> state) : m_state(std::move(state)) {}

GtkCameraWindow::~GtkCameraWindow() = default;

void GtkCameraWindow::setButtonTexts(const std::string& first, const std::string& second) {
    gtk_button_set_label(GTK_BUTTON(m_state->buttons[0]), first.c_str());
    gtk_button_set_label(GTK_BUTTON(m_state->buttons[1]), second.c_str());
}

std::string GtkCameraWindow::firstText() const {
    return gtk_button_get_label(GTK_BUTTON(m_state->buttons[0]));
}

std::string GtkCameraWindow::secondText() const {
    return gtk_button_get_label(GTK_BUTTON(m_state->buttons[1]));
}

unsigned long GtkCameraWindow::x11Window() const {
    GdkWindow* window = gtk_widget_get_window(m_state->window);
    return window && GDK_IS_X11_WINDOW(window) ? GDK_WINDOW_XID(window) : 0;
}

}  // namespace os
