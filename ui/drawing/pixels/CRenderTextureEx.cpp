/*
 * Takes the pixels of a render texture, cuts a rectangle out of them, shrinks it if asked and can
 * wrap the result in a sprite. ReadRenderTexturePixels does the work on the CPU copy kept by the
 * texture, and the other functions lead to it, so rendering into the target has to be over before
 * any of them is called. Buffers pass between them as malloc'd memory, which
 * CreateSpriteFromRegion frees after copying it into a new texture. The alias flag has no effect
 * on the bytes read, just on the texture made from them.
 */
#include "ui/drawing/pixels/CRenderTextureEx.h"

#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Folds count values of a line (four channels each) into outCount averages with the
// accumulator rule: every source value adds outCount, and an output is due each time the sum reaches count.
template <typename At, typename Emit>
void FoldLine(int count, int outCount, At at, Emit emit) {
    // With count 5 and outCount 2 the error runs 2, 4, 6: the first output averages three values
    // and leaves 1. It then runs 3, 5: the second averages two. One input can yield at most one
    // output, so outCount must not exceed count.
    uint32_t sums[4] = {};
    int gathered = 0, error = 0, out = 0;
    for (int i = 0; i < count && out < outCount; ++i) {
        const uint32_t* value = at(i);
        for (int c = 0; c < 4; ++c)
            sums[c] += value[c];
        ++gathered;
        error += outCount;
        if (error >= count) {
            emit(out++, sums, gathered);
            std::fill(sums, sums + 4, 0);
            gathered = 0;
            // Carrying the remainder over spreads the uneven groups along the line. The additions
            // total count x outCount, so exactly outCount outputs are due and the last one falls
            // on the last value.
            error -= count;
        }
    }
}

}  // namespace

CRenderTextureEx* CRenderTextureEx::create(int width, int height) {
    auto* texture = new CRenderTextureEx();
    if (!texture->initWithWidthAndHeight(width, height, cocos2d::kCCTexture2DPixelFormat_RGBA8888)) {
        // The object is not in the autorelease pool yet, so it can be deleted directly.
        delete texture;
        return nullptr;
    }
    // From here the pool holds the creating reference; a caller that keeps the texture must retain
    // it.
    texture->autorelease();
    return texture;
}

unsigned char* CRenderTextureEx::ReadPixels() {
    const cocos2d::image::Pixels& pixels = getTexture()->pixels();
    return ReadRenderTexturePixels(this, cocos2d::CCRect(0, 0, pixels.width, pixels.height), pixels.width,
                                   pixels.height, 1);
}

unsigned char* ReadRenderTexturePixels(cocos2d::CCRenderTexture* texture, const cocos2d::CCRect& rect,
                                       int outWidth, int outHeight, float gain) {
    if (!texture || !texture->getTexture())
        return nullptr;
    // The renderer reads every target back when it ends, straight alpha, top row first.
    const cocos2d::image::Pixels& pixels = texture->getTexture()->pixels();
    // The casts drop fractions towards zero, so an origin of 2.7 reads from pixel 2.
    const int x = static_cast<int>(rect.origin.x), y = static_cast<int>(rect.origin.y);
    const int width = static_cast<int>(rect.size.width), height = static_cast<int>(rect.size.height);
    // An empty rectangle fails here too, since an output of at least 1 is larger than a width or
    // height of 0. Later code relies on outWidth <= width and outHeight <= height for FoldLine.
    if (outWidth < 1 || outHeight < 1 || outWidth > width || outHeight > height || x < 0 || y < 0 ||
        x + width > pixels.width || y + height > pixels.height)
        return nullptr;
    auto* out = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(outWidth) * outHeight * 4));
    if (!out)
        return nullptr;
    // Row r of the rectangle counted from its top.
    const int topRow = pixels.height - y - height;
    // The rectangle counts y from the bottom, the stored rows from the top. In a texture 100 high,
    // y 10 with height 30 gives topRow 60, so rows 60 to 89 are read.
    auto source = [&](int column, int row) { return &pixels.rgba[((static_cast<size_t>(topRow + row)) * pixels.width + x + column) * 4]; };
    // At equal size the rows are copied as they are; gain plays no part on this path.
    if (outWidth == width && outHeight == height) {
        for (int row = 0; row < height; ++row)
            std::memcpy(out + static_cast<size_t>(row) * width * 4, source(0, row), static_cast<size_t>(width) * 4);
        return out;
    }
    // Horizontally first, row by row, then vertically column by column.
    std::vector<uint32_t> rows(static_cast<size_t>(outWidth) * height * 4);
    std::vector<uint32_t> line(static_cast<size_t>(width) * 4);
    for (int row = 0; row < height; ++row) {
        const uint8_t* from = source(0, row);
        std::copy(from, from + static_cast<size_t>(width) * 4, line.begin());
        FoldLine(width, outWidth, [&](int i) { return &line[static_cast<size_t>(i) * 4]; },
                 [&](int column, const uint32_t* sums, int n) {
                     // Integer division rounds down: 10 and 11 average to 10.
                     for (int c = 0; c < 4; ++c)
                         rows[(static_cast<size_t>(row) * outWidth + column) * 4 + c] = sums[c] / n;
                 });
    }
    for (int column = 0; column < outWidth; ++column) {
        // Here i is a row, so neighbouring values of the line lie outWidth pixels apart.
        FoldLine(height, outHeight, [&](int i) { return &rows[(static_cast<size_t>(i) * outWidth + column) * 4]; },
                 [&](int row, const uint32_t* sums, int n) {
                     for (int c = 0; c < 4; ++c) {
                         // Gain multiplies the sum before the division, and the cap is n x 255 so
                         // that the average fits a byte: with n 2, sum 300 and gain 2, 600 is cut
                         // to 510 and gives 255. The fourth channel is scaled like the others.
                         const double gained = gain == 1 ? sums[c] : std::min(sums[c] * double(gain), n * 255.0);
                         out[(static_cast<size_t>(row) * outWidth + column) * 4 + c] =
                             static_cast<unsigned char>(std::max(gained, 0.0) / n);
                     }
                 });
    }
    return out;
}

cocos2d::CCSprite* CreateSpriteFromRegion(cocos2d::CCRenderTexture* texture, const cocos2d::CCRect& rect, int width,
                                          int height, float gain) {
    unsigned char* pixels = ReadRenderTexturePixels(texture, rect, width, height, gain);
    if (!pixels)
        return nullptr;
    // The vector takes its own copy, so the malloc'd buffer can be freed before the texture is set
    // up.
    cocos2d::image::Pixels copy{width, height,
                                std::vector<std::uint8_t>(pixels, pixels + static_cast<size_t>(width) * height * 4)};
    std::free(pixels);
    auto* made = new cocos2d::CCTexture2D();
    if (!made->initWithPixels(std::move(copy))) {
        made->release();
        return nullptr;
    }
    // A plain CCRenderTexture gives null here and leaves the new texture's sampling as it was.
    auto* ex = dynamic_cast<CRenderTextureEx*>(texture);
    if (ex && ex->m_bAliasSampling)
        made->setAliasTexParameters();
    cocos2d::CCSprite* sprite = cocos2d::CCSprite::createWithTexture(made);
    // Gives up the reference from new; the sprite holds its own. Releasing before the sprite
    // exists would destroy the texture.
    made->release();
    return sprite;
}

cocos2d::CCSprite* CreateSpriteFromRenderTexture(cocos2d::CCRenderTexture* texture) {
    if (!texture || !texture->getTexture())
        return nullptr;
    const cocos2d::image::Pixels& pixels = texture->getTexture()->pixels();
    return CreateSpriteFromRegion(texture, cocos2d::CCRect(0, 0, pixels.width, pixels.height), pixels.width,
                                  pixels.height, 1);
}
