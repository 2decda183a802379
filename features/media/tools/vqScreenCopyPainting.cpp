/*
 * Draws the selection screen in layers on one cairo context. Dimmed repaints the whole surface and
 * so has to come first; Bright then restores the selected part, with SelectionFrame and Tip on
 * top. The functions keep no state and restore the context's settings after their own drawing.
 */
#include "features/media/tools/vqScreenCopyPainting.h"

#include "features/media/tools/vqToolText.h"

#include <cairo.h>

#include <utility>

namespace vqScreenCopyPainting {

void Dimmed(cairo_t* cr, cairo_surface_t* screenshot) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, screenshot, 0, 0);
    cairo_paint(cr);
    // Blending has to be back on before the black goes down, since SOURCE would replace the
    // picture with it. A channel of 200 ends at 80.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Black at 60 % over the picture leaves it at 40 % of its brightness.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Bright(cairo_t* cr, cairo_surface_t* screenshot, const os::ScreenRect& rect) {
    cairo_save(cr);
    cairo_rectangle(cr, rect.left, rect.top, rect.width(), rect.height());
    cairo_clip(cr);
    // The screenshot keeps its origin at (0, 0), so the bright pixels line up with the dimmed
    // ones.
    cairo_set_source_surface(cr, screenshot, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void SelectionFrame(cairo_t* cr, const os::ScreenRect& rect) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 1, 0);
    for (const auto& [x, y] : {std::pair{rect.left, rect.top},
                               {rect.right - 10, rect.top},
                               {rect.left, rect.bottom - 10},
                               {rect.right - 10, rect.bottom - 10}})
        cairo_rectangle(cr, x, y, 10, 10);
    // Filling also clears the path, so the stroke below outlines the frame and not the squares.
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, rect.left + 0.5, rect.top + 0.5, rect.width() - 1, rect.height() - 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Tip(cairo_t* cr, vqToolText& text, int x, int y, const std::string& content) {
    const vqTextSize size = text.Measure(content);
    cairo_save(cr);
    // With the line's own pixel the box is 10 larger than the text, 5 on each side: text 60 x 14
    // covers 70 x 24.
    cairo_rectangle(cr, x + 0.5, y + 0.5, size.width + 9, size.height + 9);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
    text.Draw(cr, x + 5, y + 5, content, 0x666666);
}

}  // namespace vqScreenCopyPainting
