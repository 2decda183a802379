#pragma once

#include "engine/core/CCTexture2D.h"
#include "engine/core/Renderer.h"
#include "engine/core/image/ImageCodec.h"
#include "engine/gl/GlClipCanvas.h"
#include "engine/gl/GlFramebuffer.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlTextureStore.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine::gl {

// The renderer on OpenGL ES 2 (a window's context or an offscreen one). Vertices are transformed on the
// CPU and quads sharing a program, textures and blend are drawn in one call. Colours are drawn
// premultiplied: a source factor of GL_SRC_ALPHA becomes GL_ONE, since the shaders have already
// multiplied by alpha. A frame without a stencil buffer (the window's) draws clipped content through a
// canvas that has one (GlClipCanvas). Create, use and destroy it with its context current.
class GlRenderer : public Renderer, public cocos2d::CCTexturePixelKeeper {
public:
    // `framebuffer` is what frames draw into: 0 for a window, the offscreen context's otherwise.
    explicit GlRenderer(unsigned int framebuffer = 0);
    ~GlRenderer() override;

    // Where video pictures become RGB: while they draw (a GPU does that for nothing), or once per picture
    // on the CPU before the upload (cheaper where GL itself rasterises on the CPU, since a converter
    // with SIMD beats three filtered lookups and a matrix per drawn pixel). Chosen by the GL renderer's
    // name; pictures without a converter of their own are always converted while they draw.
    enum class YuvConversion { WhileDrawing, BeforeUpload };
    void setYuvConversion(YuvConversion conversion) { m_yuvConversion = conversion; }
    YuvConversion yuvConversion() const { return m_yuvConversion; }
    // How a converted picture that falls on the pixel grid a texel to a pixel, opaque, untinted and
    // unclipped, reaches the frame: copied by a framebuffer blit where the context has one and the frame's
    // pixels are in the order the picture was converted to (a plain copy), else drawn as any quad.
    enum class GridPictures { Blitted, Drawn };
    void setGridPictures(GridPictures pictures) { m_gridPictures = pictures; }
    // Pictures copied by a blit so far.
    unsigned long picturesBlitted() const { return m_picturesBlitted; }

    // Frames start cleared to this colour (opaque black by default).
    void setClearColor(const cocos2d::ccColor4F& color) { m_clearColor = color; }
    // An offscreen framebuffer keeps its pixels; a window's keeps them only when its swaps are told to.
    bool keepsPicture() const override { return m_keepsPicture; }
    void setKeepsPicture(bool keeps) { m_keepsPicture = keeps; }

    void resize(const cocos2d::CCSize& viewSize) override;
    void drawColorQuad(const cocos2d::CCPoint corners[4], const cocos2d::ccColor4F colors[4],
                       const cocos2d::ccBlendFunc& blend) override;
    void drawTextureQuad(const cocos2d::CCTexture2D& texture, const cocos2d::CCTexture2D* mask,
                         const cocos2d::CCPoint corners[4], const cocos2d::ccTex2F texCoords[4],
                         const cocos2d::ccColor4F& color, const cocos2d::ccBlendFunc& blend) override;
    void drawPrimitive(cocos2d::GLenum mode, const cocos2d::CCPoint* points, unsigned int count,
                       const cocos2d::ccColor4F& color, float size) override;
    void drawYuvQuad(const YuvPicture& picture, const cocos2d::CCPoint corners[4], const cocos2d::ccColor4F& color,
                     const cocos2d::ccBlendFunc& blend) override;
    uint64_t contextId() const override { return m_contextId; }
    // Stencils use one bit per nesting level; masks deeper than kMaxClipDepth do not cut.
    static constexpr int kMaxClipDepth = 8;
    void beginStencil(float alphaThreshold, bool inverted) override;
    void useStencil() override;
    void endStencil() override;
    int clipDepth() const { return static_cast<int>(m_clips.size()); }
    // Clears the current frame or target, inside the scissor box when one is set.
    void clearTarget(const cocos2d::ccColor4F& color) override;

    // A quad of a GL texture (premultiplied, as uploadTexture makes them); texture coordinates with
    // v = 0 at the top row. `mask`, when not 0, multiplies by its alpha at the same coordinates.
    void drawGlTextureQuad(unsigned int texture, unsigned int mask, const cocos2d::CCPoint corners[4],
                           const cocos2d::ccTex2F texCoords[4], const cocos2d::ccColor4F& color,
                           const cocos2d::ccBlendFunc& blend);
    // What the frame shows now, straight alpha, top row first (the window's own screenshot).
    cocos2d::image::Pixels readFrame();
    // The first shader build failure, empty while all programs built.
    const std::string& lastError() const { return m_error; }
    const GlTextureStore& textures() const { return m_textures; }
    // Render targets keep their pixels on the GL side; this reads them back when the texture's are asked for.
    void readBackPixels(const cocos2d::CCTexture2D& texture) override;
    // Whole pictures read back from render targets so far.
    unsigned long targetsReadBack() const { return m_targetsReadBack; }
    // Frames drawn so far (a window shows a new picture only after one).
    unsigned int framesDrawn() const { return m_framesDrawn; }

protected:
    void onBeginFrame() override;
    void onEndFrame() override;
    void applyScissor(const cocos2d::CCRect* box) override;
    void onBeginTarget(cocos2d::CCTexture2D& target) override;
    void onEndTarget(cocos2d::CCTexture2D& target) override;

private:
    struct Vertex {
        float x, y;
        float r, g, b, a;
        float u, v;
    };
    struct Batch {
        ProgramKey key;
        unsigned int texture = 0;
        unsigned int mask = 0;
        cocos2d::ccBlendFunc blend;
        bool operator==(const Batch& o) const
        {
            return key == o.key && texture == o.texture && mask == o.mask && blend == o.blend;
        }
    };
    struct ClipLevel {
        float alphaThreshold = 1;
        bool inverted = false;
    };
    // What a render target replaced, given back when it ends.
    struct Target {
        FramebufferAttachments attachments;
        // Whether the colour texture is the target's own upload, not the copy the texture store keeps.
        bool ownsColor = true;
        // Whether the framebuffer was made for this drawing, not the one the store keeps with its copy.
        bool ownsFramebuffer = true;
        int width = 0;
        int height = 0;
        std::vector<ClipLevel> clips;
        int ignoredClips = 0;
    };

    // A textured quad; `opaque` when every pixel of the texture is.
    void drawPicture(unsigned int texture, unsigned int mask, bool opaque, const cocos2d::CCPoint corners[4],
                     const cocos2d::ccTex2F texCoords[4], const cocos2d::ccColor4F& color,
                     const cocos2d::ccBlendFunc& blend);
    // The same, its draw already counted.
    void addPicture(unsigned int texture, unsigned int mask, bool opaque, const cocos2d::CCPoint corners[4],
                    const cocos2d::ccTex2F texCoords[4], const cocos2d::ccColor4F& color,
                    const cocos2d::ccBlendFunc& blend);
    void addQuad(const Batch& batch, const cocos2d::CCPoint corners[4], const cocos2d::ccColor4F colors[4],
                 const cocos2d::ccTex2F* texCoords);
    void flush();
    // The size a picture on these corners shows at in pixels of what is drawn into: the lengths of the
    // quad's edges through the current transform, rounded up, at least 2 by 2, at most the picture's own.
    void drawnSize(const YuvPicture& picture, const cocos2d::CCPoint corners[4], int& width,
                   int& height) const;
    // Whether the quad's corners fall on whole pixels with a texel of a width by height picture to a pixel.
    bool onPixelGrid(const cocos2d::CCPoint corners[4], int width, int height) const;
    // Whether a converted picture on the pixel grid, drawn so, may be blitted instead.
    bool mayBlit(const cocos2d::CCPoint corners[4], const cocos2d::ccColor4F& color,
                 const cocos2d::ccBlendFunc& blend) const;
    // Copies the converted picture of `width` by `height` onto the frame at the corners; false when the
    // picture has no framebuffer or GL refuses the blit (then never tried again).
    bool blitPicture(const YuvPicture& picture, const cocos2d::CCPoint corners[4], int width, int height);
    void drawVertices(const Batch& batch, cocos2d::GLenum mode, const Vertex* vertices, size_t count);
    // The point through the current transform, with its colour and texture coordinate.
    Vertex vertexAt(const cocos2d::CCPoint& point, const cocos2d::ccColor4F& color,
                    const cocos2d::ccTex2F& texCoord) const;
    void drawArrays(cocos2d::GLenum mode, const Vertex* vertices, size_t count);
    // The framebuffer frames draw into now: the canvas while it is in use, else the renderer's own.
    unsigned int frameBuffer() const { return m_canvas.inUse() ? m_canvas.framebuffer() : m_framebuffer; }
    // Before a draw into a frame without a stencil buffer while clips are open: drawing moves to the canvas.
    void useCanvasForClips();
    void drawNothing();
    // The stencil the open clips would hold had their masks drawn nothing yet, inside the scissor in force.
    void clearStencilOfOpenClips();
    GlProgram* program(const ProgramKey& key);
    GlProgram* yuvProgram();
    void useProgram(const GlProgram& program);
    ProgramKey keyFor(bool textured, bool masked) const;
    void bindFramebuffer();
    // An open target that could not be made (no pixels, too large): what is drawn into it is dropped,
    // never let through to the frame.
    bool discarding() const { return !m_targets.empty() && !m_targets.back().attachments.complete; }
    // Width and height of what is drawn into now: the open target, else the frame.
    void drawingSize(float& width, float& height) const;
    // A draw into the frame that lies wholly outside the box the frame is limited to.
    bool outsideFrameLimit(const cocos2d::CCPoint* points, unsigned int count) const;
    void scissorTo(const cocos2d::CCRect& box);
    void markClip(int depth, const ClipLevel& level);
    void showInsideClips(int depth);
    // The shader cache's entry for the YUV program names the one of this context.
    void nameYuvProgram(const GlProgram& built);

    unsigned int m_framebuffer;
    bool m_frameHasStencil = true;
    GlClipCanvas m_canvas;
    bool m_canvasFailed = false;
    bool m_keepsPicture;
    uint64_t m_contextId;
    cocos2d::ccColor4F m_clearColor{0, 0, 0, 1};
    std::array<std::unique_ptr<GlProgram>, 16> m_programs;
    std::unique_ptr<GlProgram> m_yuvProgram;
    YuvConversion m_yuvConversion;
    GridPictures m_gridPictures = GridPictures::Blitted;
    // The context blits and the frame's pixels are in the converted pictures' order.
    bool m_canBlit = false;
    bool m_blitChecked = false;
    unsigned long m_picturesBlitted = 0;
    std::string m_error;
    GlTextureStore m_textures;
    Batch m_batch;
    std::vector<Vertex> m_vertices;
    std::vector<Target> m_targets;
    std::vector<ClipLevel> m_clips;
    int m_ignoredClips = 0;  // masks beyond kMaxClipDepth, still to be ended
    // The stencil pass of the innermost clip is being drawn: colour writes are off.
    bool m_markingClip = false;
    float m_clipAlphaThreshold = 1;
    float m_primitiveSize = 1;  // line width or point size of the primitive being drawn
    unsigned int m_framesDrawn = 0;
    unsigned long m_targetsReadBack = 0;
};

}  // namespace engine::gl
