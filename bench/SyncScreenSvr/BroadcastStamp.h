#pragma once

// The stamp the broadcast benchmark's pattern client draws on every picture: a counter of kBits black
// and white blocks along the screen's top edge, read back from a receiver's window, where the picture
// starts kPictureTop rows down.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace broadcastStamp {

constexpr int kBits = 16;
constexpr int kBlock = 32;
constexpr int kPictureTop = 24;
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;

// The stamp shown in window, -1 while none is (between two pictures, or before the first).
inline int read(xcb_connection_t* connection, uint32_t window) {
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, kPictureTop, kBits * kBlock, kBlock, ~0u),
        nullptr);
    int stamp = -1;
    if (image && xcb_get_image_data_length(image) == kBits * kBlock * kBlock * 4) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
        stamp = 0;
        for (int bit = 0; bit < kBits; ++bit) {
            int green = pixels[kBlock / 2 * kBits * kBlock + bit * kBlock + kBlock / 2] >> 8 & 0xFF;
            if (green > 160) {
                stamp |= 1 << bit;
            } else if (green > 90) {
                stamp = -1;
                break;
            }
        }
    }
    std::free(image);
    return stamp;
}

}  // namespace broadcastStamp
