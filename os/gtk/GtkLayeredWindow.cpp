#include "os/gtk/GtkLayeredWindow.h"

#include "os/gtk/AlphaShape.h"
#include "os/gtk/GtkSession.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace os {

namespace {
GdkFilterReturn OnRawPress(GdkXEvent* native, GdkEvent*, gpointer data);
}  // namespace

struct GtkLayeredWindow::State {
    ~State() {
        if (inputOpcode)
            gdk_window_remove_filter(nullptr, OnRawPress, this);
        if (pressCheck)
            g_source_remove(pressCheck);
        if (grabbed)
            gdk_seat_ungrab(gdk_display_get_default_seat(gtk_widget_get_display(window)));
        if (picture)
            cairo_surface_destroy(picture);
        if (window)
            gtk_widget_destroy(window);
    }

    GtkWidget* window = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool screenPoints = false;
    bool shapeFromAlpha = false;
    // The outline was set from the whole picture and has followed every change of it since.
    bool shapeFollowsPicture = false;
    bool translucent = false;
    bool clickThrough = false;
    bool grabWanted = false;
    bool grabbed = false;
    cairo_surface_t* picture = nullptr;
    GtkLayeredWindow::PointerHandler pointer;
    std::function<void()> pressElsewhere;
    int inputOpcode = 0;   // of the X input extension, once presses elsewhere are watched
    guint pressCheck = 0;  // the idle check of a raw press, while one is pending
    bool pressedInside = false;
};

namespace {

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
    auto* state = static_cast<GtkLayeredWindow::State*>(data);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (!state->picture) {
        cairo_set_source_rgba(cr, 0, 0, 0, 1 / 255.0);
        cairo_paint(cr);
        return TRUE;
    }
    cairo_set_source_surface(cr, state->picture, 0, 0);
    cairo_paint(cr);
    return TRUE;
}

void Report(GtkLayeredWindow::State* state, GtkLayeredWindow::Pointer phase, double x, double y, double rootX,
            double rootY) {
    if (state->screenPoints)
        state->pointer(phase, static_cast<int>(rootX), static_cast<int>(rootY));
    else
        state->pointer(phase, static_cast<int>(x), static_cast<int>(y));
}

gboolean OnButton(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* state = static_cast<GtkLayeredWindow::State*>(data);
    if (event->type == GDK_BUTTON_PRESS)
        state->pressedInside = true;
    if (event->button != 1 || !state->pointer || state->clickThrough)
        return FALSE;
    if (event->type == GDK_BUTTON_PRESS || event->type == GDK_2BUTTON_PRESS)
        Report(state, GtkLayeredWindow::Pointer::Press, event->x, event->y, event->x_root, event->y_root);
    else if (event->type == GDK_BUTTON_RELEASE)
        Report(state, GtkLayeredWindow::Pointer::Release, event->x, event->y, event->x_root, event->y_root);
    return TRUE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
    auto* state = static_cast<GtkLayeredWindow::State*>(data);
    if (!(event->state & GDK_BUTTON1_MASK) || !state->pointer || state->clickThrough)
        return FALSE;
    Report(state, GtkLayeredWindow::Pointer::Move, event->x, event->y, event->x_root, event->y_root);
    return TRUE;
}

GdkMonitor* PrimaryMonitor() {
    GdkDisplay* display = GtkSession::started() ? gdk_display_get_default() : nullptr;
    GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
    return !monitor && display ? gdk_display_get_monitor(display, 0) : monitor;
}

// The toolkit's own shape calls may reach the server later than ours; every outline change goes straight
// to the X server on the toolkit's connection, so they stay in order. False when there is no X window.
bool CombineShape(GtkLayeredWindow::State* state, const std::vector<ShapeRect>& rects, int x, int y,
                  int operation) {
    GdkWindow* window = gtk_widget_get_window(state->window);
    if (!window || !GDK_IS_X11_WINDOW(window))
        return false;
    std::vector<XRectangle> rectangles(rects.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        const ShapeRect& r = rects[i];
        rectangles[i] =
            XRectangle{static_cast<short>(r.x), static_cast<short>(r.y), static_cast<unsigned short>(r.width),
                       static_cast<unsigned short>(r.height)};
    }
    XShapeCombineRectangles(GDK_DISPLAY_XDISPLAY(gdk_window_get_display(window)), GDK_WINDOW_XID(window),
                            ShapeBounding, x, y, rectangles.data(), static_cast<int>(rectangles.size()),
                            operation, YXBanded);
    return true;
}

const unsigned char* PictureAt(cairo_surface_t* picture, int x, int y) {
    return cairo_image_surface_get_data(picture) +
           static_cast<size_t>(y) * cairo_image_surface_get_stride(picture) + static_cast<size_t>(x) * 4;
}

void ApplyAlphaShape(GtkLayeredWindow::State* state) {
    state->shapeFollowsPicture = false;
    if (!state->shapeFromAlpha || state->translucent)
        return;
    std::vector<ShapeRect> painted;
    if (state->picture) {
        cairo_surface_flush(state->picture);
        painted = AlphaShapeRects(PictureAt(state->picture, 0, 0), cairo_image_surface_get_width(state->picture),
                                  cairo_image_surface_get_height(state->picture),
                                  cairo_image_surface_get_stride(state->picture));
    }
    state->shapeFollowsPicture = CombineShape(state, painted, 0, 0, ShapeSet);
}

// Before a changed rectangle is copied in: only the pixels of it that crossed half opacity are sent, so
// a stroke's every move costs what it painted, not the whole screen nor the outline's other rectangles.
void FollowAlphaShape(GtkLayeredWindow::State* state, const uint8_t* argb, int stride,
                      const GtkLayeredWindow::Area& area) {
    if (!state->shapeFollowsPicture || !state->shapeFromAlpha || state->translucent) {
        state->shapeFollowsPicture = false;
        return;
    }
    const ShapeChange change =
        AlphaShapeChange(PictureAt(state->picture, area.x, area.y), cairo_image_surface_get_stride(state->picture),
                         argb + static_cast<size_t>(area.y) * stride + static_cast<size_t>(area.x) * 4, stride,
                         area.width, area.height);
    bool sent = true;
    if (!change.lost.empty())
        sent = CombineShape(state, change.lost, area.x, area.y, ShapeSubtract);
    if (sent && !change.gained.empty())
        sent = CombineShape(state, change.gained, area.x, area.y, ShapeUnion);
    state->shapeFollowsPicture = sent;
}

void ApplyGrab(GtkLayeredWindow::State* state) {
    GdkWindow* window = gtk_widget_get_window(state->window);
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(state->window));
    const bool wanted =
        state->grabWanted && !state->clickThrough && window && gtk_widget_get_mapped(state->window);
    if (wanted && !state->grabbed) {
        state->grabbed = gdk_seat_grab(seat, window, GDK_SEAT_CAPABILITY_ALL_POINTING, TRUE, nullptr, nullptr,
                                       nullptr, nullptr) == GDK_GRAB_SUCCESS;
    } else if (!wanted && state->grabbed) {
        gdk_seat_ungrab(seat);
        state->grabbed = false;
    }
}

// A window is grabbable only once the server has mapped it.
gboolean OnMapped(GtkWidget*, GdkEvent*, gpointer data) {
    ApplyGrab(static_cast<GtkLayeredWindow::State*>(data));
    return FALSE;
}

gboolean OnGrabBroken(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<GtkLayeredWindow::State*>(data)->grabbed = false;
    return FALSE;
}

// Raw presses reach whoever selects them on the root window, wherever they land, and are still
// delivered as usual: watching them takes nothing from the desktop. Selected once per display.
bool WatchRawPresses(GtkWidget* widget, int* opcode) {
    Display* display = GDK_DISPLAY_XDISPLAY(gtk_widget_get_display(widget));
    int event = 0, error = 0;
    if (!XQueryExtension(display, "XInputExtension", opcode, &event, &error))
        return false;
    static Display* selected = nullptr;
    if (selected != display) {
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(bits, XI_RawButtonPress);
        XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof(bits)), bits};
        XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
        XFlush(display);
        selected = display;
    }
    return true;
}

gboolean CheckPress(gpointer data) {
    auto* state = static_cast<GtkLayeredWindow::State*>(data);
    state->pressCheck = 0;
    if (!state->pressedInside && state->pressElsewhere) {
        // The handler may hide the window or change its handler.
        std::function<void()> handler = state->pressElsewhere;
        handler();
    }
    return G_SOURCE_REMOVE;
}

GdkFilterReturn OnRawPress(GdkXEvent* native, GdkEvent*, gpointer data) {
    auto* state = static_cast<GtkLayeredWindow::State*>(data);
    const XEvent* event = static_cast<const XEvent*>(native);
    if (event->type != GenericEvent || event->xcookie.extension != state->inputOpcode ||
        event->xcookie.evtype != XI_RawButtonPress || !state->pressElsewhere ||
        !gtk_widget_get_visible(state->window) || state->clickThrough)
        return GDK_FILTER_CONTINUE;
    // The press's own event reaches this window right after its raw one when it lands here; the check
    // runs once the events read so far are handled.
    state->pressedInside = false;
    if (!state->pressCheck)
        state->pressCheck = g_idle_add(CheckPress, state);
    return GDK_FILTER_CONTINUE;
}

}  // namespace

void GtkLayeredWindow::setPressElsewhereHandler(std::function<void()> handler) {
    m_state->pressElsewhere = std::move(handler);
    if (m_state->pressElsewhere && !m_state->inputOpcode &&
        WatchRawPresses(m_state->window, &m_state->inputOpcode))
        gdk_window_add_filter(nullptr, OnRawPress, m_state.get());
}

std::unique_ptr<GtkLayeredWindow> GtkLayeredWindow::show(int x, int y, int width, int height) {
    if (!GtkSession::started() || width <= 0 || height <= 0)
        return nullptr;
    auto state = std::make_unique<State>();
    state->x = x;
    state->y = y;
    state->width = width;
    state->height = height;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
    state->window = window;
    GdkScreen* screen = gtk_widget_get_screen(window);
    if (GdkVisual* rgba = gdk_screen_get_rgba_visual(screen)) {
        gtk_widget_set_visual(window, rgba);
        state->translucent = gdk_screen_is_composited(screen);
    }
    gtk_widget_set_app_paintable(window, TRUE);
    gtk_window_set_title(GTK_WINDOW(window), "_Drawing");
    gtk_widget_set_size_request(window, width, height);
    gtk_window_move(GTK_WINDOW(window), x, y);
    gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                      GDK_STRUCTURE_MASK);
    g_signal_connect(window, "draw", G_CALLBACK(OnDraw), state.get());
    g_signal_connect(window, "button-press-event", G_CALLBACK(OnButton), state.get());
    g_signal_connect(window, "button-release-event", G_CALLBACK(OnButton), state.get());
    g_signal_connect(window, "motion-notify-event", G_CALLBACK(OnMotion), state.get());
    g_signal_connect(window, "map-event", G_CALLBACK(OnMapped), state.get());
    g_signal_connect(window, "grab-broken-event", G_CALLBACK(OnGrabBroken), state.get());
    gtk_widget_realize(window);
    GtkSession::keepAboveOwner(window);
    gtk_widget_show(window);
    return std::unique_ptr<GtkLayeredWindow>(new GtkLayeredWindow(std::move(state)));
}

bool GtkLayeredWindow::primaryScreenSize(int* width, int* height) {
    GdkMonitor* monitor = PrimaryMonitor();
    if (!monitor)
        return false;
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    *width = area.width;
    *height = area.height;
    return area.width > 0 && area.height > 0;
}

GtkLayeredWindow::GtkLayeredWindow(std::unique_ptr<State> state) : m_state(std::move(state)) {}

GtkLayeredWindow::~GtkLayeredWindow() = default;

int GtkLayeredWindow::width() const {
    return m_state->width;
}

int GtkLayeredWindow::height() const {
    return m_state->height;
}

bool GtkLayeredWindow::translucent() const {
    return m_state->translucent;
}

void GtkLayeredWindow::update(const uint8_t* argb, int width, int height, int stride) {
    updateArea(argb, width, height, stride, Area{0, 0, width, height});
}

void GtkLayeredWindow::updateArea(const uint8_t* argb, int width, int height, int stride, Area area) {
    if (!argb || width <= 0 || height <= 0 || stride < width * 4)
        return;
    if (!m_state->picture || cairo_image_surface_get_width(m_state->picture) != width ||
        cairo_image_surface_get_height(m_state->picture) != height) {
        if (m_state->picture)
            cairo_surface_destroy(m_state->picture);
        m_state->picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        area = Area{0, 0, width, height};
    }
    const int left = std::clamp(area.x, 0, width), top = std::clamp(area.y, 0, height);
    area = Area{left, top, std::clamp(area.x + area.width, left, width) - left,
                std::clamp(area.y + area.height, top, height) - top};
    if (area.width == 0 || area.height == 0)
        return;
    cairo_surface_flush(m_state->picture);
    const bool whole = area.width == width && area.height == height;
    if (!whole)
        FollowAlphaShape(m_state.get(), argb, stride, area);
    unsigned char* target = cairo_image_surface_get_data(m_state->picture);
    const size_t targetStride = static_cast<size_t>(cairo_image_surface_get_stride(m_state->picture));
    for (int row = area.y; row < area.y + area.height; ++row)
        std::memcpy(target + row * targetStride + static_cast<size_t>(area.x) * 4,
                    argb + static_cast<size_t>(row) * stride + static_cast<size_t>(area.x) * 4,
                    static_cast<size_t>(area.width) * 4);
    cairo_surface_mark_dirty(m_state->picture);
    // An outline that lost step with the picture (no window yet, a compositor come and gone) is made whole.
    if (whole || !m_state->shapeFollowsPicture)
        ApplyAlphaShape(m_state.get());
    if (whole)
        gtk_widget_queue_draw(m_state->window);
    else
        gtk_widget_queue_draw_area(m_state->window, area.x, area.y, area.width, area.height);
}

void GtkLayeredWindow::setPointerHandler(PointerHandler handler) {
    m_state->pointer = std::move(handler);
    m_state->screenPoints = false;
}

void GtkLayeredWindow::setScreenPointerHandler(PointerHandler handler) {
    m_state->pointer = std::move(handler);
    m_state->screenPoints = true;
}

void GtkLayeredWindow::moveResize(int x, int y, int width, int height) {
    m_state->x = x;
    m_state->y = y;
    m_state->width = width > 0 ? width : 1;
    m_state->height = height > 0 ? height : 1;
    GtkWindow* window = GTK_WINDOW(m_state->window);
    gtk_widget_set_size_request(m_state->window, m_state->width, m_state->height);
    gtk_window_resize(window, m_state->width, m_state->height);
    gtk_window_move(window, x, y);
    gdk_display_flush(gtk_widget_get_display(m_state->window));
}

int GtkLayeredWindow::x() const {
    return m_state->x;
}

int GtkLayeredWindow::y() const {
    return m_state->y;
}

void GtkLayeredWindow::setShapeFromAlpha(bool shaped) {
    m_state->shapeFromAlpha = shaped;
    ApplyAlphaShape(m_state.get());
}

bool GtkLayeredWindow::workArea(int* x, int* y, int* width, int* height) {
    GdkMonitor* monitor = PrimaryMonitor();
    if (!monitor)
        return false;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    *x = area.x;
    *y = area.y;
    *width = area.width;
    *height = area.height;
    return area.width > 0 && area.height > 0;
}

void GtkLayeredWindow::setClickThrough(bool through) {
    m_state->clickThrough = through;
    gtk_window_set_accept_focus(GTK_WINDOW(m_state->window), !through);
    if (GdkWindow* window = gtk_widget_get_window(m_state->window))
        gdk_window_set_accept_focus(window, !through);
    if (through) {
        // An empty input shape: the pointer reaches whatever lies below.
        cairo_region_t* nothing = cairo_region_create();
        gtk_widget_input_shape_combine_region(m_state->window, nothing);
        cairo_region_destroy(nothing);
    } else {
        gtk_widget_input_shape_combine_region(m_state->window, nullptr);
    }
    ApplyGrab(m_state.get());
    gdk_display_flush(gtk_widget_get_display(m_state->window));
}

void GtkLayeredWindow::setTitle(const char* title) {
    gtk_window_set_title(GTK_WINDOW(m_state->window), title);
    gdk_display_flush(gtk_widget_get_display(m_state->window));
}

void GtkLayeredWindow::setWindowClass(const char* name) {
    // GTK takes a class only before the window is realized, and this one is realized when shown.
    GdkWindow* window = gtk_widget_get_window(m_state->window);
    if (!window || !GDK_IS_X11_WINDOW(window))
        return;
    std::string text = name;
    XClassHint hint;
    hint.res_name = text.data();
    hint.res_class = text.data();
    XSetClassHint(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), &hint);
    gdk_display_flush(gdk_window_get_display(window));
}

bool GtkLayeredWindow::clickThrough() const {
    return m_state->clickThrough;
}

void GtkLayeredWindow::setShown(bool shown) {
    if (shown)
        gtk_widget_show(m_state->window);
    else
        gtk_widget_hide(m_state->window);
    ApplyGrab(m_state.get());
}

void GtkLayeredWindow::setPointerGrab(bool grab) {
    m_state->grabWanted = grab;
    ApplyGrab(m_state.get());
}

bool GtkLayeredWindow::pointerGrabbed() const {
    return m_state->grabbed;
}

void GtkLayeredWindow::raise() {
    if (GdkWindow* window = gtk_widget_get_window(m_state->window)) {
        gdk_window_raise(window);
        gdk_display_flush(gtk_widget_get_display(m_state->window));
    }
}

bool GtkLayeredWindow::shown() const {
    return gtk_widget_get_visible(m_state->window);
}

unsigned long GtkLayeredWindow::x11Window() const {
    GdkWindow* window = gtk_widget_get_window(m_state->window);
    return window && GDK_IS_X11_WINDOW(window) ? GDK_WINDOW_XID(window) : 0;
}

}  // namespace os
