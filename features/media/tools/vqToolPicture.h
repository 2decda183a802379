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
    // A picture of any size: a resource, or a file by its full path scaled to fit width x height.
    bool LoadAny(const std::string& resource);
    bool LoadFileScaled(const std::string& path, int width, int height);
    void Clear() { Take(nullptr); }
    bool Loaded() const { return m_pixbuf != nullptr; }
    int Width() const;
    int Height() const;
    // Draws the part cell of the sheet at (x, y).
    void DrawCell(cairo_t* cr, const os::ScreenRect& cell, int x, int y) const;
    // Stretches the whole sheet over the rectangle.
    void Stretch(cairo_t* cr, const os::ScreenRect& onto) const;

private:
    void Take(GdkPixbuf* pixbuf);
    GdkPixbuf* m_pixbuf = nullptr;
};
