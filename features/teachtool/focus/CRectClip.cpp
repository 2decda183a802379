/*
 * Keeps a picture clipped to a movable rectangle and zooms it around that rectangle's centre. The
 * picture's scale is fit times zoom; whatever changes either of them, or the picture, ends in
 * SetRect, which works out the picture's position and redraws the stencil. GetPictureRect goes the
 * other way, from the rectangle to picture coordinates.
 */
#include "features/teachtool/focus/CRectClip.h"

#include "engine/core/CCDrawNode.h"
#include "engine/core/CCSprite.h"

CRectClip* CRectClip::create() {
    auto* clip = new CRectClip();
    if (!clip->init()) {
        delete clip;
        return nullptr;
    }
    clip->autorelease();
    return clip;
}

void CRectClip::SetRect(const cocos2d::CCRect& rect) {
    m_rect = rect;
    if (m_pPicture) {
        // With a centre at 400, fit 0.5 and zoom 2 the scale is 1 and the picture goes to 400 - 1
        // * 400 / 0.5 = -400. Its point 800, which lay under the centre at the fit scale, is then
        // at -400 + 800 = 400 again. At zoom 1 the position is 0. This relies on the (0, 0) anchor
        // that SetPicture sets.
        const float midX = rect.origin.x + rect.size.width / 2;
        const float midY = rect.origin.y + rect.size.height / 2;
        // The picture's point under the centre at the fit scale stays under it at any zoom.
        m_pPicture->setPosition(cocos2d::CCPoint(midX - m_pPicture->getScaleX() * midX / m_fFitX,
                                                 midY - m_pPicture->getScaleY() * midY / m_fFitY));
    }
    // One stencil node serves for good; it is cleared and redrawn, or the old rectangles would
    // stay visible too.
    if (!m_pStencilNode) {
        m_pStencilNode = cocos2d::CCDrawNode::create();
        setStencil(m_pStencilNode);
    }
    m_pStencilNode->clear();
    cocos2d::CCPoint corners[4] = {
        rect.origin,
        cocos2d::CCPoint(rect.origin.x + rect.size.width, rect.origin.y),
        cocos2d::CCPoint(rect.origin.x + rect.size.width, rect.origin.y + rect.size.height),
        cocos2d::CCPoint(rect.origin.x, rect.origin.y + rect.size.height),
    };
    const cocos2d::ccColor4F white{1, 1, 1, 1};
    m_pStencilNode->drawPolygon(corners, 4, white, 1, white);
}

cocos2d::CCRect CRectClip::GetPictureRect() {
    if (!m_pPicture)
        return cocos2d::CCRect();
    const cocos2d::CCPoint middle(m_rect.origin.x + m_rect.size.width / 2,
                                  m_rect.origin.y + m_rect.size.height / 2);
    const cocos2d::CCPoint at = m_pPicture->convertToNodeSpace(convertToWorldSpace(middle));
    // Divided by the full scale, zoom included: at fit 0.5 a rectangle 200 wide shows 400 picture
    // units at zoom 1 and 200 at zoom 2.
    const float width = m_rect.size.width / m_pPicture->getScaleX();
    const float height = m_rect.size.height / m_pPicture->getScaleY();
    return cocos2d::CCRect(at.x - width / 2, at.y - height / 2, width, height);
}

void CRectClip::SetFitScale(float x, float y) {
    // SetRect divides by the fit scale, so zero and negative values become 1.
    m_fFitX = x > 0 ? x : 1;
    m_fFitY = y > 0 ? y : 1;
    SetZoom(m_fZoom);
}

void CRectClip::SetZoom(float zoom) {
    m_fZoom = zoom;
    if (m_pPicture) {
        m_pPicture->setScaleX(m_fFitX * zoom);
        m_pPicture->setScaleY(m_fFitY * zoom);
    }
    // After the scale is set, because SetRect derives the position from it.
    SetRect(m_rect);
}

void CRectClip::SetPicture(cocos2d::CCSprite* picture) {
    if (m_pPicture)
        m_pPicture->removeFromParent();
    m_pPicture = picture;
    if (!picture)
        return;
    // The current zoom is applied to the new picture, so swapping pictures while zoomed changes
    // neither the zoom nor the part shown.
    picture->setScaleX(m_fFitX * m_fZoom);
    picture->setScaleY(m_fFitY * m_fZoom);
    setContentSize(picture->getContentSize());
    picture->setAnchorPoint(cocos2d::CCPoint(0, 0));
    addChild(picture);
    SetRect(m_rect);
}
