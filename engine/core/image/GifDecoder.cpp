/*
 * Reads GIF data from memory through giflib and turns it into full RGBA pictures. open walks the
 * records once and keeps each frame as palette indices with its own palette, delay and disposal;
 * no RGBA is made at that point. compose then replays frames onto one canvas kept between calls,
 * clearing what the previous frame leaves behind before it draws the next. readInfo is a separate,
 * lighter walk that touches no decoder state.
 */
#include "engine/core/image/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace cocos2d::image {
namespace {

// Limits the index rasters of all frames together, at one byte per pixel: with frames of 1000 x
// 1000, 268 fit and the next one ends the reading.
constexpr std::int64_t kMaxTotalRaster = 256LL * 1024 * 1024;
constexpr int kMaxFrames = 5000;

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t length;
    std::size_t pos = 0;
};

// giflib's read callback. Near the end it hands over what is left, so with length 10, pos 8 and
// wanted 5 it copies 2 bytes; giflib takes the short count as a failed read.
int readFromMemory(GifFileType* gif, GifByteType* buffer, int wanted) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    std::size_t left = reader->length - reader->pos;
    std::size_t n = std::min<std::size_t>(left, wanted < 0 ? 0 : static_cast<std::size_t>(wanted));
    std::memcpy(buffer, reader->data + reader->pos, n);
    reader->pos += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// giflib keeps the reader's address and uses it on later reads, so the reader must outlive the
// handle. Callers declare it first for that reason.
GifHandle openGif(MemoryReader& reader) {
    int error = 0;
    return GifHandle(DGifOpen(&reader, readFromMemory, &error));
}

// Skips the sub-blocks of an extension; false when the data ends early.
bool skipExtension(GifFileType* gif, GifByteType* block) {
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
    }
    return true;
}

// Steps over the compressed sub-blocks without unpacking them, which is what keeps readInfo cheap.
bool skipImageData(GifFileType* gif) {
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) != GIF_OK) return false;
    while (block != nullptr) {
        if (DGifGetCodeNext(gif, &block) != GIF_OK) return false;
    }
    return true;
}

// The colour is built as bytes and copied into the integer, so memory holds r, g, b, a on any byte
// order and drawFrame can copy it straight to the canvas. A missing map gives an empty palette,
// with which drawFrame paints nothing.
std::vector<std::uint32_t> paletteOf(const ColorMapObject* map) {
    std::vector<std::uint32_t> palette;
    if (map == nullptr || map->Colors == nullptr) return palette;
    palette.reserve(static_cast<std::size_t>(std::max(0, map->ColorCount)));
    for (int i = 0; i < map->ColorCount; ++i) {
        const GifColorType& c = map->Colors[i];
        std::uint8_t bytes[4] = {c.Red, c.Green, c.Blue, 255};
        std::uint32_t packed = 0;
        std::memcpy(&packed, bytes, 4);
        palette.push_back(packed);
    }
    return palette;
}

bool readRows(GifFileType* gif, int width, int height, bool interlaced, std::vector<std::uint8_t>& out) {
    out.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    auto row = [&](int y) { return out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); };
    if (!interlaced) {
        for (int y = 0; y < height; ++y) {
            if (DGifGetLine(gif, row(y), width) != GIF_OK) return false;
        }
        return true;
    }
    // Interlaced rows arrive in four passes. For height 10 these are rows 0, 8, then 4, then 2, 6,
    // then 1, 3, 5, 7, 9, so each row is filled exactly once.
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass]) {
            if (DGifGetLine(gif, row(y), width) != GIF_OK) return false;
        }
    }
    return true;
}

}  // namespace

bool GifDecoder::isGif(const std::uint8_t* data, std::size_t length) {
    return length >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

bool GifDecoder::readInfo(const std::uint8_t* data, std::size_t length, Info& info) {
    info = {};
    if (!isGif(data, length)) return false;
    MemoryReader reader{data, length};
    GifHandle gif = openGif(reader);
    if (!gif) return false;
    info.width = gif->SWidth;
    info.height = gif->SHeight;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    while (info.frameCount < kMaxFrames && DGifGetRecordType(gif.get(), &type) == GIF_OK) {
        if (type == IMAGE_DESC_RECORD_TYPE) {
            // A frame counts only once its data has been passed completely; damage ends the walk
            // and keeps the count so far.
            if (DGifGetImageDesc(gif.get()) != GIF_OK || !skipImageData(gif.get())) break;
            ++info.frameCount;
        } else if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK || !skipExtension(gif.get(), block)) break;
        } else if (type == TERMINATE_RECORD_TYPE) {
            break;
        }
    }
    return info.frameCount > 0;
}

bool GifDecoder::open(const std::uint8_t* data, std::size_t length, int maxFrames) {
    // Clearing the old state lets a decoder be opened again, and composedIndex_ at -1 makes the
    // next compose start from an empty canvas.
    frames_.clear();
    composedIndex_ = -1;
    width_ = height_ = 0;
    if (!isGif(data, length)) return false;
    MemoryReader reader{data, length};
    GifHandle gif = openGif(reader);
    if (!gif) return false;
    const std::vector<std::uint32_t> globalPalette = paletteOf(gif->SColorMap);
    const int frameLimit = maxFrames > 0 ? std::min(maxFrames, kMaxFrames) : kMaxFrames;
    // Graphics control data comes before the image it applies to, so it waits here until that
    // image is read. The transparent colour needs its own "none" value, since the zero left by
    // initialisation is a valid palette index.
    GraphicsControlBlock pending{};
    pending.TransparentColor = NO_TRANSPARENT_COLOR;
    std::int64_t totalRaster = 0;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    while (static_cast<int>(frames_.size()) < frameLimit && DGifGetRecordType(gif.get(), &type) == GIF_OK) {
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) break;
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
                DGifExtensionToGCB(block[0], block + 1, &pending);
            }
            if (!skipExtension(gif.get(), block)) break;
            continue;
        }
        if (type == TERMINATE_RECORD_TYPE) break;
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif.get()) != GIF_OK) break;
        const GifImageDesc& desc = gif->Image;
        const std::int64_t pixels = static_cast<std::int64_t>(desc.Width) * desc.Height;
        // Checked before readRows allocates the raster. A frame over the limits ends the reading,
        // and the frames before it stay.
        if (desc.Width <= 0 || desc.Height <= 0 || !sizeAllowed(desc.Width, desc.Height) ||
            totalRaster + pixels > kMaxTotalRaster) {
            break;
        }
        Frame frame;
        frame.left = desc.Left;
        frame.top = desc.Top;
        frame.width = desc.Width;
        frame.height = desc.Height;
        // The file counts delays in hundredths of a second: 7 becomes 70 ms.
        frame.delayMs = pending.DelayTime * 10;
        frame.transparent = pending.TransparentColor;
        frame.disposal = pending.DisposalMode;
        frame.palette = desc.ColorMap != nullptr ? paletteOf(desc.ColorMap) : globalPalette;
        // A frame whose rows break off is dropped whole.
        if (!readRows(gif.get(), desc.Width, desc.Height, desc.Interlace, frame.indices)) break;
        totalRaster += pixels;
        frames_.push_back(std::move(frame));
        // Reset so that a following image without a control block doesn't inherit this frame's
        // delay, transparency or disposal.
        pending = GraphicsControlBlock{};
        pending.TransparentColor = NO_TRANSPARENT_COLOR;
    }
    if (frames_.empty()) return false;
    width_ = gif->SWidth;
    height_ = gif->SHeight;
    if (width_ <= 0 || height_ <= 0) {
        // Some writers leave the screen size 0: the first frame's extent stands in for it.
        width_ = frames_[0].left + frames_[0].width;
        height_ = frames_[0].top + frames_[0].height;
    }
    if (!sizeAllowed(width_, height_)) {
        frames_.clear();
        return false;
    }
    return true;
}

int GifDecoder::delayMs(int index) const {
    if (index < 0 || index >= frameCount()) return 0;
    return frames_[static_cast<std::size_t>(index)].delayMs;
}

void GifDecoder::drawFrame(const Frame& frame, std::vector<std::uint8_t>& canvas) const {
    for (int y = 0; y < frame.height; ++y) {
        const int cy = frame.top + y;
        if (cy < 0 || cy >= height_) continue;
        for (int x = 0; x < frame.width; ++x) {
            const int cx = frame.left + x;
            if (cx < 0 || cx >= width_) continue;
            const int index = frame.indices[static_cast<std::size_t>(y) * frame.width + x];
            // Skipped pixels keep what earlier frames left on the canvas. A transparent value of
            // -1 matches no index, and the palette check guards the read below it.
            if (index == frame.transparent || index >= static_cast<int>(frame.palette.size())) continue;
            std::memcpy(&canvas[(static_cast<std::size_t>(cy) * width_ + cx) * 4], &frame.palette[index], 4);
        }
    }
}

// Applies what a frame asks for once its time on screen is over. Other disposal modes leave the
// canvas as it is, so the next frame draws on top.
void GifDecoder::dispose(const Frame& frame, std::vector<std::uint8_t>& canvas,
                         const std::vector<std::uint8_t>& beforeFrame) const {
    if (frame.disposal == DISPOSE_PREVIOUS && beforeFrame.size() == canvas.size()) {
        canvas = beforeFrame;
        return;
    }
    if (frame.disposal != DISPOSE_BACKGROUND) return;
    // Restoring to the background leaves the frame's area transparent.
    for (int y = std::max(0, frame.top); y < std::min(height_, frame.top + frame.height); ++y) {
        for (int x = std::max(0, frame.left); x < std::min(width_, frame.left + frame.width); ++x) {
            std::memset(&canvas[(static_cast<std::size_t>(y) * width_ + x) * 4], 0, 4);
        }
    }
}

bool GifDecoder::compose(int index, Pixels& out) {
    if (index < 0 || index >= frameCount()) return false;
    // The canvas holds only the latest state, so going back means replaying from frame 0. After
    // frame 3, asking for 5 draws 4 and 5; asking for 2 then clears the canvas and draws 0, 1 and
    // 2. Asking for the same index again draws nothing.
    if (index < composedIndex_ || composedIndex_ < 0) {
        canvas_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
        composedIndex_ = -1;
    }
    for (int i = composedIndex_ + 1; i <= index; ++i) {
        // The previous frame is disposed of only now, because it had to stay on the canvas while
        // it was the one shown.
        if (i > 0) dispose(frames_[i - 1], canvas_, beforeLast_);
        const Frame& frame = frames_[static_cast<std::size_t>(i)];
        // Must come after the disposal above and before drawing: this is the picture dispose puts
        // back when the next frame is composed. Other frames skip the copy.
        if (frame.disposal == DISPOSE_PREVIOUS) beforeLast_ = canvas_;
        drawFrame(frame, canvas_);
    }
    composedIndex_ = index;
    out.width = width_;
    out.height = height_;
    // Copied, not moved, because the next call continues from this canvas.
    out.rgba = canvas_;
    return true;
}

}  // namespace cocos2d::image
