#pragma once

#include "engine/core/CCSprite.h"
#include "engine/core/Renderer.h"
#include "ui/common/vqVideoPlane.h"

#include <cstdint>
#include <memory>

struct vqVideoFrame;

// One decoded video picture (YUV 4:2:0, three 8-bit planes, rows top first) as a sprite, converted to RGB
// while it draws. A sprite never changes its picture: the next frame is a new sprite that takes the old
// one's place, and with it the GL planes the old one had, so frames never pile up in GL memory. A sprite
// whose graphics context was lost draws nothing from then on: the next frame's sprite shows the picture.
class YUVSprite : public cocos2d::CCSprite {
public:
    // The planes are copied: they may go as soon as this returns. Null for sizes that do not add up
    // (rows shorter than the picture, a side below 2 or beyond the engine's limit, a missing plane).
    static YUVSprite* create(int width, int height, const unsigned char* const planes[3], const int lineSizes[3]);
    // Of a player's picture, whose planes it keeps as they are (a player's planes are shared, not copied).
    // Null as above, and for planes shorter than their rows.
    static YUVSprite* create(const vqVideoFrame& frame);

    bool init() override;
    virtual bool initWithPlanes(int width, int height, const unsigned char* const planes[3],
                                const int lineSizes[3]);
    void draw() override;

    // Takes the place of the sprite that showed the previous frame: its parent, anchor, position, scale
    // and order, and what the renderer kept of its planes. The old sprite leaves its parent.
    void TakePlaceOf(YUVSprite* old);

    int GetPictureWidth() const { return m_width; }
    int GetPictureHeight() const { return m_height; }

private:
    // False for an empty sprite, and from the first draw in a context other than the one it drew in.
    bool StillInContext(uint64_t context);
    bool TakePlanes(int width, int height, vqVideoPlane planes[3], const int lineSizes[3]);

    int m_width = 0;
    int m_height = 0;
    int m_lineSizes[3] = {};
    vqVideoPlane m_planes[3];
    // Converted ahead by the player, and where the renderer tells it what to convert to.
    vqVideoPlane m_converted;
    engine::Renderer::YuvPicture::Converted m_convertedAs;
    std::shared_ptr<engine::Renderer::DrawnSize> m_drawnSize;
    // The picture this one replaces in the renderer's keeping.
    unsigned int m_replaces = 0;
    // The context it first drew in; 0 before, or where there is none to lose.
    uint64_t m_context = 0;
};
