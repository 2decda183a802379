/*
 * Loads an avatar and a frame at the same size, so that one index serves both, and blends them
 * into the frame's buffer by the frame's alpha.
 */
#include "features/teachtool/bars/vqAvatarPicture.h"

#include <cstddef>

namespace {

constexpr const char* kFrame = "ui/teachtool/new/logomask.png";
constexpr int kFrameOpaque = 179;

}  // namespace

bool vqMakeAvatarPicture(const std::string& avatarFile, int side, vqBarPicture* out) {
    vqBarPicture avatar;
    vqBarPicture frame;
    if (!avatar.LoadAt(avatarFile, side, side) || !frame.LoadAt(kFrame, side, side))
        return false;
    for (size_t i = 0; i + 3 < frame.pixels.size(); i += 4) {
        const int alpha = frame.pixels[i + 3];
        if (alpha >= kFrameOpaque)
            continue;
        // Alpha 0 gives the avatar alone; 90 gives 89 / 179, about half of each. The alpha byte is
        // mixed like the colours.
        const float share = static_cast<float>(kFrameOpaque - alpha) / kFrameOpaque;
        for (size_t c = 0; c < 4; ++c)
            frame.pixels[i + c] =
                static_cast<uint8_t>(avatar.pixels[i + c] * share + frame.pixels[i + c] * (1 - share));
    }
    *out = std::move(frame);
    return true;
}
