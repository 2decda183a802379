/*
 * Turns a frame's draw calls into a running hash and a list of footprints, and can store the calls
 * for replay. begin opens a call's value, the mix overloads feed it, and the next begin or
 * onEndFrame closes it through endCall, so m_hash is complete only after the frame has ended. The
 * footprints of two successive frames are kept side by side for changedBox. Taking down happens
 * before the visibility test, so replay also hands on the calls that the fingerprint leaves out.
 */
#include "engine/core/FingerprintRenderer.h"

#include "engine/core/CCTexture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

namespace {

constexpr uint64_t kSeed = 0x243F6A8885A308D3ull;
constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// The bit pattern rather than the number is hashed, so 0.0 and -0.0 count as different values.
uint64_t bitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Multiplying carries differences only towards the high bits; the shift brings them back down to
// the low ones. Each step starts from the previous result, so the order of the values matters too.
uint64_t folded(uint64_t hash, uint64_t value) {
    hash = (hash ^ value) * kMultiplier;
    return hash ^ (hash >> 29);
}

}  // namespace

FingerprintRenderer::~FingerprintRenderer() {
    dropCommands();
}

// The reference points into m_commands and holds only until the next takeDown, which may move the
// vector's elements. The matrix stored is the full current one, so replay needs no push or pop.
FingerprintRenderer::Command& FingerprintRenderer::takeDown(Call call) {
    Command& command = m_commands.emplace_back();
    command.call = call;
    command.matrix = currentMatrix();
    return command;
}

// Gives back the references taken in drawTextureQuad and onBeginTarget. Clearing m_commands
// straight after keeps a second call from releasing them twice.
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
                // firstPoint is an index, not a pointer, because m_points may move as later
                // primitives are added.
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
                // Nested boxes were already cut against their outer ones when taken down, so the
                // box replaces the target's scissor stack instead of being pushed on it.
                target.setScissor(c.uncut ? nullptr : &c.box);
                break;
        }
    }
    dropCommands();
}

void FingerprintRenderer::mix(uint64_t value) {
    // One multiply per word: a frame of ten thousand quads is fingerprinted in well under a millisecond.
    m_call = folded(m_call, value);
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
    // The version moves up one bit to leave the lowest for the alias setting: version 5 gives 11
    // with it and 10 without.
    mix(static_cast<uint64_t>(texture.getPixelsVersion()) << 1 | (texture.isAliasTexParameters() ? 1 : 0));
}

// Closes the call before, then starts m_call from what every call depends on: its kind, the matrix
// and the clip in force. Callers mix in their own arguments afterwards; a footprint whose box they
// do not set stays of no size.
void FingerprintRenderer::begin(Call call) {
    endCall();
    m_bCallOpen = true;
    m_call = kSeed;
    m_footprint = Footprint{};
    m_footprint.intoTarget = drawingIntoTarget();
    mix(static_cast<uint64_t>(call));
    const cocos2d::CCAffineTransform& m = currentMatrix();
    mix(m.a, m.b), mix(m.c, m.d), mix(m.tx, m.ty);
    // A draw cut by other masks than before shows other pixels.
    mix(m_clips.empty() ? 0 : m_clips.back());
}

// The exchange makes a repeated call harmless: a value is folded into m_hash and listed as a
// footprint once. Closing has to wait until here because callers go on mixing after begin returns.
void FingerprintRenderer::endCall() {
    if (!std::exchange(m_bCallOpen, false))
        return;
    m_hash = folded(m_hash, m_call);
    m_footprint.value = m_call;
    m_footprints.push_back(m_footprint);
}

// The swap makes the last frame's footprints the ones to compare against, so it must come before
// the clear. m_bComparable is worked out before m_lastViewSize is overwritten, or the sizes would
// always match.
void FingerprintRenderer::onBeginFrame() {
    dropCommands();
    m_bComparable = m_bHadFrame && m_lastViewSize.equals(viewSize());
    m_bHadFrame = true;
    m_lastViewSize = viewSize();
    std::swap(m_lastFootprints, m_footprints);
    m_footprints.clear();
    m_clips.clear();
    m_bCallOpen = false;
    m_hash = folded(kSeed, bitsOf(viewSize().width) << 32 | bitsOf(viewSize().height));
}

void FingerprintRenderer::onEndFrame() {
    endCall();
}

// Skips the calls that are alike at the start and at the end of both frames and joins the boxes of
// what lies between. With A B C D before and A X C D now, same is 1 and sameAtEnd is 2, so only B
// and X count. Both boxes matter: the old place has to be repainted as well as the new one.
bool FingerprintRenderer::changedBox(cocos2d::CCRect& box) const {
    if (!m_bComparable)
        return false;
    const std::vector<Footprint>& before = m_lastFootprints;
    const std::vector<Footprint>& now = m_footprints;
    size_t same = 0;
    while (same < before.size() && same < now.size() && before[same] == now[same])
        ++same;
    size_t sameAtEnd = 0;
    // Subtracting same keeps the two runs from overlapping: for A A against A, the single A is
    // matched once and the extra one counts as changed.
    while (sameAtEnd < before.size() - same && sameAtEnd < now.size() - same &&
           before[before.size() - 1 - sameAtEnd] == now[now.size() - 1 - sameAtEnd])
        ++sameAtEnd;
    float left = viewSize().width, bottom = viewSize().height, right = 0, top = 0;
    for (const std::vector<Footprint>* frame : {&before, &now}) {
        for (size_t i = same; i + sameAtEnd < frame->size(); ++i) {
            const Footprint& changed = (*frame)[i];
            // What a target holds shows wherever its texture is drawn, in this frame or later ones.
            if (changed.intoTarget)
                return false;
            if (changed.box.size.width <= 0 || changed.box.size.height <= 0)
                continue;
            left = std::min(left, changed.box.getMinX()), right = std::max(right, changed.box.getMaxX());
            bottom = std::min(bottom, changed.box.getMinY()), top = std::max(top, changed.box.getMaxY());
        }
    }
    // The bounds start inside out and are still so when no changed call had a box with an area.
    if (right <= left || top <= bottom) {
        box = cocos2d::CCRect(0, 0, 0, 0);
        return true;
    }
    // Whole pixels, a pixel wider on each side for what rasterising rounds out.
    left = std::max(0.0f, std::floor(left) - 1), bottom = std::max(0.0f, std::floor(bottom) - 1);
    // In a view 800 wide, a span from 10.3 to 20.2 becomes 9 to 22; the clamps keep it inside the
    // view.
    right = std::min(viewSize().width, std::ceil(right) + 1),
    top = std::min(viewSize().height, std::ceil(top) + 1);
    box = cocos2d::CCRect(left, bottom, right - left, top - bottom);
    return true;
}

void FingerprintRenderer::drawColorQuad(const cocos2d::CCPoint corners[4], const cocos2d::ccColor4F colors[4],
                                        const cocos2d::ccBlendFunc& blend) {
    if (m_bTakingDown) {
        Command& command = takeDown(Call::ColorQuad);
        std::copy(corners, corners + 4, command.corners);
        std::copy(colors, colors + 4, command.colors);
        command.blend = blend;
    }
    cocos2d::CCRect shown;
    if (!countDraw(corners, 4, &shown))
        return;
    begin(Call::ColorQuad);
    m_footprint.box = shown;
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
    cocos2d::CCRect shown;
    if (!countDraw(corners, 4, &shown))
        return;
    begin(Call::TextureQuad);
    m_footprint.box = shown;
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
    cocos2d::CCRect shown;
    if (!countDraw(corners, 4, &shown))
        return;
    begin(Call::YuvQuad);
    m_footprint.box = shown;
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
    // Wide lines and large points reach past their points.
    cocos2d::CCRect shown;
    // The margin widens the box by 3 on each side for size 4, and by 1.5 for size 0.
    if (!countDraw(points, count, &shown, std::max(size, 1.0f) / 2 + 1))
        return;
    begin(Call::Primitive);
    m_footprint.box = shown;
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
    // The new level folds this call's value into the outer level's, so draws inside nested clips
    // depend on each enclosing one. It is pushed after begin, which has to mix in the outer clip.
    m_clips.push_back(folded(m_clips.empty() ? kSeed : m_clips.back(), m_call));
}

// Changing the top level separates mask from content: the same quad drawn before and after this
// call is fingerprinted differently.
void FingerprintRenderer::useStencil() {
    if (m_bTakingDown)
        takeDown(Call::UseStencil);
    begin(Call::UseStencil);
    if (!m_clips.empty())
        m_clips.back() = folded(m_clips.back(), static_cast<uint64_t>(Call::UseStencil));
}

void FingerprintRenderer::endStencil() {
    if (m_bTakingDown)
        takeDown(Call::EndStencil);
    begin(Call::EndStencil);
    if (!m_clips.empty())
        m_clips.pop_back();
}

void FingerprintRenderer::clearTarget(const cocos2d::ccColor4F& color) {
    if (m_bTakingDown)
        takeDown(Call::Clear).colors[0] = color;
    begin(Call::Clear);
    // A clear fills the whole surface inside the scissor box, whatever the matrix.
    const cocos2d::CCAffineTransform matrix = currentMatrix();
    float width = viewSize().width, height = viewSize().height;
    if (drawingIntoTarget())
        width = height = 0;  // its box is never looked at: a change into a target redraws all
    const cocos2d::CCPoint corners[2] = {{0, 0}, {width, height}};
    // With the identity, shownBox takes the corners as they are, and only the view and the scissor
    // cut them. The caller's matrix is put back right after.
    setMatrix(cocos2d::CCAffineTransform{});
    m_footprint.box = shownBox(corners, 2);
    setMatrix(matrix);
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
        // Renderer::endTarget calls applyScissor right after this hook; the flag tells it not to
        // take that box down.
        m_bTargetEnded = true;
    }
    begin(Call::EndTarget);
}

void FingerprintRenderer::applyScissor(const cocos2d::CCRect* box) {
    // The box a target's end gives back is given back by the replayed end as well.
    if (!std::exchange(m_bTargetEnded, false) && m_bTakingDown) {
        Command& command = takeDown(Call::Scissor);
        // box may point into the scissor stack, which changes before the replay, so its value is
        // copied and null is kept as uncut.
        command.uncut = box == nullptr;
        if (box)
            command.box = *box;
    }
    begin(Call::Scissor);
    if (box)
        mix(box->origin), mix(box->size.width, box->size.height);
}

}  // namespace engine
