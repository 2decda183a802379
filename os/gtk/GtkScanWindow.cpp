/*
 * Draws a camera picture and its scanning overlay in a popup, repainting the whole window from
 * State on each draw. The setters store a new picture or message there and queue a redraw. The
 * draw and release signals hold a plain pointer to State, while a click is handed to GtkRunLater
 * with a weak one. State is therefore always owned by a shared_ptr, and its destructor ends the
 * timer and the window.
 */
#include "os/gtk/GtkScanWindow.h"

#include "os/gtk/GtkFonts.h"
#include "os/gtk/GtkLater.h"
#include "os/gtk/GtkPictureSurface.h"
#include "os/gtk/GtkSession.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

namespace os {

namespace {

// Splits 0xRRGGBB into cairo's 0 to 1 range: 0x079F98 is 7, 159, 152, or about 0.03, 0.62, 0.60.
void SetColour(cairo_t* cr, uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

}  // namespace

struct GtkScanWindow::State : std::enable_shared_from_this<GtkScanWindow::State> {
    ~State() {
        if (timer)
            g_source_remove(timer);
        if (window)
            gtk_widget_destroy(window);
        if (context)
            g_object_unref(context);
    }

    // A line of white text in the window's font; x is its left edge, or its centre when centred.
    void Text(cairo_t* cr, const std::string& text, double x, double centreY, bool centred, bool rightAligned) {
        PangoLayout* layout = pango_layout_new(context);
        GtkSetLayoutFont(layout, look.fontFamily, look.fontPixels);
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
        // When right-aligned, x is the right edge; centred wins if both flags are set. For a text
        // 120 wide at x 400, the left edge is 340 centred, 280 right-aligned and 400 otherwise.
        const double left = centred ? x - logical.width / 2.0 : rightAligned ? x - logical.width : x;
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, left, centreY - logical.height / 2.0);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }

    void Corners(cairo_t* cr) {
        const double left = (look.width - look.boxWidth) / 2.0, top = (look.height - look.boxHeight) / 2.0;
        const double right = left + look.boxWidth, bottom = top + look.boxHeight;
        // Both arms of a corner take a tenth of the box's width, whatever its height.
        const double length = look.boxWidth / 10.0;
        SetColour(cr, look.boxColour);
        cairo_set_line_width(cr, 2);
        // Each row is a corner point and the signs that lead from it into the box. A 300x200 box
        // in an 800x600 window has its top left corner at 250, 200, with arms of 30, so the line
        // runs from 280, 200 through the corner to 250, 230.
        const double corners[4][4] = {{left, top, 1, 1}, {right, top, -1, 1}, {left, bottom, 1, -1}, {right, bottom, -1, -1}};
        for (const auto& corner : corners) {
            cairo_move_to(cr, corner[0] + corner[2] * length, corner[1]);
            cairo_line_to(cr, corner[0], corner[1]);
            cairo_line_to(cr, corner[0], corner[1] + corner[3] * length);
        }
        cairo_stroke(cr);
    }

    // The order is the stacking: ground, picture, box corners, title bar, texts, and the message
    // on top. A tall picture therefore runs under the title bar instead of hiding it.
    void Paint(cairo_t* cr) {
        // Brings the long-lived Pango context in line with this cairo context's resolution and
        // transformation before any layout is measured.
        pango_cairo_update_context(cr, context);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        const int w = picture.width(), h = picture.height();
        // Integer division keeps the picture on whole pixels, so it is not blurred: 640 in a
        // window 800 wide starts at 80. A picture larger than the window gets a negative offset
        // and shows its middle. Before the first picture both sizes are 0 and nothing is painted.
        picture.paint(cr, (look.width - w) / 2, (look.height - h) / 2, w, h);
        if (look.boxWidth > 0 && look.boxHeight > 0)
            Corners(cr);
        SetColour(cr, look.titleBarColour);
        cairo_rectangle(cr, 0, 0, look.width, look.titleBarHeight);
        cairo_fill(cr);
        const double bar = look.titleBarHeight / 2.0;
        Text(cr, look.title, look.width / 2.0, bar, true, false);
        Text(cr, look.left, look.textInset, bar, false, false);
        Text(cr, look.right, look.width - look.textInset, bar, false, true);
        Text(cr, look.hint, look.width / 2.0, look.height - look.hintHeight / 2.0, true, false);
        if (!message.empty())
            Text(cr, message, look.width / 2.0, look.height / 2.0, true, false);
    }

    Look look;
    Listeners listeners;
    GtkWidget* window = nullptr;
    PangoContext* context = nullptr;
    GtkPictureSurface picture;
    std::string message;
    guint timer = 0;
};

namespace {

gboolean OnRelease(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* state = static_cast<GtkScanWindow::State*>(data);
    // The listener is copied into the task along with the position, so the task needs nothing from
    // the event, which does not outlive this handler.
    if (event->button == 1 && state->listeners.clicked)
        GtkRunLater(state->weak_from_this(),
                    [clicked = state->listeners.clicked, x = static_cast<int>(event->x), y = static_cast<int>(event->y)] {
                        clicked(x, y);
                    });
    return TRUE;
}

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
    static_cast<GtkScanWindow::State*>(data)->Paint(cr);
    return TRUE;
}

}  // namespace

std::unique_ptr<GtkScanWindow> GtkScanWindow::show(const Look& look, Listeners listeners) {
    PangoFontMap* fonts = GtkFontMapFor(look.fontAliasFile);
    // A font map is required as well as a running session, because Text() lays out each line with
    // a context made from it.
    if (!GtkSession::started() || !fonts || look.width <= 0 || look.height <= 0)
        return nullptr;
    auto state = std::make_shared<State>();
    state->look = look;
    state->listeners = std::move(listeners);
    state->context = pango_font_map_create_context(fonts);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
    state->window = window;
    gtk_widget_set_app_paintable(window, TRUE);
    gtk_widget_set_size_request(window, look.width, look.height);
    gtk_window_move(GTK_WINDOW(window), look.x, look.y);
    gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
    g_signal_connect(window, "draw", G_CALLBACK(OnDraw), state.get());
    g_signal_connect(window, "button-release-event", G_CALLBACK(OnRelease), state.get());
    // The owner link needs the GdkWindow that realizing creates, and is set before the window
    // first appears.
    gtk_widget_realize(window);
    GtkSession::keepAboveOwner(window);
    gtk_widget_show(window);
    gdk_window_raise(gtk_widget_get_window(window));
    // The ticker starts last, once the window is complete; a tickMs of 0 or an empty listener
    // means no ticker, and timer stays 0.
    if (look.tickMs > 0 && state->listeners.tick)
        state->timer = GtkAddTicker(look.tickMs, state, state->listeners.tick);
    return std::unique_ptr<GtkScanWindow>(new GtkScanWindow(std::move(state)));
}

GtkScanWindow::GtkScanWindow(std::shared_ptr<State> state) : m_state(std::move(state)) {}

GtkScanWindow::~GtkScanWindow() = default;

void GtkScanWindow::setPicture(int width, int height, std::vector<uint8_t> bgrx) {
    // A picture whose bytes do not match its size is refused: the previous one stays and no redraw
    // is queued.
    if (m_state->picture.set(width, height, std::move(bgrx)))
        gtk_widget_queue_draw(m_state->window);
}

void GtkScanWindow::setMessage(const std::string& message) {
    // Setting the same message again costs no redraw, so callers may repeat it freely.
    if (message == m_state->message)
        return;
    m_state->message = message;
    gtk_widget_queue_draw(m_state->window);
}

void GtkScanWindow::moveTo(int x, int y) {
    gtk_window_move(GTK_WINDOW(m_state->window), x, y);
}

void GtkScanWindow::setVisible(bool visible) {
    if (visible)
        gtk_widget_show(m_state->window);
    else
        gtk_widget_hide(m_state->window);
}

// The id is 0 when the widget has no GdkWindow or does not run on X11.
unsigned long GtkScanWindow::x11Window() const {
    GdkWindow* window = gtk_widget_get_window(m_state->window);
    return window && GDK_IS_X11_WINDOW(window) ? GDK_WINDOW_XID(window) : 0;
}

}  // namespace os
