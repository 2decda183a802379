#pragma once

#include <cstdint>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace os {

// Pixels of blue, green, red and an unused byte, top row first, with the cairo surface over them
// (cairo's native-endian RGB words on this little-endian machine).
class GtkPictureSurface {
public:
    GtkPictureSurface() = default;
    ~GtkPictureSurface();
    GtkPictureSurface(const GtkPictureSurface&) = delete;
    GtkPictureSurface& operator=(const GtkPictureSurface&) = delete;

    // False, keeping the picture it had, when the bytes do not make width x height pixels.
    bool set(int width, int height, std::vector<uint8_t> bgrx);
    // Stretched over the rectangle; nothing before the first picture.
    void paint(cairo_t* cr, double x, double y, double width, double height) const;
    bool empty() const { return m_surface == nullptr; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    std::vector<uint8_t> m_pixels;
    cairo_surface_t* m_surface = nullptr;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace os
