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
        const float midX = rect.origin.x + rect.size.width / 2;
        const float midY = rect.origin.y + rect.size.height / 2;
        m_pPicture->setPosition(
            cocos2d::CCPoint((1 - m_pPicture->getScaleX()) * midX, (1 - m_pPicture->getScaleY()) * midY));
    }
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
    const float width = m_rect.size.width / m_pPicture->getScaleX();
    const float height = m_rect.size.height / m_pPicture->getScaleY();
    return cocos2d::CCRect(at.x - width / 2, at.y - height / 2, width, height);
}

void CRectClip::SetPicture(cocos2d::CCSprite* picture) {
    float scaleX = 1;
    float scaleY = 1;
    if (m_pPicture) {
        scaleX = m_pPicture->getScaleX();
        scaleY = m_pPicture->getScaleY();
        m_pPicture->removeFromParent();
    }
    m_pPicture = picture;
    if (!picture)
        return;
    picture->setScaleX(scaleX);
    picture->setScaleY(scaleY);
    setContentSize(picture->getContentSize());
    picture->setAnchorPoint(cocos2d::CCPoint(0, 0));
    addChild(picture);
    SetRect(m_rect);
}
