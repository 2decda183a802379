#include "os/gtk/GtkMessageBoxWindow.h"

#include "os/gtk/GtkFonts.h"
#include "os/gtk/GtkSession.h"
#include "os/gtk/GtkShapes.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <algorithm>

namespace os {

namespace {

constexpr int kCorner = 10;  // the window's corners are 20 across
constexpr int kEditCorner = 5;
constexpr int kMaxEditChars = 1024;

void SetRgb(cairo_t* cr, int red, int green, int blue) {
    cairo_set_source_rgb(cr, red / 255.0, green / 255.0, blue / 255.0);
}

bool Inside(const GtkMessageBoxWindow::Rect& rect, double x, double y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

}  // namespace

struct GtkMessageBoxWindow::State {
    ~State() {
        if (icon)
            cairo_surface_destroy(icon);
        if (context)
            g_object_unref(context);
        if (window)
            gtk_widget_destroy(window);
    }

    // A one-line or wrapped text in the box's font, cut with an ellipsis where it does not fit.
    PangoLayout* Text(const std::string& text, int pixels, int width, int height, bool wrap) {
        PangoLayout* layout = pango_layout_new(context);
        GtkSetLayoutFont(layout, look.fontFamily, pixels);
        pango_layout_set_width(layout, std::max(1, width) * PANGO_SCALE);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        if (wrap) {
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_height(layout, std::max(1, height) * PANGO_SCALE);
        }
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
        return layout;
    }

    void DrawCentredLine(cairo_t* cr, const std::string& text, int pixels, const Rect& rect, bool atBottom) {
        PangoLayout* layout = Text(text, pixels, rect.width, rect.height, false);
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
        const double y =
            atBottom ? rect.y + rect.height - logical.height : rect.y + (rect.height - logical.height) / 2.0;
        cairo_move_to(cr, rect.x, y);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }

    void Paint(cairo_t* cr) {
        pango_cairo_update_context(cr, context);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        if (look.hasTitle) {
            SetRgb(cr, 51, 51, 51);
            DrawCentredLine(cr, look.title, look.titlePixels, look.titleRect, true);
        }
        if (look.hasMessage) {
            if (icon) {
                cairo_save(cr);
                cairo_translate(cr, look.iconRect.x, look.iconRect.y);
                cairo_scale(cr,
                            static_cast<double>(look.iconRect.width) / cairo_image_surface_get_width(icon),
                            static_cast<double>(look.iconRect.height) / cairo_image_surface_get_height(icon));
                cairo_set_source_surface(cr, icon, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            PangoLayout* layout =
                Text(look.message, look.messagePixels, look.messageRect.width, look.messageRect.height, true);
            SetRgb(cr, 51, 51, 51);
            cairo_move_to(cr, look.messageRect.x, look.messageRect.y);
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
        }
        if (look.hasEdit) {
            const Rect& frame = look.editFrame;
            GtkRoundedPath(cr, frame.x, frame.y, frame.width, frame.height, kEditCorner);
            SetRgb(cr, 240, 240, 240);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 2);
            SetRgb(cr, 221, 221, 221);
            cairo_stroke(cr);
        }
        if (look.hasProgress)
            PaintProgress(cr);
        PaintButtons(cr);
    }

    void PaintProgress(cairo_t* cr) {
        const Rect& bar = look.progressRect;
        SetRgb(cr, 51, 51, 51);
        cairo_rectangle(cr, bar.x, bar.y, bar.width, bar.height);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, bar.x + 1, bar.y + 1, bar.width - 2, bar.height - 2);
        cairo_fill(cr);
        if (percent < 0)
            return;
        SetRgb(cr, 141, 141, 146);
        cairo_rectangle(cr, bar.x + 1, bar.y + 1, (bar.width - 2) * std::min(percent, 100) / 100.0,
                        bar.height - 2);
        cairo_fill(cr);
    }

    void PaintButtons(cairo_t* cr) {
        const Rect& area = look.buttonArea;
        cairo_set_line_width(cr, 1);
        for (size_t i = 0; i < look.buttons.size(); ++i) {
            const Rect cell{look.buttonEdges[i], area.y, look.buttonEdges[i + 1] - look.buttonEdges[i],
                            area.height};
            cairo_rectangle(cr, cell.x + 0.5, cell.y + 0.5, cell.width, cell.height);
            if (static_cast<int>(i) == pressed)
                SetRgb(cr, 240, 240, 240);
            else
                cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill_preserve(cr);
            SetRgb(cr, 221, 221, 221);
            cairo_stroke(cr);
            SetRgb(cr, 3, 192, 171);
            DrawCentredLine(cr, look.buttons[i], look.messagePixels, cell, false);
        }
    }

    int ButtonAt(double x, double y) const {
        if (look.buttons.empty() || !Inside(look.buttonArea, x, y))
            return -1;
        for (size_t i = 0; i < look.buttons.size(); ++i) {
            if (x >= look.buttonEdges[i] && x < look.buttonEdges[i + 1])
                return static_cast<int>(i);
        }
        return -1;
    }

    void SetPressed(int index) {
        if (index == pressed)
            return;
        pressed = index;
        gtk_widget_queue_draw(area);
    }

    Look look;
    Released released;
    GtkWidget* window = nullptr;
    GtkWidget* area = nullptr;
    GtkWidget* entry = nullptr;
    PangoContext* context = nullptr;
    cairo_surface_t* icon = nullptr;
    int percent = -1;
    int pressed = -1;
    bool dragging = false;
};

namespace {

using State = GtkMessageBoxWindow::State;

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
    static_cast<State*>(data)->Paint(cr);
    return TRUE;
}

gboolean OnPress(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* state = static_cast<State*>(data);
    if (event->button != 1 || event->type != GDK_BUTTON_PRESS)
        return FALSE;
    if (state->look.hasTitle && Inside(state->look.titleRect, event->x, event->y)) {
        gtk_window_begin_move_drag(GTK_WINDOW(state->window), 1, static_cast<int>(event->x_root),
                                   static_cast<int>(event->y_root), event->time);
        return TRUE;
    }
    state->dragging = true;
    state->SetPressed(state->ButtonAt(event->x, event->y));
    return TRUE;
}

gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer data) {
    auto* state = static_cast<State*>(data);
    const bool overButtons = state->ButtonAt(event->x, event->y) >= 0;
    GdkWindow* window = gtk_widget_get_window(widget);
    GdkCursor* cursor =
        overButtons ? gdk_cursor_new_from_name(gdk_window_get_display(window), "pointer") : nullptr;
    gdk_window_set_cursor(window, cursor);
    if (cursor)
        g_object_unref(cursor);
    if (state->dragging)
        state->SetPressed(state->ButtonAt(event->x, event->y));
    return TRUE;
}

gboolean OnRelease(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* state = static_cast<State*>(data);
    if (event->button != 1 || !state->dragging)
        return FALSE;
    state->dragging = false;
    state->SetPressed(-1);
    const int index = state->ButtonAt(event->x, event->y);
    // Last: the listener may close the box, and this state with it.
    if (index >= 0 && state->released)
        state->released(index);
    return TRUE;
}

gboolean OnLeave(GtkWidget*, GdkEventCrossing*, gpointer data) {
    static_cast<State*>(data)->SetPressed(-1);
    return FALSE;
}

cairo_surface_t* LoadIcon(const std::string& file) {
    if (file.empty())
        return nullptr;
    cairo_surface_t* icon = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(icon) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(icon) > 0 &&
        cairo_image_surface_get_height(icon) > 0)
        return icon;
    cairo_surface_destroy(icon);
    return nullptr;
}

}  // namespace

std::unique_ptr<GtkMessageBoxWindow> GtkMessageBoxWindow::show(const Look& look, Released released) {
    PangoFontMap* fonts = GtkFontMapFor(look.fontAliasFile);
    if (!GtkSession::started() || !fonts || look.width <= 0 || look.height <= 0 ||
        look.buttonEdges.size() != look.buttons.size() + (look.buttons.empty() ? 0 : 1))
        return nullptr;
    auto state = std::make_unique<State>();
    state->look = look;
    state->released = std::move(released);
    state->context = pango_font_map_create_context(fonts);
    state->icon = LoadIcon(look.iconFile);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    state->window = window;
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), TRUE);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(window), TRUE);
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_keep_above(GTK_WINDOW(window), TRUE);
    gtk_window_set_title(GTK_WINDOW(window), look.hasTitle ? look.title.c_str() : "");
    gtk_widget_set_size_request(window, look.width, look.height);
    gtk_window_move(GTK_WINDOW(window), look.x, look.y);

    GtkWidget* fixed = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(window), fixed);
    state->area = gtk_drawing_area_new();
    gtk_widget_set_size_request(state->area, look.width, look.height);
    gtk_widget_add_events(state->area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                           GDK_POINTER_MOTION_MASK | GDK_LEAVE_NOTIFY_MASK);
    gtk_fixed_put(GTK_FIXED(fixed), state->area, 0, 0);
    State* raw = state.get();
    g_signal_connect(state->area, "draw", G_CALLBACK(OnDraw), raw);
    g_signal_connect(state->area, "button-press-event", G_CALLBACK(OnPress), raw);
    g_signal_connect(state->area, "button-release-event", G_CALLBACK(OnRelease), raw);
    g_signal_connect(state->area, "motion-notify-event", G_CALLBACK(OnMotion), raw);
    g_signal_connect(state->area, "leave-notify-event", G_CALLBACK(OnLeave), raw);
    if (look.hasEdit) {
        state->entry = gtk_entry_new();
        gtk_entry_set_max_length(GTK_ENTRY(state->entry), kMaxEditChars);
        gtk_entry_set_has_frame(GTK_ENTRY(state->entry), FALSE);
        gtk_widget_set_size_request(state->entry, look.editRect.width, look.editRect.height);
        gtk_fixed_put(GTK_FIXED(fixed), state->entry, look.editRect.x, look.editRect.y);
    }
    gtk_widget_realize(window);
    GtkShapeRounded(window, look.width, look.height, kCorner);
    GtkSession::keepAboveOwner(window);
    gtk_widget_show_all(window);
    gdk_window_raise(gtk_widget_get_window(window));
    // The edit field takes the typing at once.
    if (state->entry) {
        gtk_window_present(GTK_WINDOW(window));
        gtk_widget_grab_focus(state->entry);
    }
    return std::unique_ptr<GtkMessageBoxWindow>(new GtkMessageBoxWindow(std::move(state)));
}

GtkMessageBoxWindow::GtkMessageBoxWindow(std::unique_ptr<State> state) : m_state(std::move(state)) {}

GtkMessageBoxWindow::~GtkMessageBoxWindow() = default;

void GtkMessageBoxWindow::setPercent(int percent) {
    if (percent == m_state->percent)
        return;
    m_state->percent = percent;
    gtk_widget_queue_draw(m_state->area);
}

void GtkMessageBoxWindow::moveBy(int dx, int dy) {
    int x = 0, y = 0;
    gtk_window_get_position(GTK_WINDOW(m_state->window), &x, &y);
    gtk_window_move(GTK_WINDOW(m_state->window), x + dx, y + dy);
}

void GtkMessageBoxWindow::setVisible(bool visible) {
    if (visible)
        gtk_widget_show(m_state->window);
    else
        gtk_widget_hide(m_state->window);
}

std::string GtkMessageBoxWindow::editText() const {
    return m_state->entry ? gtk_entry_get_text(GTK_ENTRY(m_state->entry)) : "";
}

unsigned long GtkMessageBoxWindow::x11Window() const {
    GdkWindow* window = gtk_widget_get_window(m_state->window);
    return window && GDK_IS_X11_WINDOW(window) ? GDK_WINDOW_XID(window) : 0;
}

int GtkMessageBoxWindow::measureText(const std::string& text, int width, const std::string& family,
                                     int pixels, const std::string& aliasFile) {
    PangoFontMap* fonts = GtkFontMapFor(aliasFile);
    if (!fonts || text.empty())
        return 0;
    PangoContext* context = pango_font_map_create_context(fonts);
    PangoLayout* layout = pango_layout_new(context);
    GtkSetLayoutFont(layout, family, pixels);
    pango_layout_set_width(layout, std::max(1, width) * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    g_object_unref(context);
    return logical.height;
}

}  // namespace os
