/*
 * Runs the full-screen drawing window over the desktop and turns its pointer events into strokes
 * or bar input. Create makes the layered window, ties a drawing panel and painter to it and routes
 * its pointer to OnPointer. There the press decides where the whole drag goes: the handler of
 * kHitTest may name a bar, which then gets every phase, or else the panel gets the points if
 * drawing is on. The save methods capture the screen area the window covers and pass the picture
 * to the teaching-tool menu's draw info.
 */
#include "features/teachtool/desktop/CWinForDraw.h"

#include "app/public/vqClassroomToolServices.h"
#include "base/vqClock.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCSprite.h"
#include "features/teachtool/desktop/vqDesktopBar.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "os/gtk/GtkLayeredWindow.h"
#include "ui/drawing/board/CDrawPainter.h"
#include "ui/drawing/board/CDrawPanelWin.h"

namespace {

using Pointer = os::GtkLayeredWindow::Pointer;

// Press and Move map one to one; whatever else comes counts as Release, so a bar's drag ends
// rather than hangs.
vqDesktopBar::Pointer BarPhase(int phase) {
    switch (static_cast<Pointer>(phase)) {
        case Pointer::Press:
            return vqDesktopBar::Pointer::Press;
        case Pointer::Move:
            return vqDesktopBar::Pointer::Move;
        default:
            return vqDesktopBar::Pointer::Release;
    }
}

}  // namespace

CWinForDraw* CWinForDraw::create() {
    auto* window = new CWinForDraw();
    window->autorelease();
    return window;
}

CWinForDraw::~CWinForDraw() {
    if (m_pPanel) {
        // The window is destroyed after this body, and another holder may keep the panel alive, so
        // the panel is detached from it first.
        m_pPanel->AttachWindow(nullptr);
        m_pPanel->release();
    }
    if (m_pPainter)
        m_pPainter->release();
}

// The position arguments are ignored. The new window is made before the old panel is dropped, so
// when no window can be made the former state stays whole.
bool CWinForDraw::Create(CDrawPainter* painter, int, int, int width, int height) {
    m_nWidth = width;
    m_nHeight = height;
    std::unique_ptr<os::GtkLayeredWindow> window = os::GtkLayeredWindow::show(0, 0, width, height);
    if (!window)
        return false;
    if (m_pPanel) {
        // On a repeated call the old panel lets go of the old window before the assignment below
        // destroys that window.
        m_pPanel->AttachWindow(nullptr);
        m_pPanel->release();
    }
    m_window = std::move(window);
    // Without a compositor only the strokes show, so the live desktop stays visible around them; the
    // pen and eraser then take the pointer by a grab, as the outline no longer covers the screen.
    m_window->setShapeFromAlpha(true);
    m_pPanel = CDrawPanelWin::create();
    m_pPanel->retain();
    if (!m_pPanel->AttachWindow(m_window.get()))
        return false;
    // Retained before the old one is released: if the same painter is passed again, releasing
    // first could delete it.
    if (painter)
        painter->retain();
    if (m_pPainter)
        m_pPainter->release();
    m_pPainter = painter;
    m_pPanel->SetPainter(painter);
    // The handler may capture this because m_window, which holds it, is owned by this object.
    m_window->setPointerHandler(
        [this](Pointer phase, int x, int y) { OnPointer(static_cast<int>(phase), x, y); });
    // Stroke times count from here; see Stamp.
    m_nStartTime = vq_now_milliseconds();
    return true;
}

// Click-through and drawing are opposites. The pointer grab is added only when drawing without
// translucency, and is dropped again as soon as drawing ends.
void CWinForDraw::SetDrawing(bool drawing) {
    m_bDrawing = drawing;
    if (m_window) {
        m_window->setClickThrough(!drawing);
        m_window->setPointerGrab(drawing && !m_window->translucent());
    }
}

void CWinForDraw::Show(bool shown) {
    if (m_window)
        m_window->setShown(shown);
}

bool CWinForDraw::IsShown() const {
    return m_window && m_window->shown();
}

// Gives the painter the milliseconds since Create. It goes before each Touch call, so the painter
// already carries the event's time when the panel takes the point.
void CWinForDraw::Stamp() {
    if (m_pPainter)
        m_pPainter->m_nTime = static_cast<int>(vq_now_milliseconds() - m_nStartTime);
}

void CWinForDraw::OnPointer(int phase, int x, int y) {
    // The panel counts rows from the bottom.
    const float px = static_cast<float>(x);
    // For a height of 1080, window row 100 becomes panel height 980. Bars get the unflipped pixels
    // instead.
    const float py = static_cast<float>(m_nHeight - y);
    switch (static_cast<Pointer>(phase)) {
        case Pointer::Press: {
            int point[2] = {x, y};
            // Cleared before the hit test, so the press goes to drawing if no handler answers.
            // Fire must run the handler at once, since the result is read on the next line.
            m_pForwardBar = nullptr;
            Fire(kHitTest, &m_pForwardBar, point);
            if (m_pForwardBar) {
                Forward(phase, x, y);
            } else if (m_bDrawing && m_pPanel) {
                // Runs before the first point reaches the panel, so that the menu can set up the
                // painter for this stroke.
                if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
                    menu->PrepareDesktopStroke(m_pPainter);
                Stamp();
                m_pPanel->TouchBegan(px, py);
            }
            return;
        }
        case Pointer::Move:
            // The bar chosen at the press keeps the drag even when the pointer leaves it, and a
            // stroke that crosses a bar stays a stroke. The pointer is not retained, so the bar
            // has to live until the release.
            if (m_pForwardBar) {
                Forward(phase, x, y);
            } else if (m_bDrawing && m_pPanel) {
                Fire(kMoved, m_pPanel, nullptr);
                Stamp();
                m_pPanel->TouchMoved(px, py);
            }
            return;
        case Pointer::Release:
            if (m_pForwardBar) {
                Forward(phase, x, y);
            } else if (m_bDrawing && m_pPanel) {
                // kReleased comes before the last point is handed over, kStrokeDone after the
                // panel has ended the stroke.
                Fire(kReleased, m_pPanel, nullptr);
                Stamp();
                m_pPanel->TouchEnded(px, py);
                Fire(kStrokeDone, m_pPanel, nullptr);
            }
            m_pForwardBar = nullptr;
            return;
    }
}

void CWinForDraw::Forward(int phase, int x, int y) {
    // The window lies at the screen's origin: its pixels are screen pixels.
    m_pForwardBar->OnForwardedPointer(BarPhase(phase), x, y);
}

// The area starts at the origin and has the window's size, because Create puts the window at (0,
// 0). Null when the capture gives no picture.
cocos2d::CCSprite* CWinForDraw::CaptureUnderWindow() {
    const cocos2d::CCRect area(0, 0, static_cast<float>(m_nWidth), static_cast<float>(m_nHeight));
    return GetClassroomToolServices().CaptureDesktop(&area, false);
}

bool CWinForDraw::SaveToClassSpace() {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    if (!menu)
        return false;
    if (cocos2d::CCSprite* picture = CaptureUnderWindow())
        menu->GetDrawInfo().LogBoardPicture(picture);
    return true;
}

bool CWinForDraw::SaveToNetDisk() {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    if (!menu)
        return false;
    if (cocos2d::CCSprite* picture = CaptureUnderWindow())
        menu->GetDrawInfo().SaveImageToNetDisk(picture, false);
    return true;
}

bool CWinForDraw::SaveToFile() {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    if (!menu)
        return false;
    cocos2d::CCSprite* picture = CaptureUnderWindow();
    // True here means that a menu was there to handle the command, not that a file was written.
    if (!picture)
        return true;
    // The file dialog must not open under the drawing.
    const bool shown = IsShown();
    Show(false);
    menu->GetDrawInfo().SavePictureAsJpeg(picture);
    Show(shown);
    return true;
}
