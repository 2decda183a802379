#pragma once

typedef struct _cairo cairo_t;
typedef struct _GtkWidget GtkWidget;

namespace os {

// Adds a rounded rectangle to the current path.
void GtkRoundedPath(cairo_t* cr, double x, double y, double width, double height, double radius);
// Gives a realised window the shape of a rounded rectangle of its size: its corners let the clicks and
// the picture below through.
void GtkShapeRounded(GtkWidget* window, int width, int height, int radius);

}  // namespace os
