#include "engine/core/FingerprintRenderer.h"

#include "engine/core/CCTexture2D.h"

#include <cstring>

namespace engine {

namespace {

constexpr uint64_t kSeed = 0x243F6A8885A308D3ull;
constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

uint64_t bitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

void FingerprintRenderer::mix(uint64_t value) {
    // One multiply per word: a frame of ten thousand quads is fingerprinted in well under a millisecond.
    m_hash = (m_hash ^ value) * kMultiplier;
    m_hash ^= m_hash >> 29;
}

void FingerprintRenderer::mix(float first, float second) {
    mix(bitsOf(first) << 32 | bitsOf(second));
}

void FingerprintRenderer::mix(const cocos2d::ccColor4F& color) {
    mix(color.r, color.g), mix(color.b, color.a);
}

void FingerprintRenderer::mix(const cocos2d::ccBlendFunc& blend) {
    mix(static_cast<uint64_t>(blend.src) << 32 | blend.dst);
}

void FingerprintRenderer::mix(const cocos2d::CCTexture2D& texture) {
    // The object id is never reused; the address and the version tell a replaced picture apart.
    mix(static_cast<uint64_t>(texture.getObjectID()));
    mix(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&texture)));
    mix(static_cast<uint64_t>(texture.getPixelsVersion()) << 1 | (texture.isAliasTexParameters() ? 1 : 0));
}

void FingerprintRenderer::begin(Call call) {
    mix(static_cast<uint64_t>(call));
    const cocos2d::CCAffineTransform& m = currentMatrix();
    mix(m.a, m.b), mix(m.c, m.d), mix(m.tx, m.ty);
}

void FingerprintRenderer::onBeginFrame() {
    m_hash = kSeed;
    mix(viewSize().width, viewSize().height);
}

void FingerprintRenderer::drawColorQuad(const cocos2d::CCPoint corners[4], const cocos2d::ccColor4F colors[4],
                                        const cocos2d::ccBlendFunc& blend) {
    if (!countDraw(corners, 4))
        return;
    begin(Call::ColorQuad);
    for (int i = 0; i < 4; ++i)
        mix(corners[i]), mix(colors[i]);
    mix(blend);
}

void FingerprintRenderer::drawTextureQuad(const cocos2d::CCTexture2D& texture,
                                          const cocos2d::CCTexture2D* mask, const cocos2d::CCPoint corners[4],
                                          const cocos2d::ccTex2F texCoords[4],
                                          const cocos2d::ccColor4F& color,
                                          const cocos2d::ccBlendFunc& blend) {
    if (!countDraw(corners, 4))
        return;
    begin(Call::TextureQuad);
    mix(texture);
    if (mask)
        mix(*mask);
    else
        mix(uint64_t{0});
    for (int i = 0; i < 4; ++i)
        mix(corners[i]), mix(texCoords[i].u, texCoords[i].v);
    mix(color);
    mix(blend);
}

void FingerprintRenderer::drawYuvQuad(const YuvPicture& picture, const cocos2d::CCPoint corners[4],
                                      const cocos2d::ccColor4F& color, const cocos2d::ccBlendFunc& blend) {
    if (!countDraw(corners, 4))
        return;
    begin(Call::YuvQuad);
    // An id names one unchanging picture.
    mix(static_cast<uint64_t>(picture.id));
    mix(static_cast<uint64_t>(static_cast<uint32_t>(picture.width)) << 32 |
        static_cast<uint32_t>(picture.height));
    for (int i = 0; i < 4; ++i)
        mix(corners[i]);
    mix(color);
    mix(blend);
}

void FingerprintRenderer::drawPrimitive(cocos2d::GLenum mode, const cocos2d::CCPoint* points,
                                        unsigned int count, const cocos2d::ccColor4F& color, float size) {
    if (!countDraw(points, count))
        return;
    begin(Call::Primitive);
    mix(static_cast<uint64_t>(mode) << 32 | count);
    for (unsigned int i = 0; i < count; ++i)
        mix(points[i]);
    mix(color);
    mix(size, 0.0f);
}

void FingerprintRenderer::beginStencil(float alphaThreshold, bool inverted) {
    begin(Call::Stencil);
    mix(alphaThreshold, inverted ? 1.0f : 0.0f);
}

void FingerprintRenderer::useStencil() {
    begin(Call::UseStencil);
}

void FingerprintRenderer::endStencil() {
    begin(Call::EndStencil);
}

void FingerprintRenderer::clearTarget(const cocos2d::ccColor4F& color) {
    begin(Call::Clear);
    mix(color);
}

void FingerprintRenderer::onBeginTarget(cocos2d::CCTexture2D& target) {
    begin(Call::Target);
    mix(target);
}

void FingerprintRenderer::onEndTarget(cocos2d::CCTexture2D&) {
    begin(Call::EndTarget);
}

void FingerprintRenderer::applyScissor(const cocos2d::CCRect* box) {
    begin(Call::Scissor);
    if (box)
        mix(box->origin), mix(box->size.width, box->size.height);
}

}  // namespace engine
