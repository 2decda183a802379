/*
 * Builds rounded rectangles as cairo paths and cuts a window to that outline by way of a one-bit
 * mask.
 */
#include "os/gtk/GtkShapes.h"

#include <gtk/gtk.h>

namespace os {

void GtkRoundedPath(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // Without a new sub-path, cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    // With y pointing down, the arcs run clockwise from the top right, and cairo joins them with
    // the straight sides.
    cairo_arc(cr, x + width - radius, y + radius, radius, -G_PI / 2, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, G_PI / 2);
    cairo_arc(cr, x + radius, y + height - radius, radius, G_PI / 2, G_PI);
    cairo_arc(cr, x + radius, y + radius, radius, G_PI, 3 * G_PI / 2);
    cairo_close_path(cr);
}

void GtkShapeRounded(GtkWidget* window, int width, int height, int radius) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, width, height);
    cairo_t* cr = cairo_create(mask);
    GtkRoundedPath(cr, 0, 0, width, height, radius);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_region_t* region = gdk_cairo_region_create_from_surface(mask);
    gtk_widget_shape_combine_region(window, region);
    cairo_region_destroy(region);
    cairo_surface_destroy(mask);
}

}  // namespace os
