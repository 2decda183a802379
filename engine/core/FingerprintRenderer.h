#pragma once

#include "engine/core/Renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

// Draws nothing: it folds every call of a frame (geometry, colours, the matrix, the textures with
// their pixel versions, clipping and scissors, the view size) into one 64-bit value. Two frames with
// the same value show the same picture, so the director draws a frame only when its value differs
// from the one last drawn, however the change came about. A draw that cannot reach a pixel (outside
// the view or the scissor box) is left out: what moves there changes nothing anybody sees.
//
// Each call that can reach a pixel leaves a footprint (its own value and the box it can reach), so the box
// where a frame differs from the one before it is known: a renderer that keeps its picture redraws only that.
//
// When asked to, it also takes the frame's calls down, so that a changed frame is drawn by handing them to
// the real renderer instead of visiting the scenes a second time.
class FingerprintRenderer : public Renderer {
public:
    ~FingerprintRenderer() override;

    uint64_t fingerprint() const { return m_hash; }
    // The box of the view (whole pixels, y up) outside which the frame fingerprinted last shows what the
    // frame before it showed; of no size when the two draw alike. False when that cannot be told: no frame
    // before it, another view size, or a change drawn into a render target.
    bool changedBox(cocos2d::CCRect& box) const;
    // The calls of the frame fingerprinted last, in their order, into target (inside its own frame
    // bracket); they are let go afterwards.
    void replay(Renderer& target);
    // Whether the calls from now on are taken down.
    void setTakingDown(bool takingDown) { m_bTakingDown = takingDown; }
    // Lets go of the calls of a frame that is not drawn.
    void dropCommands();
    // Nodes that keep what they made for a graphics context see the real renderer's context.
    void setContextId(uint64_t id) { m_contextId = id; }
    uint64_t contextId() const override { return m_contextId; }

    void drawColorQuad(const cocos2d::CCPoint corners[4], const cocos2d::ccColor4F colors[4],
                       const cocos2d::ccBlendFunc& blend) override;
    void drawTextureQuad(const cocos2d::CCTexture2D& texture, const cocos2d::CCTexture2D* mask,
                         const cocos2d::CCPoint corners[4], const cocos2d::ccTex2F texCoords[4],
                         const cocos2d::ccColor4F& color, const cocos2d::ccBlendFunc& blend) override;
    void drawYuvQuad(const YuvPicture& picture, const cocos2d::CCPoint corners[4],
                     const cocos2d::ccColor4F& color, const cocos2d::ccBlendFunc& blend) override;
    void drawPrimitive(cocos2d::GLenum mode, const cocos2d::CCPoint* points, unsigned int count,
                       const cocos2d::ccColor4F& color, float size) override;
    void beginStencil(float alphaThreshold, bool inverted) override;
    void useStencil() override;
    void endStencil() override;
    void clearTarget(const cocos2d::ccColor4F& color) override;

protected:
    void onBeginFrame() override;
    void onEndFrame() override;
    void onBeginTarget(cocos2d::CCTexture2D& target) override;
    void onEndTarget(cocos2d::CCTexture2D& target) override;
    void applyScissor(const cocos2d::CCRect* box) override;

private:
    enum class Call : uint8_t {
        ColorQuad = 1,
        TextureQuad,
        YuvQuad,
        Primitive,
        Stencil,
        UseStencil,
        EndStencil,
        Clear,
        Target,
        EndTarget,
        Scissor
    };
    // One call taken down: what its kind needs of the members below.
    struct Command {
        Call call;
        cocos2d::CCAffineTransform matrix;
        cocos2d::CCTexture2D* texture = nullptr;  // retained until replayed or dropped
        cocos2d::CCTexture2D* mask = nullptr;     // retained too
        cocos2d::CCPoint corners[4];
        cocos2d::ccTex2F texCoords[4];
        cocos2d::ccColor4F colors[4];
        cocos2d::ccBlendFunc blend;
        YuvPicture picture;
        cocos2d::GLenum mode = 0;
        unsigned int firstPoint = 0;
        unsigned int pointCount = 0;
        float size = 0;
        bool inverted = false;
        bool uncut = false;
        cocos2d::CCRect box;
    };
    Command& takeDown(Call call);

    // One call's value and the box of target points it can reach (of no size for calls that draw nothing
    // themselves: clipping changes show through the values and boxes of the draws they cut).
    struct Footprint {
        uint64_t value = 0;
        cocos2d::CCRect box;
        bool intoTarget = false;
        bool operator==(const Footprint& o) const {
            return value == o.value && intoTarget == o.intoTarget && box.equals(o.box);
        }
    };

    // Starts a call's value (ending the one before); the calls's box is set after it.
    void begin(Call call);
    void endCall();
    void mix(uint64_t value);
    void mix(float first, float second);
    void mix(const cocos2d::CCPoint& point) { mix(point.x, point.y); }
    void mix(const cocos2d::ccColor4F& color);
    void mix(const cocos2d::ccBlendFunc& blend);
    void mix(const cocos2d::CCTexture2D& texture);

    uint64_t m_hash = 0;
    uint64_t m_call = 0;
    Footprint m_footprint;
    bool m_bCallOpen = false;
    // A value per clip level open, naming its mask and whether its content is being drawn.
    std::vector<uint64_t> m_clips;
    std::vector<Footprint> m_footprints;
    std::vector<Footprint> m_lastFootprints;
    cocos2d::CCSize m_lastViewSize;
    bool m_bHadFrame = false;
    bool m_bComparable = false;  // the frame before had the same view size
    uint64_t m_contextId = 0;
    bool m_bTargetEnded = false;
    bool m_bTakingDown = false;
    std::vector<Command> m_commands;
    std::vector<cocos2d::CCPoint> m_points;
};

}  // namespace engine
