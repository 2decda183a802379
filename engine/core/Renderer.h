#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace cocos2d {
class CCTexture2D;
}

namespace engine {

// What the director and the nodes call to draw a frame. The director makes a renderer active for
// the frames it draws; while none is active nodes are visited but draw nothing. The back ends
// implement the drawing calls; the matrix stack and the draw-call counter live here.
class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer of the frame being drawn, or null while nothing is drawn.
    static Renderer* active();

    // Frame bracket: the director calls these around the visit of the scenes it draws. A frame that draws
    // what another renderer took down in this frame's visit (see FingerprintRenderer) is no new frame: the
    // frame serial the nodes stamped stays.
    void beginFrame(const cocos2d::CCSize& viewSize, bool newFrame = true);
    void endFrame();
    // The window or surface changed size: viewport and projection follow.
    virtual void resize(const cocos2d::CCSize& viewSize) { m_viewSize = viewSize; }
    const cocos2d::CCSize& viewSize() const { return m_viewSize; }

    // Model-view matrix stack, in engine points.
    void pushMatrix();
    void popMatrix();
    void multiplyMatrix(const cocos2d::CCAffineTransform& transform);
    void loadIdentity();
    // The matrix as it stood at a call taken down earlier in the frame.
    void setMatrix(const cocos2d::CCAffineTransform& matrix) { m_matrix = matrix; }
    const cocos2d::CCAffineTransform& currentMatrix() const { return m_matrix; }

    // A quad in the current node's space, corners bottom-left, bottom-right, top-left, top-right.
    virtual void drawColorQuad(const cocos2d::CCPoint corners[4], const cocos2d::ccColor4F colors[4],
                               const cocos2d::ccBlendFunc& blend) = 0;
    // A textured quad, corners as above; texture coordinates have v = 0 at the picture's top row.
    // The texture's pixels are straight RGBA. A mask, when given, multiplies the picture's alpha by
    // its own alpha at the same coordinates.
    virtual void drawTextureQuad(const cocos2d::CCTexture2D& texture, const cocos2d::CCTexture2D* mask,
                                 const cocos2d::CCPoint corners[4], const cocos2d::ccTex2F texCoords[4],
                                 const cocos2d::ccColor4F& color, const cocos2d::ccBlendFunc& blend) = 0;
    // A video picture in YUV 4:2:0: three 8-bit planes, rows top first, each row lineSizes[i] bytes of
    // which the picture uses width (Y) or width / 2 (U, V); U and V have height / 2 rows. A back end
    // may keep what it made of the planes for as long as the same id comes back, so an id names one
    // unchanging picture (a video sprite's object id, say). A picture that replaces another (the next
    // frame of a video) names it: what was kept of the old one goes at once, or is reused.
    // The byte order of a converted picture's pixels, alpha last.
    enum class PixelOrder { Rgba, Bgra };
    // Where a back end tells the size and order it last converted a stream's picture to as it drew it, so
    // whoever makes the stream's next pictures (a player's decoder, on a thread of its own) may convert
    // them ahead. Either side may be on any thread.
    class DrawnSize {
    public:
        void set(int width, int height, PixelOrder order) {
            const uint64_t packed = (uint64_t(uint32_t(width)) << 33) | (uint64_t(uint32_t(height)) << 2) |
                                    (order == PixelOrder::Bgra ? 2u : 0u) | 1u;
            m_packed.store(packed, std::memory_order_relaxed);
        }
        // False until set.
        bool get(int& width, int& height, PixelOrder& order) const {
            const uint64_t packed = m_packed.load(std::memory_order_relaxed);
            width = static_cast<int>((packed >> 33) & 0x7fffffff);
            height = static_cast<int>((packed >> 2) & 0x7fffffff);
            order = packed & 2u ? PixelOrder::Bgra : PixelOrder::Rgba;
            return packed & 1u;
        }

    private:
        std::atomic<uint64_t> m_packed{0};
    };
    struct YuvPicture {
        unsigned int id = 0;
        unsigned int replaces = 0;
        int width = 0;
        int height = 0;
        const unsigned char* planes[3] = {};
        int lineSizes[3] = {};
        // Converts the picture into opaque rows of `width` by `height` pixels in `order` (at most the
        // picture's own size, scaled down in the same pass), the picture's first row at `rgba` and each
        // next one `stride` bytes on (a negative stride runs the rows upwards in memory); false when it
        // cannot. A back end that converts faster on the CPU than while drawing (a renderer that
        // rasterises on the CPU) calls it once per picture and size drawn; null leaves the conversion to
        // the draw.
        bool (*toRgba)(const YuvPicture& picture, unsigned char* rgba, int stride, int width, int height,
                       PixelOrder order) = nullptr;
        // The picture converted ahead, rows bottom first (GL's order), width * 4 bytes each: taken as it is
        // where the back end would convert the picture to that size and order; null rows when none.
        struct Converted {
            const unsigned char* rows = nullptr;
            int width = 0;
            int height = 0;
            PixelOrder order = PixelOrder::Rgba;
        } converted;
        // Told the size and order the picture converts to as it draws; null when nobody asks.
        DrawnSize* drawnSize = nullptr;
    };
    // The picture on a quad, corners as above, converted to RGB (full-range BT.601) and tinted by
    // color. Headless it only counts the draw.
    virtual void drawYuvQuad(const YuvPicture& picture, const cocos2d::CCPoint corners[4],
                             const cocos2d::ccColor4F& color, const cocos2d::ccBlendFunc& blend);
    // The graphics context the back end draws in: a context made again (after the old one was lost) has
    // a new id, so what was made for the old one is known to be gone. 0 when there is no context to lose.
    virtual uint64_t contextId() const { return 0; }
    // Points, lines or triangles in the current node's space. mode is a GL primitive (GL_POINTS,
    // GL_LINES, GL_LINE_LOOP, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN);
    // size is the point size or the line width.
    virtual void drawPrimitive(cocos2d::GLenum mode, const cocos2d::CCPoint* points, unsigned int count,
                               const cocos2d::ccColor4F& color, float size) = 0;

    // Clipping. What is drawn between beginStencil and useStencil is the mask: the pixels whose
    // alpha exceeds alphaThreshold, or all the geometry when the threshold is 1 or more. Until the
    // matching endStencil, drawing shows only inside the mask (outside when inverted). Masks nest.
    virtual void beginStencil(float alphaThreshold, bool inverted) = 0;
    virtual void useStencil() = 0;
    virtual void endStencil() = 0;

    // Render targets. Between beginTarget and endTarget drawing goes into the texture's pixels, in
    // its own space (origin at its bottom-left, one unit per pixel), and the renderer is active even
    // outside a frame. Targets nest; endTarget returns to what was drawn before.
    void beginTarget(cocos2d::CCTexture2D& target);
    void endTarget();
    virtual void clearTarget(const cocos2d::ccColor4F& color) = 0;

    // Scissor boxes in target points (y up). Nested boxes intersect: drawing stays inside all of them.
    // A render target starts uncut and gets the enclosing boxes back when it ends.
    void pushScissor(const cocos2d::CCRect& box);
    void popScissor();
    // The box in force from here on (null: uncut), as it stood at a call taken down earlier in the frame;
    // the enclosing boxes are not kept.
    void setScissor(const cocos2d::CCRect* box);
    // The box in force, or null when drawing is not cut.
    const cocos2d::CCRect* scissor() const { return m_scissors.empty() ? nullptr : &m_scissors.back(); }

    // Whether a box of the current node's space can show any pixel: it meets the view (or the render
    // target) and the scissor box in force. Stencil masks are not looked at, so true may still draw nothing.
    bool mayShow(const cocos2d::CCRect& box) const;

    // Whether what a frame drew stays in place until the next frame draws over it (a framebuffer of its
    // own, a window whose buffer is kept across swaps): only then may a frame redraw a part of the view.
    virtual bool keepsPicture() const { return false; }
    // The next frame redraws only inside this box of the view (target points, y up) and leaves the pixels
    // outside it as the frame before left them; null redraws the whole view. Holds for that frame only.
    void limitNextFrameTo(const cocos2d::CCRect* box);
    // The box the frame being drawn is limited to, or null while it redraws the whole view.
    const cocos2d::CCRect* frameLimit() const { return m_bLimited ? &m_limit : nullptr; }

    // Draw calls made since the frame began, and those of them that could reach a pixel (see mayShow).
    // Calls counted without their geometry count as shown.
    unsigned int drawCalls() const { return m_drawCalls; }
    unsigned int shownDrawCalls() const { return m_shownDrawCalls; }
    void addDrawCalls(unsigned int calls) { m_drawCalls += calls, m_shownDrawCalls += calls; }
    // Counts up at every frame begun by any renderer: nodes stamp the frame they last showed in.
    static uint64_t frameSerial();

protected:
    // Counts one draw call of these points (in the current node's space); false when none of them
    // can reach a pixel, so the back end may skip the call. `shownPart`, when given, gets what shownBox
    // answers for them.
    bool countDraw(const cocos2d::CCPoint* points, unsigned int count, cocos2d::CCRect* shownPart = nullptr,
                   float margin = 0);
    // The part of these points' bounding box (points in the current node's space) that can reach a pixel,
    // in target points and widened there by `margin` on each side; a box of no size when none of it can.
    cocos2d::CCRect shownBox(const cocos2d::CCPoint* points, unsigned int count, float margin = 0) const;
    bool drawingIntoTarget() const { return !m_targets.empty(); }

    virtual void onBeginFrame() {}
    virtual void onEndFrame() {}
    virtual void onBeginTarget(cocos2d::CCTexture2D& target) = 0;
    virtual void onEndTarget(cocos2d::CCTexture2D& target) = 0;
    // The scissor box in force changed; null turns scissoring off.
    virtual void applyScissor(const cocos2d::CCRect* box) { (void)box; }

private:
    // Width and height of what is drawn into now: the open target's pixels, else the view.
    cocos2d::CCSize drawingArea() const;
    // Whether a box of target points meets the drawing area and the scissor box in force.
    bool meets(const cocos2d::CCRect& placedBox) const;
    // The part of a box of target points, widened by `margin`, inside the drawing area and the scissor box.
    cocos2d::CCRect visiblePart(const cocos2d::CCRect& box, float margin) const;

    cocos2d::CCSize m_viewSize;
    cocos2d::CCAffineTransform m_matrix;
    std::vector<cocos2d::CCAffineTransform> m_stack;
    struct OpenTarget {
        cocos2d::CCTexture2D* texture;
        Renderer* previousActive;
        std::vector<cocos2d::CCRect> scissors;
    };
    std::vector<OpenTarget> m_targets;
    std::vector<cocos2d::CCRect> m_scissors;
    cocos2d::CCRect m_limit;
    cocos2d::CCRect m_nextLimit;
    bool m_bLimited = false;
    bool m_bNextLimited = false;
    unsigned int m_drawCalls = 0;
    unsigned int m_shownDrawCalls = 0;
};

}  // namespace engine
