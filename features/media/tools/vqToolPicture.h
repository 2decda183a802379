#pragma once

#include "os/ScreenRect.h"

#include <string>

typedef struct _cairo cairo_t;
typedef struct _GdkPixbuf GdkPixbuf;

// A sprite sheet of the tool bars, loaded from the program's resources. A picture that is missing,
// broken or not of the size its grid needs is refused, and the bar leaves out what would use it.
class vqToolPicture {
public:
    vqToolPicture() = default;
    ~vqToolPicture();
    vqToolPicture(vqToolPicture&& other) noexcept;
    vqToolPicture& operator=(vqToolPicture&&) = delete;

    bool Load(const std::string& resource, int width, int height);
    // Draws the part cell of the sheet at (x, y).
    void DrawCell(cairo_t* cr, const os::ScreenRect& cell, int x, int y) const;
    // Stretches the whole sheet over the rectangle.
    void Stretch(cairo_t* cr, const os::ScreenRect& onto) const;

private:
    GdkPixbuf* m_pixbuf = nullptr;
};
