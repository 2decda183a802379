/*
 * Shows a picture under a fixed frame and converts between the view's zoom and offset and a
 * rectangle in the picture's own pixels. ShowPicture must succeed first; Restore then turns a
 * stored rectangle into zoom and offset, and Read does the reverse. The picture's size on screen
 * is its own scale, m_fCover, times the scroll view's zoom, and both conversions rest on that
 * product.
 */
#include "features/news_channels/vqNewsClipImageView.h"

#include "engine/core/CCSprite.h"
#include "runtime/CPlatformInterface.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr float kContainerShare = 4;

bool Positive(float value) {
    return std::isfinite(value) && value > 0;
}

}  // namespace

// x and y may be negative, as the frame can reach past the picture's left or bottom edge.
bool vqNewsClipRect::IsUsable() const {
    return Positive(w) && Positive(h) && std::isfinite(x) && std::isfinite(y);
}

vqNewsClipImageView* vqNewsClipImageView::create(const CCSize& viewSize) {
    auto* view = new vqNewsClipImageView();
    if (!view->InitView(viewSize)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

vqNewsClipImageView::~vqNewsClipImageView() {
    Unregister();
}

bool vqNewsClipImageView::InitView(const CCSize& viewSize) {
    if (!CEventScrollView::init())
        return false;
    setViewSize(viewSize);
    setMinScale(kMinZoom);
    setMaxScale(kMaxZoom);
    setTouchEnabled(true);
    // The frame lies above the view and must not keep the picture from being moved.
    SetHitTestFirst(false);
    return true;
}

bool vqNewsClipImageView::ShowPicture(const std::string& path, const CCSize& frameSize) {
    CCSprite* picture = path.empty() ? nullptr : CCSprite::create(path.c_str());
    const CCSize size = picture ? picture->getContentSize() : CCSizeZero;
    if (!picture || size.width <= 0 || size.height <= 0)
        return false;
    // The larger ratio makes the picture cover the frame both ways. A 1000 x 500 picture under a
    // 500 x 500 frame has ratios 0.5 and 1, so it keeps scale 1, and the container's side becomes
    // 4 * 1000 = 4000.
    m_fCover = std::max(frameSize.width / size.width, frameSize.height / size.height);
    const float side = kContainerShare * std::max(size.width * m_fCover, size.height * m_fCover);
    setContentSize(CCSize(side, side));
    const CCSize view = getViewSize();
    // Centres the container: with side 4000 and a view 600 wide, x is -1700, which brings the
    // container's middle at 2000 to 300, the middle of the view.
    setContentOffset(ccp(-(side - view.width) / 2, -(side - view.height) / 2), false);
    picture->setScale(m_fCover);
    picture->setAnchorPoint(ccp(0.5f, 0.5f));
    picture->setPosition(ccp(side / 2, side / 2));
    getContainer()->addChild(picture);
    m_pPicture = picture;
    if (!m_bRegistered) {
        GetPlatformInterface().RegisterWheelScrollView(this, kWheelPriority);
        m_bRegistered = true;
    }
    return true;
}

void vqNewsClipImageView::Restore(const vqNewsClipRect& rect, const CCRect& frame) {
    if (!m_pPicture || !rect.IsUsable())
        return;
    // The zoom is set before any point is measured, since it moves them. A frame 300 wide over a
    // rectangle of 600 with cover 0.25 gives 300 / 600 / 0.25 = 2. The height is not used, so the
    // rectangle must have the frame's ratio to fill it exactly.
    setZoomScale(frame.size.width / rect.w / m_fCover);
    // The picture point (x, y) comes to the frame's bottom-left corner.
    const CCPoint point = convertToNodeSpace(m_pPicture->convertToWorldSpace(ccp(rect.x, rect.y)));
    const CCPoint corner = convertToNodeSpace(frame.origin);
    setContentOffset(getContentOffset() + (corner - point), false);
}

// Undoes Restore: frame width 300 at zoom 2 and cover 0.25 gives 300 / 0.5 = 600 pixels. Without a
// picture the rectangle stays all 0, which IsUsable refuses.
vqNewsClipRect vqNewsClipImageView::Read(const CCRect& frame) {
    vqNewsClipRect rect;
    if (!m_pPicture)
        return rect;
    const float scale = getZoomScale() * m_fCover;
    const CCPoint corner = m_pPicture->convertToNodeSpace(frame.origin);
    rect.x = corner.x;
    rect.y = corner.y;
    rect.w = frame.size.width / scale;
    rect.h = frame.size.height / scale;
    return rect;
}

// The flag lets this be called early and again by the destructor without unregistering twice.
void vqNewsClipImageView::Unregister() {
    if (!m_bRegistered)
        return;
    GetPlatformInterface().UnregisterWheelScrollView(this);
    m_bRegistered = false;
}
