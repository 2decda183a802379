/*
 * Shows a live picture with two buttons under it and reports presses and the close through
 * listeners. A ticker asks nextPicture for a frame, Take converts it and hands it to the surface,
 * and the draw handler later paints it from there. GTK's handlers hold a raw pointer to the shared
 * State, while listeners are queued with a weak one. The State owns the timer and the window, so
 * destroying the GtkCameraWindow ends both once no other shared pointer is left.
 */
#include "os/gtk/GtkCameraWindow.h"

#include "os/gtk/GtkLater.h"
#include "os/gtk/GtkPictureSurface.h"
#include "os/gtk/GtkSession.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace os {

namespace {

constexpr int kPictureIntervalMs = 33;

}  // namespace

struct GtkCameraWindow::State : std::enable_shared_from_this<GtkCameraWindow::State> {
    // The timer goes first, because a tick queues a draw on the area, which is destroyed along
    // with the window.
    ~State() {
        if (timer)
            g_source_remove(timer);
        if (window)
            gtk_widget_destroy(window);
    }

    // Swaps red and blue to get from RGBA to the BGRA byte order of cairo's pixels on a
    // little-endian machine. The test on i + 3 leaves an incomplete last pixel alone. A redraw is
    // queued only when the surface accepts the picture.
    void Take(Picture picture) {
        for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
            std::swap(picture.rgba[i], picture.rgba[i + 2]);
        if (surface.set(picture.width, picture.height, std::move(picture.rgba)))
            gtk_widget_queue_draw(area);
    }

    void Tick() {
        Picture next;
        if (listeners.nextPicture && listeners.nextPicture(&next))
            Take(std::move(next));
    }

    // The grey fills the whole area before the picture is painted over it. The picture is given
    // the size from the Look, whatever its own size is.
    void Paint(cairo_t* cr) {
        cairo_set_source_rgb(cr, 192 / 255.0, 192 / 255.0, 192 / 255.0);
        cairo_paint(cr);
        surface.paint(cr, 0, 0, look.pictureWidth, look.pictureHeight);
    }

    Look look;
    Listeners listeners;
    GtkWidget* window = nullptr;
    GtkWidget* area = nullptr;
    GtkWidget* buttons[2] = {nullptr, nullptr};
    GtkPictureSurface surface;
    guint timer = 0;
};

namespace {

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
    static_cast<GtkCameraWindow::State*>(data)->Paint(cr);
    return TRUE;
}

void OnFirst(GtkButton*, gpointer data) {
    auto* state = static_cast<GtkCameraWindow::State*>(data);
    GtkRunLater(state->weak_from_this(), state->listeners.first);
}

void OnSecond(GtkButton*, gpointer data) {
    auto* state = static_cast<GtkCameraWindow::State*>(data);
    GtkRunLater(state->weak_from_this(), state->listeners.second);
}

// The window stays until its owner destroys it.
gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    auto* state = static_cast<GtkCameraWindow::State*>(data);
    GtkRunLater(state->weak_from_this(), state->listeners.closed);
    // TRUE keeps GTK from its default answer to a close, which is to destroy the window.
    return TRUE;
}

}  // namespace

// Null without a started session or with an empty picture size. The widgets are placed at fixed
// positions, since the window cannot be resized.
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
    // With the default Look the second button starts at 640 - 20 - 100 = 520 and the first at 520
    // - 20 - 100 = 400, both at y = 480 + (70 - 60) / 2 = 485.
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
    // Realizing creates the GdkWindow without mapping it, so keepAboveOwner has a window to work
    // on before it appears.
    gtk_widget_realize(window);
    GtkSession::keepAboveOwner(window);
    gtk_widget_show_all(window);
    // The callback captures a plain pointer: a shared one would keep the State alive, and it is
    // the State's destructor that removes the timer.
    State* raw = state.get();
    state->timer = GtkAddTicker(kPictureIntervalMs, state, [raw] { raw->Tick(); });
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

// The X11 window id, or 0 when the window is not realized or GDK runs on another backend.
unsigned long GtkCameraWindow::x11Window() const {
    GdkWindow* window = gtk_widget_get_window(m_state->window);
    return window && GDK_IS_X11_WINDOW(window) ? GDK_WINDOW_XID(window) : 0;
}

}  // namespace os
