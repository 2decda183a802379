#pragma once

#include "engine/core/Renderer.h"
#include "engine/core/TextureReleases.h"
#include "engine/gl/GlFramebuffer.h"

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace cocos2d {
class CCTexture2D;
}

namespace engine::gl {

// The GL copies of engine textures. A texture's pixels live on the CPU; its GL copy is made when it is
// first drawn and made again when its pixels or its sampling change. Copies are found by the
// texture's object id, which is never reused. A copy goes at the end of the first frame after its
// texture was destroyed (however long ago that frame was drawn: the client draws only when its picture
// changes), and a copy of a live texture once unused for kKeepFrames frames. Use with the context current.
class GlTextureStore {
public:
    static constexpr unsigned int kKeepFrames = 600;

    GlTextureStore() = default;
    ~GlTextureStore();
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;

    // The GL texture showing `texture` now; 0 for a texture without pixels.
    unsigned int nameFor(const cocos2d::CCTexture2D& texture);
    // The Y, U and V textures (one channel each, rows as long as the line sizes) of a video picture,
    // kept by its id; zeros for a picture whose sizes do not add up. The planes of the picture it replaces
    // become its own, refilled in place when the sizes match.
    std::array<unsigned int, 3> planesFor(const Renderer::YuvPicture& picture);
    // One texture of the picture as its own converter gives it at `width` by `height` (the size it is
    // drawn at, at most its own), in the converted order, rows bottom first (GL's order, so a framebuffer
    // holding it copies it upright): converted when the picture is new to the store or that size changes
    // only, from the picture's pixels converted ahead where they are of that size and order; 0 for sizes
    // that do not add up, no converter or a failed conversion of a new picture (a kept picture whose
    // conversion to a new size fails keeps its texture). Kept and reused as the planes are.
    unsigned int rgbaFor(const Renderer::YuvPicture& picture, int width, int height);
    // The byte order converted pictures are uploaded in (RGBA unless set; BGRA needs the context's
    // BGRA texture format). Set before the first picture.
    void setConvertedOrder(Renderer::PixelOrder order) { m_order = order; }
    Renderer::PixelOrder convertedOrder() const { return m_order; }
    // A framebuffer holding the texture rgbaFor last gave for the picture, made on first asking and
    // kept with it; 0 when it has none or GL cannot make one.
    unsigned int framebufferFor(const Renderer::YuvPicture& picture);
    // Whether every pixel of the copy nameFor last gave for `texture` is opaque.
    bool isOpaque(const cocos2d::CCTexture2D& texture) const;
    // True when nameFor would (re)upload: draws queued with the old copy must go out first.
    bool needsUpload(const cocos2d::CCTexture2D& texture) const;

    // Render targets kept on the GL side: their copy is the texture the target drew into, rows bottom
    // first (texture coordinates flip), and it holds the texture's newest pixels.
    // The current copy of `texture` when it is such a target, else 0: drawing into it again needs no upload.
    unsigned int targetFor(const cocos2d::CCTexture2D& texture) const;
    // `name` (rows bottom first) is from now on the copy of `texture`, whose version has just changed,
    // and `framebuffer` (holding `name`) is kept with it for the next drawing into it.
    void adoptTarget(const cocos2d::CCTexture2D& texture, unsigned int name, const FramebufferAttachments& framebuffer);
    // The framebuffer kept with the current copy of `texture` when it is such a target; none else. Making
    // and deleting one at every drawing into a target costs software GL a wait for all it has queued, so
    // the targets drawn into last (a pen's canvas) keep theirs; the others give their stencil back.
    FramebufferAttachments targetFramebuffer(const cocos2d::CCTexture2D& texture) const;
    static constexpr size_t kKeptFramebuffers = 4;
    bool isBottomFirst(const cocos2d::CCTexture2D& texture) const;
    // Drops the copy of `texture` (its pixels read back first when it holds the newest).
    void forget(const cocos2d::CCTexture2D& texture);
    // The textures whose newest pixels only their copy holds.
    std::vector<const cocos2d::CCTexture2D*> keptTargets() const;
    // Drops the copies of the textures destroyed since the last call.
    void dropReleased();
    // Called once per frame: drops the copies of destroyed textures and those not drawn for kKeepFrames
    // frames.
    void endFrame();
    size_t size() const { return m_entries.size() + m_pictures.size(); }
    // Sets of plane textures (or RGBA ones) made so far (refills of a replaced picture's not counted).
    unsigned long planeSetsMade() const { return m_planeSetsMade; }

private:
    struct Entry {
        // With the id, tells two live textures apart should the id counter ever wrap around.
        const cocos2d::CCTexture2D* texture = nullptr;
        unsigned int name = 0;
        unsigned int version = 0;
        bool aliased = false;
        bool opaque = false;
        bool bottomFirst = false;
        unsigned int lastUsed = 0;
        // Of a target's copy: holding `name`, and when it was last handed back.
        FramebufferAttachments framebuffer;
        unsigned long framebufferUse = 0;
    };
    void deleteNames(Entry& entry);
    void dropFramebuffer(Entry& entry);
    // Makes room for one more kept framebuffer: the one handed back longest ago goes.
    void keepFewerFramebuffers();
    const Entry* currentEntry(const cocos2d::CCTexture2D& texture) const;

    struct Picture {
        // The Y, U and V textures, or the RGBA one alone in names[0].
        std::array<unsigned int, 3> names{};
        // Holding the RGBA texture, once asked for.
        unsigned int framebuffer = 0;
        bool rgba = false;
        // The picture's width and height, or the RGBA texture's.
        int width = 0;
        int lineSizes[3] = {};
        int height = 0;
        unsigned int lastUsed = 0;
    };

    // The kept entry of the picture, made (from the one it replaces, when there is one) and filled by
    // `fill` when the picture is new; null when `fill` fails.
    template <typename Fill>
    Picture* pictureFor(const Renderer::YuvPicture& picture, Fill fill);
    void fill(Picture& entry, const Renderer::YuvPicture& picture);
    static void deleteNames(Picture& entry);
    bool fillRgba(Picture& entry, const Renderer::YuvPicture& picture, int width, int height);

    std::unordered_map<unsigned int, Entry> m_entries;
    std::shared_ptr<cocos2d::TextureReleases::Inbox> m_released = cocos2d::TextureReleases::subscribe();
    std::unordered_map<unsigned int, Picture> m_pictures;
    unsigned int m_frame = 0;
    unsigned long m_planeSetsMade = 0;
    size_t m_framebuffersKept = 0;
    unsigned long m_framebufferUses = 0;
    // Where pictures are converted before their upload, kept for the next.
    std::vector<unsigned char> m_rgba;
    Renderer::PixelOrder m_order = Renderer::PixelOrder::Rgba;
};

}  // namespace engine::gl
