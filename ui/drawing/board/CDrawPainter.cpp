#include "ui/drawing/board/CDrawPainter.h"

#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"

CDrawPainter* CDrawPainter::create() {
    auto* painter = new CDrawPainter();
    painter->autorelease();
    return painter;
}

CDrawPainter::~CDrawPainter() {
    CC_SAFE_RELEASE(m_pPenSprite);
}

cocos2d::CCSprite* CDrawPainter::PenSprite() {
    if (!m_pPenSprite) {
        m_pPenSprite = cocos2d::CCSprite::create(kPenImage);
        if (!m_pPenSprite)
            return nullptr;
        m_pPenSprite->retain();
        if (cocos2d::CCTexture2D* texture = m_pPenSprite->getTexture())
            texture->setAntiAliasTexParameters();
    }
    return m_pPenSprite;
}

CDrawInterface::~CDrawInterface() {
    CC_SAFE_RELEASE(m_pPainter);
}

void CDrawInterface::SetPainter(CDrawPainter* painter) {
    if (painter == m_pPainter)
        return;
    CC_SAFE_RETAIN(painter);
    CC_SAFE_RELEASE(m_pPainter);
    m_pPainter = painter;
}
