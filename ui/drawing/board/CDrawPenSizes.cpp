/*
 * Makes copies of the pen image scaled to the widths that strokes ask for, and hands back the
 * stored copy when a width comes again. The copies are owned here and freed together: on Clear,
 * when their bytes would pass a limit, or at destruction.
 */
#include "ui/drawing/board/CDrawPenSizes.h"

#include <cairo.h>

#include <cmath>

namespace {

constexpr double kSteps = 8;  // widths a pixel apart by eighths
// A pressure-following stroke passes through many widths: past this many pixels' bytes the sizes start
// again. The largest pen is far wider than any stroke.
constexpr size_t kMostBytes = 8u << 20;
constexpr int kLargestSide = 1024;

}  // namespace

CDrawPenSizes::~CDrawPenSizes() {
    Clear();
}

void CDrawPenSizes::Clear() {
    for (auto& [width, surface] : m_sizes)
        cairo_surface_destroy(surface);
    m_sizes.clear();
    m_bytes = 0;
}

cairo_surface_t* CDrawPenSizes::At(cairo_surface_t* pen, double scale) {
    if (!pen || !(scale > 0))
        return nullptr;
    const int penWidth = cairo_image_surface_get_width(pen), penHeight = cairo_image_surface_get_height(pen);
    // The key is the width rounded to an eighth of a pixel: a pen 64 wide at scale 0.6 gives 38.4
    // * 8 = 307.2, so 307, drawn 38.375 wide on a surface of 39.
    const long steps = std::lround(penWidth * scale * kSteps);
    if (auto found = m_sizes.find(steps); found != m_sizes.end())
        return found->second;
    const double exact = static_cast<double>(steps) / kSteps / penWidth;
    const int width = static_cast<int>(std::ceil(penWidth * exact)), height = static_cast<int>(std::ceil(penHeight * exact));
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
        return nullptr;
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    // Clear also zeroes the count, so the new size then fits: the largest takes 1024 * 1024 * 4
    // bytes, half the limit.
    if (m_bytes + bytes > kMostBytes)
        Clear();
    cairo_surface_t* sized = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    m_bytes += bytes;
    cairo_t* graphics = cairo_create(sized);
    cairo_scale(graphics, exact, exact);
    cairo_set_source_surface(graphics, pen, 0, 0);
    cairo_paint(graphics);
    cairo_destroy(graphics);
    cairo_surface_flush(sized);
    m_sizes[steps] = sized;
    return sized;
}
