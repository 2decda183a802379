#pragma once

#include <cstddef>
#include <map>

typedef struct _cairo_surface cairo_surface_t;

// The desktop panel's pen scaled to each width a stroke asks for, made once per width (in eighths of a
// pixel) and colour: a stamp then only copies pixels, at whole pixels, where scaling and filtering the
// pen at every stamp cost most of a pen move.
class CDrawPenSizes {
public:
    CDrawPenSizes() = default;
    ~CDrawPenSizes();
    CDrawPenSizes(const CDrawPenSizes&) = delete;
    CDrawPenSizes& operator=(const CDrawPenSizes&) = delete;

    // The pen at about this scale; null for no pen or an empty size. Valid until the next call or Clear.
    cairo_surface_t* At(cairo_surface_t* pen, double scale);
    // After the pen changed (its colour).
    void Clear();

private:
    std::map<long, cairo_surface_t*> m_sizes;  // by width in eighths of a pixel
    size_t m_bytes = 0;                        // of their pixels
};
