#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"

#include <cstdint>
#include <memory>

class CDrawPainter;
class CDrawPanelWin;
class vqDesktopBar;
namespace cocos2d {
class CCSprite;
}
namespace os {
class GtkLayeredWindow;
}

// The window the teacher writes on over the desktop: frameless, kept above, as large as the primary
// screen, with a drawing panel. Without a compositor its outline is its strokes. With the mouse tool clicks
// fall through to the programs below and it never takes the focus; with the pen or eraser drags become
// strokes (without a compositor by a pointer grab that the program's own windows are exempt from), except
// that a press on a teaching-tool bar goes to that bar with its whole drag. Events to the handler: 1 hit test
// at a press (p1: the vqDesktopBar** to set, p2: the int[2] screen point), 2 moved, 3 released, 4 a stroke
// finished (p1: the panel). UI thread.
class CWinForDraw : public cocos2d::CCObject, public CVQEvent {
public:
    enum Event { kHitTest = 1, kMoved = 2, kReleased = 3, kStrokeDone = 4 };

    static CWinForDraw* create();
    ~CWinForDraw() override;

    // The window always starts at (0, 0); false (nothing shown) when no window or panel can be made.
    bool Create(CDrawPainter* painter, int x, int y, int width, int height);
    void SetDrawing(bool drawing);
    bool IsDrawing() const { return m_bDrawing; }
    void Show(bool shown);
    bool IsShown() const;
    // The left button at window pixels from the top-left corner, as the window reports it.
    void OnPointer(int phase, int x, int y);

    // The screen under the window as a picture, into the class log, onto the network disk or into a file
    // the teacher chooses. False without a teaching-tool menu; true without a desktop picture.
    bool SaveToClassSpace();
    bool SaveToNetDisk();
    bool SaveToFile();

    CDrawPanelWin* GetPanel() const { return m_pPanel; }
    CDrawPainter* GetPainter() const { return m_pPainter; }
    os::GtkLayeredWindow* GetWindow() const { return m_window.get(); }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

private:
    CWinForDraw() = default;
    void Forward(int phase, int x, int y);
    void Stamp();
    cocos2d::CCSprite* CaptureUnderWindow();

    std::unique_ptr<os::GtkLayeredWindow> m_window;
    int64_t m_nStartTime = 0;
    CDrawPanelWin* m_pPanel = nullptr;   // retained
    CDrawPainter* m_pPainter = nullptr;  // retained
    bool m_bDrawing = false;
    int m_nWidth = 0;
    int m_nHeight = 0;
    vqDesktopBar* m_pForwardBar = nullptr;  // the bar taking the current press
};
