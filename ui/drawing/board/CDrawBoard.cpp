/*
 * Builds a board in two steps: create() gives a fully transparent layer without panels, and
 * InitWithSize() makes, sizes and stacks them. Painters go to both panels.
 */
#include "ui/drawing/board/CDrawBoard.h"

#include "ui/drawing/board/CDrawObjectPanel.h"
#include "ui/drawing/board/CDrawPanel.h"

CDrawBoard* CDrawBoard::create() {
    auto* board = new CDrawBoard();
    if (!board->init()) {
        delete board;
        return nullptr;
    }
    board->autorelease();
    return board;
}

bool CDrawBoard::init() {
    return initWithColor(cocos2d::ccc4(0, 0, 0, 0));
}

bool CDrawBoard::InitWithSize(const cocos2d::CCSize& size) {
    m_pDrawPanel = CDrawPanel::create();
    m_pObjectPanel = CDrawObjectPanel::create();
    if (!m_pDrawPanel || !m_pObjectPanel || !m_pDrawPanel->SetSize(size) || !m_pObjectPanel->SetSize(size))
        return false;
    // Strokes lie above the objects.
    for (cocos2d::CCLayer* panel : {static_cast<cocos2d::CCLayer*>(m_pObjectPanel), static_cast<cocos2d::CCLayer*>(m_pDrawPanel)}) {
        panel->ignoreAnchorPointForPosition(false);
        panel->setAnchorPoint(cocos2d::CCPoint(0, 0));
        panel->setPosition(cocos2d::CCPoint(0, 0));
        // Children of equal z-order draw in the order added, so the object panel must come first.
        // Adding also retains the panels; the members are plain pointers.
        addChild(panel);
    }
    return true;
}

// Called before InitWithSize(), this reaches no panel, and the painter is not remembered.
void CDrawBoard::SetPainter(CDrawPainter* painter) {
    if (m_pDrawPanel)
        m_pDrawPanel->SetPainter(painter);
    if (m_pObjectPanel)
        m_pObjectPanel->SetPainter(painter);
}
