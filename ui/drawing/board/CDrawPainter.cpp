/*
 * Routes a touch to one of the board's two panels by the painter's mode, and keeps the pen sprite
 * that the panels stamp with. Surfaces retain their painter, while the painter holds its board by
 * a plain pointer, so the board must outlive its use here.
 */
#include "ui/drawing/board/CDrawPainter.h"

#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "ui/drawing/board/CDrawBoard.h"
#include "ui/drawing/board/CDrawObjectPanel.h"
#include "ui/drawing/board/CDrawPanel.h"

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
        // The sprite comes autoreleased; without this reference the cached pointer would dangle
        // once the pool drains.
        m_pPenSprite->retain();
        if (cocos2d::CCTexture2D* texture = m_pPenSprite->getTexture())
            texture->setAntiAliasTexParameters();
    }
    return m_pPenSprite;
}

namespace {

// The target is looked up afresh for each touch, so the mode has to stay the same from began to
// ended. Idle goes to the object panel too.
CDrawInterface* Target(CDrawPainter& painter) {
    if (!painter.m_pBoard)
        return nullptr;
    if (painter.m_nMode == CDrawPainter::kEraser || painter.m_nMode == CDrawPainter::kPen)
        return painter.m_pBoard->GetDrawPanel();
    return painter.m_pBoard->GetObjectPanel();
}

}  // namespace

bool CDrawPainter::TouchBegan(float x, float y) {
    CDrawInterface* target = Target(*this);
    return target && target->TouchBegan(x, y);
}

void CDrawPainter::TouchMoved(float x, float y) {
    if (CDrawInterface* target = Target(*this))
        target->TouchMoved(x, y);
}

void CDrawPainter::TouchEnded(float x, float y) {
    if (CDrawInterface* target = Target(*this))
        target->TouchEnded(x, y);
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
