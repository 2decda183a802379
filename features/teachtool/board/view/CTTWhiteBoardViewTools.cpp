// The board's drawing tools: the overlay the pen and the eraser draw through, the strokes it hands over,
// eraser gestures over the board's own strokes and two fingers on the overlay.
#include "features/teachtool/board/view/CTTWhiteBoardView.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/board/view/CTTBoardEraser.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "ui/drawing/board/CDrawBoard.h"
#include "ui/drawing/board/CDrawLine.h"
#include "ui/drawing/board/CDrawPainter.h"
#include "ui/drawing/board/CDrawPanel.h"
#include "ui/drawing/board/CDrawView.h"

#include <cmath>

namespace {

enum Item { kPenItem = 2001, kEraserItem = 2002, kUndoItem = 7005, kRedoItem = 7006 };
enum Action { kStrokeAction = 111 };
// The overlay takes touches before the board's own objects and menus.
constexpr int kOverlayTouchPriority = -2;

}  // namespace

// Hands touches back to the board. The overlay only leaves the view; the reference taken in
// InstallOverlay keeps it for the next drawing tool.
bool CTTWhiteBoardView::UseMouseTool() {
    m_tool = kMouseTool;
    if (m_pEraser)
        m_pEraser->End();
    EndOverlayPinch();
    if (m_pOverlay)
        m_pOverlay->removeFromParent();
    // The event is fired in every case. A handler that returns true takes charge of the touches
    // itself; otherwise the board switches its own back on.
    if (!Fire(kMouseToolChosen, this, nullptr) && !isTouchEnabled())
        setTouchEnabled(true);
    return true;
}

bool CTTWhiteBoardView::UsePenTool() {
    return UseDrawingTool(kPenTool);
}

bool CTTWhiteBoardView::UseEraserTool() {
    return UseDrawingTool(kEraserTool);
}

bool CTTWhiteBoardView::UseDrawingTool(Tool tool) {
    // The tool is stored first, because ApplyPenSettings, reached through InstallOverlay, reads it
    // to choose between pen and eraser mode.
    m_tool = tool;
    InstallOverlay();
    return true;
}

// Makes the overlay on first use and afterwards resets the same one, both when a tool is chosen
// and after a finished stroke.
bool CTTWhiteBoardView::InstallOverlay() {
    if (!m_pOverlay) {
        CDrawView* made = CDrawView::create();
        if (!made)
            return false;
        made->SetViewSize(getViewSize());
        if (!made->InitWithStream(nullptr, getViewSize()))
            return false;
        // The member is set only after initialisation succeeds, so a failure leaves it null and
        // the next call tries again. The retain lets the overlay outlive its removal in
        // UseMouseTool.
        made->retain();
        m_pOverlay = made;
    }
    m_pOverlay->Reset();
    m_pOverlay->EnableDrawing();
    m_pOverlay->ignoreAnchorPointForPosition(false);
    m_pOverlay->setAnchorPoint(cocos2d::CCPoint(0, 0));
    m_pOverlay->setPosition(cocos2d::CCPoint(0, 0));
    m_pOverlay->SetHandler(this, event_selector(CTTWhiteBoardView::OnOverlayEvent), nullptr);
    m_pOverlay->setTouchPriority(kOverlayTouchPriority);
    m_pOverlay->setTouchEnabled(true);
    ApplyPenSettings();
    // On the view itself, not in the scrolling container.
    if (!m_pOverlay->getParent())
        CCLayer::addChild(m_pOverlay, kOverlayZ, m_pOverlay->getTag());
    // While the overlay is up it alone takes the touches, and the board's own scrolling and
    // objects rest until UseMouseTool. Listeners hear of the tool once everything is in place.
    setTouchEnabled(false);
    Fire(kDrawingToolChosen, this, nullptr);
    return true;
}

// Passes the current tool and pen to the overlay. A pen set through SetOwnPen wins over the menu's
// settings; with neither, only the mode is written. Each of these paths ends with Replay.
void CTTWhiteBoardView::ApplyPenSettings() {
    if (!m_pOverlay)
        return;
    m_pOverlay->WriteMode(m_tool == kEraserTool ? CDrawPainter::kEraser : CDrawPainter::kPen);
    if (m_ownPen) {
        m_pOverlay->WriteColour(m_ownPen->colour);
        m_pOverlay->WriteWidth(m_ownPen->width);
        m_pOverlay->WriteSize(m_ownPen->rubberSize);
        m_pOverlay->WriteOpacity(m_ownPen->opacity);
        m_pOverlay->Replay();
        return;
    }
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    if (!menu) {
        m_pOverlay->Replay();
        return;
    }
    const CTTDrawInfo& info = menu->GetDrawInfo();
    const CTTDrawInfo::Colour colour = info.GetPenColour(info.m_nColour);
    m_pOverlay->WriteColour(cocos2d::ccColor3B{colour.r, colour.g, colour.b});
    m_pOverlay->WriteWidth(info.GetPenWidth());
    m_pOverlay->WriteSize(CTeachToolMenu::EraserSize(info.m_nErase));
    m_pOverlay->Replay();
}

void CTTWhiteBoardView::SetOwnPen(const cocos2d::ccColor3B& colour, float width, float rubberSize,
                                  int opacity) {
    // Kept even when there is no overlay yet: InstallOverlay applies it later. From then on the
    // menu's colour and widths no longer affect this board.
    m_ownPen = OwnPen{colour, width, rubberSize, opacity};
    ApplyPenSettings();
}

void CTTWhiteBoardView::ListenToMenu(bool listen) {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    if (!menu)
        return;
    // Another board may have become the menu's target in the meantime, for example when it enters
    // before this one leaves, so the handler is cleared only if it is still this board's.
    if (listen)
        menu->SetHandler(this, event_selector(CTTWhiteBoardView::OnCommand), nullptr);
    else if (menu->GetTarget() == this)
        menu->ClearHandler();
}

void CTTWhiteBoardView::onExit() {
    // A textbook page's board hears the menu while it shows; the whiteboard scene sees to its own boards.
    if (pageMode)
        ListenToMenu(false);
    CCScrollView::onExit();
}

void CTTWhiteBoardView::onEnter() {
    // The base class comes first: it marks the node as running, and RefreshHistoryItems does
    // nothing on a board that is not running.
    CCScrollView::onEnter();
    if (pageMode)
        ListenToMenu(true);
    RefreshHistoryItems();
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    const auto selected = [menu](int id) {
        CTTMenuItem* item = menu ? menu->FindItem(id) : nullptr;
        return item && item->m_nState == CTTMenuItem::kSelected;
    };
    // The item selected in the menu decides. Otherwise a drawing tool this board used before is
    // installed again, and with the mouse tool nothing needs doing.
    if (selected(kPenItem))
        UsePenTool();
    else if (selected(kEraserItem))
        UseEraserTool();
    else if (m_tool != kMouseTool)
        UseDrawingTool(m_tool);
}

void CTTWhiteBoardView::RefreshHistoryItems() {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    // Several boards share the one menu, so a board that is not running must not overwrite the
    // undo and redo state of the one on show.
    if (!menu || !isRunning())
        return;
    menu->SetItemState(kUndoItem, m_undo.empty() ? CTTMenuItem::kDisabled : CTTMenuItem::kNormal);
    menu->SetItemState(kRedoItem, m_redo.empty() ? CTTMenuItem::kDisabled : CTTMenuItem::kNormal);
}

bool CTTWhiteBoardView::OnOverlayEvent(int event, void* record, void*, void*) {
    switch (event) {
        case CDrawView::kBeforeTouchBegan:
        case CDrawView::kBeforeTouchMoved:
        case CDrawView::kBeforeTouchEnded:
            return OnOverlayTouch(event, static_cast<const CDrawTouchRecord*>(record));
        case CDrawView::kTouchEndedApplied:
            return AdoptFinishedStroke();
        case CDrawView::kSecondFinger:
        case CDrawView::kFingerMoves:
        case CDrawView::kAllFingersUp:
            return OnOverlayFingers(event, record);
        default:
            return false;
    }
}

// The first finger's path, for a second finger that may follow; the eraser rubs out the board's own
// strokes, and then the overlay's touch record is not written.
bool CTTWhiteBoardView::OnOverlayTouch(int event, const CDrawTouchRecord* touch) {
    if (!touch)
        return false;
    const cocos2d::CCPoint point = OverlayToWorld(touch->x, touch->y);
    // A new touch settles the previous stroke: DropStrokeJustBegun can no longer take it back.
    if (event == CDrawView::kBeforeTouchBegan)
        m_pJustAdopted = nullptr;
    // The end position is left out, so a pinch starts from the last place where the finger began
    // or moved.
    if (event != CDrawView::kBeforeTouchEnded)
        m_overlayFirst = point;
    // With the pen the overlay goes on to handle the touch itself.
    if (m_tool != kEraserTool)
        return false;
    if (!m_pEraser)
        m_pEraser = std::make_unique<CTTBoardEraser>();
    if (event == CDrawView::kBeforeTouchBegan) {
        // Without an eraser of positive width the gesture never begins, and the end of the touch
        // then finds the eraser inactive and records nothing.
        CDrawPainter* own = m_pOverlay->GetOwnPainter();
        if (own && own->m_eraserSize.width > 0)
            m_pEraser->Begin(point, own->m_eraserSize, getParent(), m_panels, this);
    } else if (event == CDrawView::kBeforeTouchMoved) {
        m_pEraser->Move(point, m_panels, this);
    } else if (m_pEraser->IsActive()) {
        KeepErased(m_pEraser->End());
    }
    return true;
}

// Everything a gesture changed goes onto the undo list as one group. A gesture that touched no
// stroke leaves the history and the modified flag alone.
bool CTTWhiteBoardView::KeepErased(cocos2d::CCArray* changed) {
    if (changed->count() == 0)
        return false;
    PushGroup(&m_undo, changed);
    m_bModified = true;
    RefreshHistoryItems();
    return true;
}

bool CTTWhiteBoardView::RubOutRect(const cocos2d::CCPoint& corner1, const cocos2d::CCPoint& corner2) {
    // The strokes lie in the container: the rectangle's size in their units.
    const cocos2d::CCPoint a = getContainer()->convertToNodeSpace(corner1);
    // The corners come in world coordinates and in any order: (10,50) and (40,20) in the container
    // give 30 x 30. Rectangles with a side under 1 are refused, as are widths from
    // kStrokeEraserWidth up.
    const cocos2d::CCPoint b = getContainer()->convertToNodeSpace(corner2);
    const cocos2d::CCSize size(std::fabs(a.x - b.x), std::fabs(a.y - b.y));
    if (size.width < 1 || size.height < 1 || size.width >= CDrawLine::kStrokeEraserWidth)
        return false;
    // One area eraser the rectangle's size at its centre, in every stroke it reaches: the board's file
    // keeps it as it keeps any eraser path.
    const cocos2d::CCPoint centre = (corner1 + corner2) * 0.5f;
    // A separate eraser, so a gesture in progress in m_pEraser is not disturbed. Begin and Move at
    // the same point make a path that stays in one place.
    CTTBoardEraser eraser;
    eraser.Begin(centre, size, nullptr, m_panels, this);
    eraser.Move(centre, m_panels, this);
    return KeepErased(eraser.End());
}

cocos2d::CCPoint CTTWhiteBoardView::OverlayToWorld(float x, float y) const {
    return m_pOverlay->convertToWorldSpace(cocos2d::CCPoint(x, y));
}

// The overlay's panel holds the lines drawn since the pen went down: they become a stroke panel of the
// board, and the overlay starts empty again on the next frame.
bool CTTWhiteBoardView::AdoptFinishedStroke() {
    CDrawBoard* page = m_pOverlay ? m_pOverlay->GetCurrentBoard() : nullptr;
    CDrawPanel* drawn = page ? page->GetDrawPanel() : nullptr;
    // An empty panel, or any tool but the pen, leaves nothing to adopt.
    if (m_tool != kPenTool || !drawn || drawn->Strokes()->count() == 0)
        return true;
    // The clone has to be made before Clear, which empties the panel it is copied from.
    auto* stroke = dynamic_cast<CDrawPanel*>(drawn->Clone());
    drawn->Clear();
    if (!stroke)
        return true;
    // The overlay does not scroll or zoom with the container, so the stroke's corner goes through
    // world space to land where it was drawn.
    const cocos2d::CCPoint world = m_pOverlay->convertToWorldSpace(stroke->MinCorner());
    if (!AdoptStroke(stroke, getContainer()->convertToNodeSpace(world)))
        return true;
    m_pJustAdopted = stroke;
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->LogAction(kStrokeAction, 0, nullptr);
    // InstallOverlay resets the overlay, whose own event is still being handled here, so the
    // renewal waits for the next frame.
    scheduleOnce(schedule_selector(CTTWhiteBoardView::RenewOverlay), 0);
    return true;
}

void CTTWhiteBoardView::RenewOverlay(float) {
    // Things may have changed since it was scheduled: with the mouse tool chosen the overlay would
    // wrongly come back, and during a pinch the reset would disturb the gesture.
    if (m_tool != kMouseTool && m_pOverlay && m_pOverlay->getParent() && !m_pOverlaySecond)
        InstallOverlay();
}

// A second finger turns the touch into a gesture: the line its first finger began is no stroke.
void CTTWhiteBoardView::DropStrokeJustBegun() {
    if (!m_pJustAdopted || m_undo.empty())
        return;
    // Only a group made of exactly this stroke is taken back, so an earlier step is never lost by
    // mistake.
    cocos2d::CCArray* group = m_undo.back();
    if (group->count() != 1 || group->objectAtIndex(0) != m_pJustAdopted)
        return;
    m_undo.pop_back();
    // The group's reference keeps the stroke alive through DropPanel, so the group is released
    // afterwards.
    DropPanel(m_pJustAdopted);
    group->release();
    m_pJustAdopted = nullptr;
    RefreshHistoryItems();
}

bool CTTWhiteBoardView::OnOverlayFingers(int event, void* info) {
    auto* finger = static_cast<CTouchBeginInfo*>(info);
    if (event == CDrawView::kSecondFinger) {
        if (m_tool == kPenTool)
            DropStrokeJustBegun();
        if (finger)
            BeginOverlayPinch(finger);
        return true;
    }
    // The zoom is committed whenever the last finger lifts, with or without a pinch under way.
    if (event == CDrawView::kAllFingersUp) {
        EndOverlayPinch();
        CommitZoom();
        return true;
    }
    if (!m_pOverlaySecond || !finger)
        return false;
    // The second finger is known by its pointer; any other counts as the first.
    if (finger == m_pOverlaySecond)
        m_overlaySecondNow = finger->m_current;
    else
        m_overlayFirst = finger->m_current;
    // Worked out from the starting points and the starting offset each time, not from the previous
    // move, so rounding does not add up during the gesture.
    ApplyPinch(convertToNodeSpace(m_overlayFirstStart), convertToNodeSpace(m_pOverlaySecond->m_start),
               convertToNodeSpace(m_overlayFirst), convertToNodeSpace(m_overlaySecondNow), m_pinchOffset);
    return true;
}

// Takes both fingers' present places as the start. The second finger's record is retained because
// later moves compare its pointer and read its starting point.
void CTTWhiteBoardView::BeginOverlayPinch(CTouchBeginInfo* second) {
    EndOverlayPinch();
    second->retain();
    m_pOverlaySecond = second;
    m_overlaySecondNow = second->m_start;
    m_overlayFirstStart = m_overlayFirst;
    m_pinchOffset = getContentOffset();
}

// Harmless without a pinch, so tool changes and a new pinch can call it freely.
void CTTWhiteBoardView::EndOverlayPinch() {
    if (m_pOverlaySecond)
        m_pOverlaySecond->release();
    m_pOverlaySecond = nullptr;
}
