/*
 * Reads a BMP in two steps: the header first, which gives format and size without decoding, then
 * the whole file, decoded by gdk-pixbuf and copied out as tightly packed RGBA. The outputs are
 * written only after decoding has succeeded.
 */
#include "os/gtk/GtkBmpPicture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

namespace os {

bool loadBmpPicture(const std::string& path, int maxSide, int64_t maxPixels, int* width, int* height,
                    std::vector<uint8_t>* rgba) {
    int w = 0, h = 0;
    GdkPixbufFormat* format = gdk_pixbuf_get_file_info(path.c_str(), &w, &h);
    gchar* name = format ? gdk_pixbuf_format_get_name(format) : nullptr;
    const bool bmp = name && std::strcmp(name, "bmp") == 0;
    g_free(name);
    // Widened before multiplying: 65536 by 65536 would overflow an int.
    if (!bmp || w <= 0 || h <= 0 || w > maxSide || h > maxSide || int64_t{w} * h > maxPixels)
        return false;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
    if (!pixbuf)
        return false;
    GdkPixbuf* withAlpha = gdk_pixbuf_add_alpha(pixbuf, FALSE, 0, 0, 0);
    g_object_unref(pixbuf);
    if (!withAlpha)
        return false;
    *width = gdk_pixbuf_get_width(withAlpha);
    *height = gdk_pixbuf_get_height(withAlpha);
    const int stride = gdk_pixbuf_get_rowstride(withAlpha);
    const guchar* pixels = gdk_pixbuf_read_pixels(withAlpha);
    // The rowstride is gdk-pixbuf's choice, so rows are copied one by one; at a width of 10,
    // output row 2 starts at byte 80.
    rgba->resize(static_cast<size_t>(*width) * static_cast<size_t>(*height) * 4);
    for (int row = 0; row < *height; ++row)
        std::memcpy(rgba->data() + static_cast<size_t>(row) * static_cast<size_t>(*width) * 4,
                    pixels + static_cast<size_t>(row) * static_cast<size_t>(stride), static_cast<size_t>(*width) * 4);
    g_object_unref(withAlpha);
    return true;
}

}  // namespace os
