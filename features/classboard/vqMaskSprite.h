#pragma once

#include "features/classboard/vqNormalSprite.h"

#include <cstdint>
#include <vector>

// A slide picture that shows through a small alpha mask, stretched over the whole picture. It takes
// the place of a plain slide sprite; subclasses uncover the mask step by step.
class vqMaskSprite : public vqNormalSprite {
public:
    static constexpr int kMaskWidth = 96;
    static constexpr int kMaskHeight = 54;
    static constexpr uint32_t kOpaque = 0xFFFFFFFFu;

    // Takes the node's picture, size and place in its parent, which it leaves; false when the node has
    // no picture or no parent.
    bool InitFromNode(cocos2d::CCSprite* node);
    // The mask's alpha at a position (0 transparent, 255 opaque).
    int MaskAlpha(int column, int row) const { return static_cast<int>(m_mask[index(column, row)] >> 24); }

    // Advances the reveal by the frame time; true when the mask changed. Once the duration is reached
    // the mask is dropped and the whole picture shows.
    virtual bool Step() = 0;
    // Uploads the mask when the step changed it, then draws.
    void visit() override;

protected:
    vqMaskSprite(float duration, int mode) : m_fDuration(duration), m_nMode(mode) {}
    // The new sprite in the node's place, autoreleased; null (the sprite deleted) when it cannot.
    template <class Sprite>
    static Sprite* TakeOver(Sprite* sprite, cocos2d::CCSprite* node) {
        if (!sprite->InitFromNode(node)) {
            delete sprite;
            return nullptr;
        }
        sprite->autorelease();
        return sprite;
    }
    // Adds the frame time; false (and the mask dropped) once the duration is reached.
    bool AddFrameTime();

    static uint32_t White(int alpha) { return (static_cast<uint32_t>(alpha) << 24) | 0xFFFFFFu; }
    static size_t index(int column, int row) { return static_cast<size_t>(row) * kMaskWidth + column; }

    void BuildMask();
    // All transparent.
    void AllocMask();
    // Gives the blend texture the mask's current pixels.
    void UploadMask();
    // The whole picture shows from now on.
    void DropMask() { setBlendTexture(nullptr); }

    float m_fDuration;
    int m_nMode;
    float m_fElapsed = 0;
    int m_nProgress = 0;
    std::vector<uint32_t> m_mask;
};
