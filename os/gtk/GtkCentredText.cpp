/*
 * Lays out text with Pango and paints it centred on a widget, and looks up the rectangle of the
 * primary monitor. make must have succeeded before draw, which uses the context and the layout
 * unchecked; the text itself is set by the caller through layout().
 */
#include "os/gtk/GtkCentredText.h"

#include "os/gtk/GtkFonts.h"

#include <gtk/gtk.h>
#include <pango/pangocairo.h>

namespace os {

GtkCentredText::~GtkCentredText() {
    if (m_layout)
        g_object_unref(m_layout);
    if (m_context)
        g_object_unref(m_context);
}

bool GtkCentredText::make(const std::string& aliasFile, const std::string& family, double pixels) {
    PangoFontMap* map = GtkFontMapFor(aliasFile);
    if (!map)
        return false;
    m_context = pango_font_map_create_context(map);
    m_layout = pango_layout_new(m_context);
    GtkSetLayoutFont(m_layout, family, pixels);
    return true;
}

void GtkCentredText::draw(GtkWidget* widget, cairo_t* cr, double red, double green, double blue) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(m_layout, nullptr, &logical);
    // The logical rectangle may not start at 0, so its offset is taken off: a text 50 wide at
    // offset 0 in a widget 200 wide starts at 75.
    const double x = (gtk_widget_get_allocated_width(widget) - logical.width) / 2.0 - logical.x;
    const double y = (gtk_widget_get_allocated_height(widget) - logical.height) / 2.0 - logical.y;
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_move_to(cr, x, y);
    // The context takes on the resolution and font options of cr; the layout keeps cached
    // measurements and has to be told that its context changed.
    pango_cairo_update_context(cr, m_context);
    pango_layout_context_changed(m_layout);
    pango_cairo_show_layout(cr, m_layout);
}

GtkScreenArea GtkPrimaryScreen() {
    GdkRectangle area = {0, 0, 0, 0};
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
    if (!monitor && display)
        monitor = gdk_display_get_monitor(display, 0);
    if (monitor)
        gdk_monitor_get_geometry(monitor, &area);
    return {area.x, area.y, area.width, area.height};
}

}  // namespace os
