// The teaching-tool menu's desktop drawing: the drawing window and its commands.
#include "features/teachtool/menu/CTeachToolMenu.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teachtool/bars/CTTSideMenuBar.h"
#include "features/teachtool/desktop/CTTHalfScreen.h"
#include "features/teachtool/focus/CFocusScene.h"
#include "features/teachtool/menu/vqMenuModeTable.h"
#include "features/teachtool/desktop/CWinForDraw.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "os/gtk/GtkLayeredWindow.h"
#include "os/gtk/GtkSession.h"
#include "ui/drawing/board/CDrawPainter.h"
#include "ui/drawing/board/CDrawPanelWin.h"

#include <algorithm>

namespace {

// Lets the user draw over the desktop in a screen-sized window that is made when first needed and
// kept until the clear command. DoDesktopCommand checks whether drawing is allowed, lets
// RunDesktopCommand do the work, then refreshes the items and logs. The window calls back through
// OnDrawWindowEvent, among other things to ask which bar lies under a point, which BarAt answers
// from the registered bars. PrepareDesktopStroke copies the current tool, colour and sizes into
// the painter.
enum DesktopCommand {
    kMouse = 2000,
    kPen = 2001,
    kEraser = 2002,
    kUndo = 7005,
    kRedo = 7006,
    kClear = 7007,
    kSaveToClassSpace = 9001,
    kSaveToNetDisk = 9002,
    kSaveToFile = 9003,
    kHalfScreen = 5004,
    kSpotlight = 1006,
};

}  // namespace

// Codes 1 to 4 double the side each time: 4, 8, 16, 32. Code 2 has no case of its own and gets its
// 8 from the default, as does any unknown code. Code 5 gives a side larger than ordinary screens.
float CTeachToolMenu::EraserSize(int code) {
    switch (code) {
        case 1:
            return 4;
        case 3:
            return 16;
        case 4:
            return 32;
        case 5:
            return 10000;
        default:
            return 8;
    }
}

// Each failure leaves m_pDrawWindow null, so the next command that needs the window tries again
// from the start.
bool CTeachToolMenu::EnsureDrawWindow() {
    if (m_pDrawWindow)
        return true;
    int width = 0;
    int height = 0;
    if (!os::GtkSession::start() || !os::GtkLayeredWindow::primaryScreenSize(&width, &height))
        return false;
    CWinForDraw* window = CWinForDraw::create();
    if (!window->Create(CDrawPainter::create(), 0, 0, width, height))
        return false;
    // The menu takes its own reference only once the window is created, so the failure path above
    // has nothing to release.
    window->retain();
    window->SetHandler(this, event_selector(CTeachToolMenu::OnDrawWindowEvent), nullptr);
    m_pDrawWindow = window;
    return true;
}

void CTeachToolMenu::ReleaseDrawWindow() {
    if (!m_pDrawWindow)
        return;
    // The handler goes first: if something else still holds the window after the release, it can
    // no longer call into this menu.
    m_pDrawWindow->ClearHandler();
    m_pDrawWindow->release();
    m_pDrawWindow = nullptr;
}

bool CTeachToolMenu::OnDrawWindowEvent(int event, void* out, void* pointIn, void*) {
    switch (event) {
        case CWinForDraw::kHitTest: {
            // The point is two ints, x then y, in screen coordinates. Nothing checks the casts, so
            // the sender must pass exactly that, and the address of a vqDesktopBar pointer for the
            // answer; null means no bar is there.
            const int* point = static_cast<const int*>(pointIn);
            *static_cast<vqDesktopBar**>(out) = point ? BarAt(point[0], point[1]) : nullptr;
            return true;
        }
        case CWinForDraw::kStrokeDone:
            RefreshDrawingItems();
            return true;
        case CWinForDraw::kMoved:
        case CWinForDraw::kReleased:
            return true;
        default:
            return false;
    }
}

void CTeachToolMenu::PrepareDesktopStroke(CDrawPainter* painter) {
    if (!painter)
        return;
    painter->m_nMode = m_bEraser ? CDrawPainter::kEraser : CDrawPainter::kPen;
    const CTTDrawInfo::Colour colour = m_pDrawInfo->GetPenColour(m_pDrawInfo->m_nColour);
    painter->m_colour = cocos2d::ccColor3B{colour.r, colour.g, colour.b};
    painter->m_fWidth = m_pDrawInfo->GetPenWidth();
    // The eraser is a square: code 3 makes it 16 by 16.
    const float side = EraserSize(m_pDrawInfo->m_nErase);
    painter->m_eraserSize = cocos2d::CCSize(side, side);
}

bool CTeachToolMenu::DoDesktopCommand(int id) {
    // The two ranges rely on the ids being consecutive, 7005 to 7007 and 9001 to 9003. Spotlight
    // and half screen lie outside them, so they run in any mode.
    const bool drawing = id == kMouse || id == kPen || id == kEraser || (id >= kUndo && id <= kClear) ||
                         (id >= kSaveToClassSpace && id <= kSaveToFile);
    if (drawing && !DesktopDrawingAllowed())
        return false;
    const bool done = RunDesktopCommand(id);
    // Spotlight and half screen write their own log entry, so logging them here as well would
    // count them twice.
    if (done && drawing) {
        RefreshDrawingItems();
        LogAction(id, 0, "");
    }
    return done;
}

// With the bars up the desktop is drawn on only in the desktop modes and while the bottom bar shows; other
// modes hand these commands to their screen (the whiteboard, the book).
bool CTeachToolMenu::DesktopDrawingAllowed() const {
    return !m_pBottomBar || (vqMenuModeItems::ForMode(m_nMode).desktop && !m_pBottomBar->IsHidden());
}

bool CTeachToolMenu::RunDesktopCommand(int id) {
    switch (id) {
        case kMouse:
            // The mouse stops the drawing but keeps the strokes in view. It makes no window, and
            // without one it still counts as done.
            if (m_pDrawWindow) {
                m_pDrawWindow->SetDrawing(false);
                m_pDrawWindow->Show(true);
            }
            return true;
        case kPen:
        case kEraser:
            if (!EnsureDrawWindow())
                return false;
            m_bEraser = id == kEraser;
            m_pDrawWindow->Show(true);
            m_pDrawWindow->SetDrawing(true);
            // The drawing window covers the whole screen, so the bars are raised after it is
            // shown; otherwise they could end up beneath it.
            RaiseBars();
            return true;
        case kUndo:
        case kRedo:
            if (!EnsureDrawWindow())
                return false;
            id == kUndo ? m_pDrawWindow->GetPanel()->Undo() : m_pDrawWindow->GetPanel()->Redo();
            m_pDrawWindow->GetPanel()->Redraw();
            return true;
        case kClear:
            // The window goes with its strokes: an undo after it finds nothing to undo.
            ReleaseDrawWindow();
            return true;
        case kSaveToClassSpace:
        case kSaveToNetDisk:
        case kSaveToFile:
            if (!EnsureDrawWindow())
                return false;
            id == kSaveToClassSpace ? m_pDrawWindow->SaveToClassSpace()
            : id == kSaveToNetDisk  ? m_pDrawWindow->SaveToNetDisk()
                                    : m_pDrawWindow->SaveToFile();
            return true;
        case kSpotlight:
            // Without a desktop picture nothing opens.
            if (CFocusScene* spotlight = CFocusScene::create()) {
                if (m_pDrawWindow)
                    m_pDrawWindow->SetDrawing(false);
                // pushScene takes a scene, so the spotlight is put into an empty one. The director
                // retains the holder and the holder its child, so no reference is kept here.
                cocos2d::CCScene* holder = cocos2d::CCScene::create();
                holder->addChild(spotlight);
                cocos2d::CCDirector::sharedDirector()->pushScene(holder);
            }
            // This is logged even when no spotlight could be made.
            LogAction(kSpotlight, 0, "");
            return true;
        case kHalfScreen:
            // The moved desktop must not leave a sub-menu floating where its item was.
            for (CTTSideMenuBar* side : {m_pLeftBar, m_pRightBar})
                if (side)
                    side->GetInner()->CloseSubMenu();
            CTTHalfScreen::Toggle();
            LogAction(kHalfScreen, 0, "");
            return true;
        default:
            return false;
    }
}

void CTeachToolMenu::RegisterBar(CTTMenuBar* bar) {
    // A null bar or one already listed is ignored, so a single erase in RetireBar is enough. The
    // list takes no reference: a bar must be retired before it is released.
    if (bar && std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end())
        m_bars.push_back(bar);
}

void CTeachToolMenu::RetireBar(CTTMenuBar* bar) {
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), bar), m_bars.end());
}

CTTMenuBar* CTeachToolMenu::BarAt(int screenX, int screenY) const {
    for (CTTMenuBar* bar : m_bars) {
        vqBarRect rect = bar->GetRect();
        // Left and top belong to the bar, right and bottom do not: a bar from 100 to 200 holds x
        // 100 and 199 but not 200. Two bars that touch therefore never share a pixel. Where bars
        // overlap, the one registered first wins.
        if (!bar->IsHidden() && screenX >= rect.left && screenX < rect.right && screenY >= rect.top &&
            screenY < rect.bottom)
            return bar;
    }
    return nullptr;
}
