/*
 * Drives one erasing gesture across several stroke panels by sending them touch events while their
 * painters are in eraser mode. Begin and Move join panels as the eraser reaches them, Move feeds
 * the joined ones, and End reports which of them changed. m_hits holds the joined panels, with a
 * reference on each, until Finish puts their painters back to the pen. Begin and the destructor
 * also go through Finish, so a gesture that was cut short does not leave a panel erasing.
 */
#include "features/teachtool/board/view/CTTBoardEraser.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScrollView.h"
#include "ui/drawing/board/CDrawLine.h"
#include "ui/drawing/board/CDrawPanel.h"

namespace {

constexpr const char* kCursorImage = "ui/teachtool/new/erase/brush.png";
constexpr int kCursorZ = 200;

CDrawLine* LastStroke(CDrawPanel* panel) {
    // Null for a panel without strokes, which still works as a value to compare with later.
    return static_cast<CDrawLine*>(panel->Strokes()->lastObject());
}

}  // namespace

CTTBoardEraser::~CTTBoardEraser() {
    Finish(nullptr);
}

void CTTBoardEraser::Begin(const cocos2d::CCPoint& point, const cocos2d::CCSize& size,
                           cocos2d::CCNode* cursorParent, const std::vector<CDrawPanel*>& panels,
                           cocos2d::extension::CCScrollView* board) {
    Finish(nullptr);
    m_bActive = true;
    m_last = point;
    m_size = size;
    if (size.width >= CDrawLine::kStrokeEraserWidth) {
        // The width of a stroke eraser is a marker and not a size, so its reach is a fixed 2
        // units. A 60 by 40 area eraser reaches 30 by 20 around the point.
        m_half = cocos2d::CCSize(2, 2);
    } else {
        m_half = cocos2d::CCSize(size.width / 2, size.height / 2);
        m_pCursor = cursorParent ? cocos2d::CCSprite::create(kCursorImage) : nullptr;
        if (m_pCursor) {
            m_pCursor->retain();
            const cocos2d::CCSize image = m_pCursor->getContentSize();
            if (image.width > 0 && image.height > 0) {
                m_pCursor->setScaleX(size.width / image.width);
                m_pCursor->setScaleY(size.height / image.height);
            }
            cursorParent->addChild(m_pCursor, kCursorZ);
            // Comes after addChild, because the position is converted through the cursor's parent.
            PlaceCursor(point);
        }
    }
    for (CDrawPanel* panel : panels) {
        if (panel->IsVisibleInScrollView(0, board) && Reaches(panel, point))
            Join(panel, point);
    }
}

void CTTBoardEraser::Move(const cocos2d::CCPoint& point, const std::vector<CDrawPanel*>& panels,
                          cocos2d::extension::CCScrollView* board) {
    if (!m_bActive)
        return;
    // Kept for Finish, which has no point of its own and ends the strokes here.
    m_last = point;
    PlaceCursor(point);
    for (CDrawPanel* panel : panels) {
        if (!panel->IsVisibleInScrollView(0, board))
            continue;
        // A joined panel keeps getting moves outside its box; one that joins now gets a
        // touch-began at this point instead.
        if (Find(panel)) {
            const cocos2d::CCPoint at = DrawingPoint(panel, point);
            panel->TouchMoved(at.x, at.y);
        } else if (Reaches(panel, point)) {
            Join(panel, point);
        }
    }
}

cocos2d::CCArray* CTTBoardEraser::End() {
    cocos2d::CCArray* changed = cocos2d::CCArray::create();
    Finish(changed);
    return changed;
}

void CTTBoardEraser::Finish(cocos2d::CCArray* changed) {
    for (Hit& hit : m_hits) {
        const cocos2d::CCPoint at = DrawingPoint(hit.panel, m_last);
        // The stroke is closed while the painter still erases, and then the mode changes.
        hit.panel->TouchEnded(at.x, at.y);
        hit.panel->GetPainter()->m_nMode = CDrawPainter::kPen;
        // A last stroke other than the one noted in Join marks the panel as changed. The array
        // takes its own reference, so the release below is harmless to it.
        if (changed && LastStroke(hit.panel) != hit.lastBefore)
            changed->addObject(hit.panel);
        hit.panel->release();
    }
    m_hits.clear();
    RemoveCursor();
    m_bActive = false;
}

// Within the panel's box grown by half the eraser.
bool CTTBoardEraser::Reaches(CDrawPanel* panel, const cocos2d::CCPoint& point) const {
    const cocos2d::CCPoint local = panel->convertToNodeSpace(point);
    const cocos2d::CCSize box = panel->getContentSize();
    // With a half size of 30 by 20, a 200 by 100 panel is reached for x from -30 to 230 and y from
    // -20 to 120.
    return local.x >= -m_half.width && local.y >= -m_half.height && local.x <= box.width + m_half.width &&
           local.y <= box.height + m_half.height;
}

// A panel read from a record draws its strokes shifted by its drawing origin.
cocos2d::CCPoint CTTBoardEraser::DrawingPoint(CDrawPanel* panel, const cocos2d::CCPoint& point) const {
    return panel->convertToNodeSpace(point) + panel->MinCorner();
}

CTTBoardEraser::Hit* CTTBoardEraser::Find(CDrawPanel* panel) {
    for (Hit& hit : m_hits) {
        if (hit.panel == panel)
            return &hit;
    }
    return nullptr;
}

void CTTBoardEraser::Join(CDrawPanel* panel, const cocos2d::CCPoint& point) {
    CDrawPainter* painter = panel->GetPainter();
    // Panels without a painter do not join, which lets Finish use the painter unchecked.
    if (!painter)
        return;
    painter->m_nMode = CDrawPainter::kEraser;
    painter->m_eraserSize = m_size;
    panel->retain();
    // Noted before TouchBegan, which may already add a stroke.
    m_hits.push_back(Hit{panel, LastStroke(panel)});
    const cocos2d::CCPoint at = DrawingPoint(panel, point);
    panel->TouchBegan(at.x, at.y);
}

void CTTBoardEraser::PlaceCursor(const cocos2d::CCPoint& point) {
    if (m_pCursor && m_pCursor->getParent())
        m_pCursor->setPosition(m_pCursor->getParent()->convertToNodeSpace(point));
}

void CTTBoardEraser::RemoveCursor() {
    if (!m_pCursor)
        return;
    m_pCursor->removeFromParent();
    m_pCursor->release();
    m_pCursor = nullptr;
}
