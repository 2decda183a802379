/*
 * Loads pictures through GdkPixbuf and paints them with cairo, either one cell at its own size or
 * the whole picture stretched. The object owns one pixbuf reference in m_pixbuf; the loaders pass
 * new ones to Take, which releases the one before. With nothing loaded, drawing does nothing and
 * the sizes are 0.
 */
#include "features/media/tools/vqToolPicture.h"

#include "engine/core/CCFileUtils.h"

#include <gdk/gdk.h>

vqToolPicture::~vqToolPicture() {
    if (m_pixbuf)
        g_object_unref(m_pixbuf);
}

vqToolPicture::vqToolPicture(vqToolPicture&& other) noexcept : m_pixbuf(other.m_pixbuf) {
    // The source must give up its pointer, or both destructors would release the same reference.
    other.m_pixbuf = nullptr;
}

bool vqToolPicture::Load(const std::string& resource, int width, int height) {
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::string path = files ? files->fullPathForFilename(resource.c_str()) : std::string();
    if (path.empty() || !files->isFileExist(path))
        return false;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
    if (!pixbuf)
        return false;
    // Cells are cut by fixed pixel offsets, so a sheet of another size would show the wrong parts.
    // Every refusal in this method comes before Take and leaves an earlier picture in place.
    if (gdk_pixbuf_get_width(pixbuf) != width || gdk_pixbuf_get_height(pixbuf) != height) {
        g_object_unref(pixbuf);
        return false;
    }
    Take(pixbuf);
    return true;
}

// Takes over the caller's reference without adding one; null just empties the picture.
void vqToolPicture::Take(GdkPixbuf* pixbuf) {
    if (m_pixbuf)
        g_object_unref(m_pixbuf);
    m_pixbuf = pixbuf;
}

bool vqToolPicture::LoadAny(const std::string& resource) {
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::string path = files ? files->fullPathForFilename(resource.c_str()) : std::string();
    GdkPixbuf* pixbuf = path.empty() ? nullptr : gdk_pixbuf_new_from_file(path.c_str(), nullptr);
    // A failed load passes null, so unlike Load it also drops the earlier picture.
    Take(pixbuf);
    return pixbuf != nullptr;
}

bool vqToolPicture::LoadFileScaled(const std::string& path, int width, int height) {
    // TRUE keeps the proportions, so the result can be smaller than asked in one direction: an
    // 800x600 file fitted to 100x100 becomes 100x75.
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file_at_scale(path.c_str(), width, height, TRUE, nullptr);
    Take(pixbuf);
    return pixbuf != nullptr;
}

int vqToolPicture::Width() const {
    return m_pixbuf ? gdk_pixbuf_get_width(m_pixbuf) : 0;
}

int vqToolPicture::Height() const {
    return m_pixbuf ? gdk_pixbuf_get_height(m_pixbuf) : 0;
}

void vqToolPicture::DrawCell(cairo_t* cr, const os::ScreenRect& cell, int x, int y) const {
    if (!m_pixbuf)
        return;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, cell.width(), cell.height());
    cairo_clip(cr);
    // The whole sheet is shifted so that the cell's corner lands on (x, y): for a cell at left 40
    // drawn at x 100, the sheet starts at 60. The clip hides the neighbouring cells.
    gdk_cairo_set_source_pixbuf(cr, m_pixbuf, x - cell.left, y - cell.top);
    cairo_paint(cr);
    cairo_restore(cr);
}

void vqToolPicture::Stretch(cairo_t* cr, const os::ScreenRect& onto) const {
    if (!m_pixbuf || onto.isEmpty())
        return;
    cairo_save(cr);
    // Moving before scaling keeps the target corner in unscaled pixels. From here on one unit is
    // one picture pixel: a 10-wide strip over 200 pixels is scaled by 20.
    cairo_translate(cr, onto.left, onto.top);
    cairo_scale(cr, static_cast<double>(onto.width()) / gdk_pixbuf_get_width(m_pixbuf),
                static_cast<double>(onto.height()) / gdk_pixbuf_get_height(m_pixbuf));
    gdk_cairo_set_source_pixbuf(cr, m_pixbuf, 0, 0);
    // Stretched strips keep their edge pixels instead of fading into the transparent outside.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, gdk_pixbuf_get_width(m_pixbuf), gdk_pixbuf_get_height(m_pixbuf));
    cairo_fill(cr);
    cairo_restore(cr);
}
