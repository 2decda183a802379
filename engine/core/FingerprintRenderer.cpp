#include "engine/core/FingerprintRenderer.h"

#include "engine/core/CCTexture2D.h"

#include <algorithm>
#include <cstring>
#include <utility>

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

FingerprintRenderer::~FingerprintRenderer() {
    dropCommands();
}

FingerprintRenderer::Command& FingerprintRenderer::takeDown(Call call) {
    Command& command = m_commands.emplace_back();
    command.call = call;
    command.matrix = currentMatrix();
    return command;
}

void FingerprintRenderer::dropCommands() {
    for (Command& command : m_commands) {
        if (command.texture)
            command.texture->release();
        if (command.mask)
            command.mask->release();
    }
    m_commands.clear();
    m_points.clear();
}

void FingerprintRenderer::replay(Renderer& target) {
    for (const Command& c : m_commands) {
        target.setMatrix(c.matrix);
        switch (c.call) {
            case Call::ColorQuad:
                target.drawColorQuad(c.corners, c.colors, c.blend);
                break;
            case Call::TextureQuad:
                target.drawTextureQuad(*c.texture, c.mask, c.corners, c.texCoords, c.colors[0], c.blend);
                break;
            case Call::YuvQuad:
                target.drawYuvQuad(c.picture, c.corners, c.colors[0], c.blend);
                break;
            case Call::Primitive:
                target.drawPrimitive(c.mode, m_points.data() + c.firstPoint, c.pointCount, c.colors[0],
                                     c.size);
                break;
            case Call::Stencil:
                target.beginStencil(c.size, c.inverted);
                break;
            case Call::UseStencil:
                target.useStencil();
                break;
            case Call::EndStencil:
                target.endStencil();
                break;
            case Call::Clear:
                target.clearTarget(c.colors[0]);
                break;
            case Call::Target:
                target.beginTarget(*c.texture);
                break;
            case Call::EndTarget:
                target.endTarget();
                break;
            case Call::Scissor:
                target.setScissor(c.uncut ? nullptr : &c.box);
                break;
        }
    }
    dropCommands();
}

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
    dropCommands();
    m_hash = kSeed;
    mix(viewSize().width, viewSize().height);
}

void FingerprintRenderer::drawColorQuad(const cocos2d::CCPoint corners[4], const cocos2d::ccColor4F colors[4],
                                        const cocos2d::ccBlendFunc& blend) {
    if (m_bTakingDown) {
        Command& command = takeDown(Call::ColorQuad);
        std::copy(corners, corners + 4, command.corners);
        std::copy(colors, colors + 4, command.colors);
        command.blend = blend;
    }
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
    if (m_bTakingDown) {
        Command& command = takeDown(Call::TextureQuad);
        // A node may let its texture go later in the visit: the call keeps it until it is replayed.
        command.texture = const_cast<cocos2d::CCTexture2D*>(&texture);
        command.texture->retain();
        command.mask = const_cast<cocos2d::CCTexture2D*>(mask);
        if (command.mask)
            command.mask->retain();
        std::copy(corners, corners + 4, command.corners);
        std::copy(texCoords, texCoords + 4, command.texCoords);
        command.colors[0] = color;
        command.blend = blend;
    }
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
    if (m_bTakingDown) {
        Command& command = takeDown(Call::YuvQuad);
        command.picture = picture;
        std::copy(corners, corners + 4, command.corners);
        command.colors[0] = color;
        command.blend = blend;
    }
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
    if (m_bTakingDown) {
        Command& command = takeDown(Call::Primitive);
        command.mode = mode;
        command.firstPoint = static_cast<unsigned int>(m_points.size());
        command.pointCount = points ? count : 0;
        if (points)
            m_points.insert(m_points.end(), points, points + count);
        command.colors[0] = color;
        command.size = size;
    }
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
    if (m_bTakingDown) {
        Command& command = takeDown(Call::Stencil);
        command.size = alphaThreshold;
        command.inverted = inverted;
    }
    begin(Call::Stencil);
    mix(alphaThreshold, inverted ? 1.0f : 0.0f);
}

void FingerprintRenderer::useStencil() {
    if (m_bTakingDown)
        takeDown(Call::UseStencil);
    begin(Call::UseStencil);
}

void FingerprintRenderer::endStencil() {
    if (m_bTakingDown)
        takeDown(Call::EndStencil);
    begin(Call::EndStencil);
}

void FingerprintRenderer::clearTarget(const cocos2d::ccColor4F& color) {
    if (m_bTakingDown)
        takeDown(Call::Clear).colors[0] = color;
    begin(Call::Clear);
    mix(color);
}

void FingerprintRenderer::onBeginTarget(cocos2d::CCTexture2D& target) {
    if (m_bTakingDown) {
        Command& command = takeDown(Call::Target);
        command.texture = &target;
        target.retain();
    }
    begin(Call::Target);
    mix(target);
}

void FingerprintRenderer::onEndTarget(cocos2d::CCTexture2D&) {
    if (m_bTakingDown) {
        takeDown(Call::EndTarget);
        m_bTargetEnded = true;
    }
    begin(Call::EndTarget);
}

void FingerprintRenderer::applyScissor(const cocos2d::CCRect* box) {
    // The box a target's end gives back is given back by the replayed end as well.
    if (!std::exchange(m_bTargetEnded, false) && m_bTakingDown) {
        Command& command = takeDown(Call::Scissor);
        command.uncut = box == nullptr;
        if (box)
            command.box = *box;
    }
    begin(Call::Scissor);
    if (box)
        mix(box->origin), mix(box->size.width, box->size.height);
}

}  // namespace engine
