#pragma once

#include "features/media/tools/CDrawerPanel.h"
#include "features/media/tools/CDrawerTool.h"
#include "features/media/tools/vqScreenCopyGeometry.h"
#include "features/media/tools/vqToolText.h"
#include "os/FileDialog.h"
#include "os/gtk/GtkToolWindow.h"
#include "os/x11/X11ScreenCapture.h"
#include "platform/win/CCopyFromScreen.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

// The screen copy: the owner goes, the whole screen freezes dimmed under one full-screen overlay, the
// user picks a window or drags a rectangle, then moves, resizes and draws on it beside the drawing tool
// bar, and hands the picture back (kind 15), saves it as a JPEG file or cancels. Every start that was
// accepted answers exactly once, also when the object goes while the copy is open. UI thread only.
class vqCopyFromScreen : public CCopyFromScreen, private os::GtkToolWindow::Listener {
public:
    static constexpr int kResultKind = 15;

    // dialog: where save as asks for the file name.
    explicit vqCopyFromScreen(os::FileDialog& dialog);
    ~vqCopyFromScreen() override;

    void SetSetting(float aspectRatio) override;
    // owner: the engine's SDL window, minimised meanwhile; null for none.
    bool Start(int requestId, void* owner) override;

    // For tests: the overlay, null before it shows and after the copy ended.
    unsigned long OverlayWindow() const { return m_overlay ? m_overlay->x11Window() : 0; }
    bool Ended() const { return m_answered; }
    const CDrawerPanel* Panel() const { return m_panel.get(); }
    // Presses, releases and keys taken so far, and where the pointer was last seen.
    unsigned InputCount() const { return m_inputCount; }
    vqScreenCopyGeometry::Point Cursor() const { return m_cursor; }

private:
    enum class Stage { Waiting, Selecting, Editing, Capturing, Ended };

    void OnPaint(cairo_t* cr, int width, int height) override;
    void OnButton(os::GtkToolWindow::Press press, int button, int x, int y) override;
    void OnMotion(int x, int y, bool leftHeld) override;
    void OnLeave() override;
    void OnKey(unsigned int keyval, const std::string& text) override;

    void WaitForOwner(int ticksLeft);
    void Freeze();
    void PaintSelecting(cairo_t* cr);
    void SelectPress(int x, int y);
    void SelectMove(int x, int y, bool leftHeld);
    void DropDragOrCancel();
    void FinishSelection();
    void EditPress(os::GtkToolWindow::Press press, int button, int x, int y);
    void LayoutAround();
    void OnDrawerCommand(int id);
    void OnToolChosen(int id);
    void Done();
    void SaveAs();
    void CaptureLater(std::string savePath);
    void FinishCapture(const std::string& savePath);
    void Cancel();
    void Answer(const std::vector<uint8_t>& rgba, int width, int height);
    void RestoreOwner();

    os::FileDialog& m_dialog;
    float m_aspectRatio = 0;
    int m_requestId = 0;
    void* m_owner = nullptr;
    Stage m_stage = Stage::Ended;
    bool m_answered = true;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);

    os::X11ScreenCapture m_capture;
    os::ScreenRect m_screen;
    cairo_surface_t* m_screenshot = nullptr;
    std::unique_ptr<os::GtkToolWindow> m_overlay;
    vqToolText m_tipText;

    // First stage.
    std::vector<os::ScreenRect> m_windowRects;
    int m_hover = -1;
    bool m_pressed = false;
    bool m_dragging = false;
    vqScreenCopyGeometry::Point m_press, m_current, m_cursor;

    // Second stage.
    std::unique_ptr<CDrawerPanel> m_panel;
    std::unique_ptr<CDrawerTool> m_drawer;
    bool m_drawerPressed = false;
    bool m_blink = false;
    unsigned m_inputCount = 0;
};
