#pragma once

#include "ui/widgets/views/CEventScrollView.h"

#include <string>

namespace cocos2d {
class CCSprite;
}

// A part of a picture chosen under a fixed frame: the bottom-left corner and the size of the frame in the
// picture's own pixels (origin at the picture's bottom-left corner, y upward).
struct vqNewsClipRect {
    float x = 0, y = 0, w = 0, h = 0;
    // A size of 0, below 0 or not finite cannot be restored.
    bool IsUsable() const;
};

// The view in which the manager moves and zooms a start picture under the frame of one screen ratio: the
// picture lies in a container four times its size, so it can be moved well past the frame, and zooms
// between 0.2 and 5. Registered for the mouse wheel and the page keys while it shows a picture.
// UI thread only.
class vqNewsClipImageView : public CEventScrollView {
public:
    static constexpr float kMinZoom = 0.2f;
    static constexpr float kMaxZoom = 5.0f;
    static constexpr int kWheelPriority = 3;

    static vqNewsClipImageView* create(const cocos2d::CCSize& viewSize);
    ~vqNewsClipImageView() override;

    // Shows the picture file covering the frame size, its centre in the view's centre; false when it
    // cannot be loaded (the view stays empty).
    bool ShowPicture(const std::string& path, const cocos2d::CCSize& frameSize);
    // Zooms and moves the picture so that the rectangle fills the frame (world box).
    void Restore(const vqNewsClipRect& rect, const cocos2d::CCRect& frame);
    // The part of the picture under the frame (world box).
    vqNewsClipRect Read(const cocos2d::CCRect& frame);
    cocos2d::CCSprite* GetPicture() const { return m_pPicture; }
    // Lets go of the wheel and the page keys.
    void Unregister();

private:
    vqNewsClipImageView() = default;
    bool InitView(const cocos2d::CCSize& viewSize);

    cocos2d::CCSprite* m_pPicture = nullptr;  // in the container
    float m_fCover = 1;                       // the picture's own scale
    bool m_bRegistered = false;
};
