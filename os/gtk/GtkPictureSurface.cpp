/*
 * Keeps one picture's bytes and a cairo surface that reads them in place, so set() replaces both
 * together and paint() scales the result onto a caller's context.
 */
#include "os/gtk/GtkPictureSurface.h"

#include <cairo.h>

#include <cstddef>
#include <utility>

namespace os {

GtkPictureSurface::~GtkPictureSurface() {
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

bool GtkPictureSurface::set(int width, int height, std::vector<uint8_t> bgrx) {
    if (width <= 0 || height <= 0 || bgrx.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    // The surface does not own its pixels, so it must go before the move below frees or replaces
    // the buffer it points into.
    if (m_surface)
        cairo_surface_destroy(m_surface);
    m_pixels = std::move(bgrx);
    m_width = width;
    m_height = height;
    m_surface = cairo_image_surface_create_for_data(m_pixels.data(), CAIRO_FORMAT_RGB24, width, height, width * 4);
    return true;
}

void GtkPictureSurface::paint(cairo_t* cr, double x, double y, double width, double height) const {
    if (!m_surface || width <= 0 || height <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, width / m_width, height / m_height);
    cairo_set_source_surface(cr, m_surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace os
