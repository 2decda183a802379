/*
 * Shows still or animated pictures in a popup by converting each frame once to a cairo surface and
 * redrawing from those. The State object holds everything the callbacks need: show() hands its raw
 * pointer to the draw and release signals, and the frame timer carries it too. The setters change
 * State and queue a redraw, and Paint() reads it when GTK next draws. Animation is a chain of
 * one-shot timers, each of which moves the index on and starts the next with the new frame's
 * delay.
 */
#include "os/gtk/GtkPictureWindow.h"

#include "os/gtk/GtkSession.h"
#include "os/gtk/GtkShapes.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <utility>

namespace os {

namespace {

// A cairo surface together with the buffer it draws from. Moving a vector hands over its heap
// block without changing the address, so the surface stays valid when a Surface moves, for example
// as the frames vector grows. The two must always travel together.
struct Surface {
    Surface() = default;
    explicit Surface(GtkPictureWindow::Frame frame) : pixels(std::move(frame.rgba)), delayMs(frame.delayMs) {
        // Cairo keeps premultiplied native-endian ARGB words.
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            // All three colours are read before any is written, because red and blue trade places.
            // Straight 200, 100, 50 with alpha 128 gives 100, 50, 25, stored as the bytes 25, 50,
            // 100, 128. Rounding down keeps each colour at or below its alpha, as premultiplied
            // pixels require.
            const unsigned alpha = pixels[i + 3];
            const uint8_t red = static_cast<uint8_t>(pixels[i] * alpha / 255);
            const uint8_t green = static_cast<uint8_t>(pixels[i + 1] * alpha / 255);
            const uint8_t blue = static_cast<uint8_t>(pixels[i + 2] * alpha / 255);
            pixels[i] = blue;
            pixels[i + 1] = green;
            pixels[i + 2] = red;
        }
        surface = cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, frame.width,
                                                      frame.height, frame.width * 4);
    }
    Surface(Surface&& other) noexcept
        : pixels(std::move(other.pixels)),
          surface(std::exchange(other.surface, nullptr)),
          delayMs(other.delayMs) {}
    // Swapping leaves the old buffer and old surface paired in the other object, whose destructor
    // then releases them.
    Surface& operator=(Surface&& other) noexcept {
        std::swap(pixels, other.pixels);
        std::swap(surface, other.surface);
        delayMs = other.delayMs;
        return *this;
    }
    ~Surface() {
        if (surface)
            cairo_surface_destroy(surface);
    }

    std::vector<uint8_t> pixels;
    cairo_surface_t* surface = nullptr;
    int delayMs = 0;
};

// Scales the whole surface to fit the rectangle without keeping its proportions: a 100x50 picture
// in a 200x200 area is scaled by 2 across and 4 down. An empty rectangle draws nothing.
void Stretch(cairo_t* cr, cairo_surface_t* surface, double x, double y, double width, double height) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    if (w <= 0 || h <= 0 || width <= 0 || height <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, width / w, height / h);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

struct GtkPictureWindow::State {
    // The timer and the signal handlers hold a plain pointer to this object, so both sources of
    // calls end here, before the members they use are destroyed.
    ~State() {
        if (timer)
            g_source_remove(timer);
        if (window)
            gtk_widget_destroy(window);
    }

    void Paint(cairo_t* cr) {
        if (look.white)
            cairo_set_source_rgb(cr, 1, 1, 1);
        else
            cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        if (background.surface)
            Stretch(cr, background.surface, 0, 0, look.width, look.height);
        if (!frames.empty())
            Stretch(cr, frames[index].surface, look.areaX, look.areaY, look.areaWidth, look.areaHeight);
    }

    // Replaces any pending timer, so at most one runs. With no frame or a single one, none is
    // started and the picture stands still.
    void ScheduleNext() {
        if (timer)
            g_source_remove(timer);
        timer = 0;
        if (frames.size() > 1)
            timer = g_timeout_add(static_cast<guint>(frames[index].delayMs), &State::Advance, this);
    }

    static gboolean Advance(gpointer data) {
        auto* state = static_cast<State*>(data);
        // This source ends by returning G_SOURCE_REMOVE, so its id is cleared first; otherwise
        // ScheduleNext would remove the source that is still running. A timer exists only while
        // there are at least two frames, so the modulo below never divides by zero; with three
        // frames, index 2 wraps to 0.
        state->timer = 0;
        state->index = (state->index + 1) % state->frames.size();
        gtk_widget_queue_draw(state->window);
        state->ScheduleNext();
        return G_SOURCE_REMOVE;
    }

    Look look;
    Clicked clicked;
    GtkWidget* window = nullptr;
    std::vector<Surface> frames;
    Surface background;
    size_t index = 0;
    guint timer = 0;
};

namespace {

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
    static_cast<GtkPictureWindow::State*>(data)->Paint(cr);
    return TRUE;
}

gboolean OnRelease(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* state = static_cast<GtkPictureWindow::State*>(data);
    if (event->button == 1 && state->clicked) {
        // The listener may close the window: it runs from a copy, last.
        const GtkPictureWindow::Clicked clicked = state->clicked;
        clicked(static_cast<int>(event->x), static_cast<int>(event->y));
    }
    return TRUE;
}

}  // namespace

std::unique_ptr<GtkPictureWindow> GtkPictureWindow::show(const Look& look, Clicked clicked) {
    if (!GtkSession::started() || look.width <= 0 || look.height <= 0)
        return nullptr;
    auto state = std::make_unique<State>();
    state->look = look;
    state->clicked = std::move(clicked);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
    state->window = window;
    gtk_widget_set_app_paintable(window, TRUE);
    gtk_window_set_accept_focus(GTK_WINDOW(window), FALSE);
    gtk_widget_set_size_request(window, look.width, look.height);
    gtk_window_move(GTK_WINDOW(window), look.x, look.y);
    gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
    g_signal_connect(window, "draw", G_CALLBACK(OnDraw), state.get());
    g_signal_connect(window, "button-release-event", G_CALLBACK(OnRelease), state.get());
    // Realizing creates the GdkWindow that the shape and the owner link both need, and doing it
    // before the window is shown means it never appears square or unattached.
    gtk_widget_realize(window);
    if (look.cornerRadius > 0)
        GtkShapeRounded(window, look.width, look.height, look.cornerRadius);
    GtkSession::keepAboveOwner(window);
    gtk_widget_show(window);
    gdk_window_raise(gtk_widget_get_window(window));
    return std::unique_ptr<GtkPictureWindow>(new GtkPictureWindow(std::move(state)));
}

GtkPictureWindow::GtkPictureWindow(std::unique_ptr<State> state) : m_state(std::move(state)) {}

GtkPictureWindow::~GtkPictureWindow() = default;

void GtkPictureWindow::setFrames(std::vector<Frame> frames) {
    // Frames with an empty size or the wrong byte count are dropped without notice; if none
    // remains, only the background is drawn.
    m_state->frames.clear();
    for (Frame& frame : frames) {
        if (frame.width > 0 && frame.height > 0 &&
            frame.rgba.size() == static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4)
            m_state->frames.emplace_back(std::move(frame));
    }
    // The index must be valid for the new list before ScheduleNext reads that frame's delay.
    m_state->index = 0;
    m_state->ScheduleNext();
    gtk_widget_queue_draw(m_state->window);
}

void GtkPictureWindow::setBackground(Frame background) {
    if (background.width <= 0 || background.height <= 0 ||
        background.rgba.size() !=
            static_cast<size_t>(background.width) * static_cast<size_t>(background.height) * 4)
        return;
    m_state->background = Surface(std::move(background));
    gtk_widget_queue_draw(m_state->window);
}

void GtkPictureWindow::setArea(int x, int y, int width, int height) {
    m_state->look.areaX = x;
    m_state->look.areaY = y;
    m_state->look.areaWidth = width;
    m_state->look.areaHeight = height;
    gtk_widget_queue_draw(m_state->window);
}

void GtkPictureWindow::moveTo(int x, int y) {
    gtk_window_move(GTK_WINDOW(m_state->window), x, y);
}

void GtkPictureWindow::setVisible(bool visible) {
    if (visible)
        gtk_widget_show(m_state->window);
    else
        gtk_widget_hide(m_state->window);
}

int GtkPictureWindow::frameIndex() const {
    return static_cast<int>(m_state->index);
}

unsigned long GtkPictureWindow::x11Window() const {
    GdkWindow* window = gtk_widget_get_window(m_state->window);
    return window && GDK_IS_X11_WINDOW(window) ? GDK_WINDOW_XID(window) : 0;
}

}  // namespace os
