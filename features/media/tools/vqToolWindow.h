#pragma once

#include "os/gtk/GtkToolWindow.h"
#include "platform/win/CToolWindow.h"

#include <cstdint>
#include <memory>

// The messages a tool window's procedure receives. Mouse messages carry the client point in lParam
// (x in the low 16 bits, y in the high 16 bits); WM_PAINT carries the cairo context in wParam; WM_CHAR
// carries one UTF-8 character packed little-endian; WM_KEYDOWN the GDK key value.
namespace vqToolMessage {
constexpr int kPaint = 0x000F;
constexpr int kKeyDown = 0x0100;
constexpr int kChar = 0x0102;
constexpr int kTimer = 0x0113;
constexpr int kMouseMove = 0x0200;
constexpr int kLeftDown = 0x0201;
constexpr int kLeftUp = 0x0202;
constexpr int kLeftDouble = 0x0203;
constexpr int kRightDown = 0x0204;
constexpr int kRightUp = 0x0205;
constexpr int kMouseLeave = 0x02A3;
// Between tool windows; they keep their values.
constexpr int kCommand = 1025;
constexpr int kLayout = 1026;
constexpr int kSettings = 1027;
constexpr int kMoved = 1028;
constexpr int kPhotoSaved = 1124;
constexpr int kFrame = 1125;

inline intptr_t Point(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) |
                                 static_cast<uint32_t>(x & 0xFFFF));
}
inline int X(intptr_t lParam) {
    return static_cast<int16_t>(lParam & 0xFFFF);
}
inline int Y(intptr_t lParam) {
    return static_cast<int16_t>((lParam >> 16) & 0xFFFF);
}
}  // namespace vqToolMessage

// The base of the client's own tool windows: a GTK window bound to this object from its creation, whose
// events arrive as messages at WindowProc on the UI thread. Posted messages run from the main loop and
// reach only a window that still exists.
class vqToolWindow : public CToolWindow, private os::GtkToolWindow::Listener {
public:
    // Extended style bit that asks for an overlay above every window (a popup no window manager
    // minimises with its owner) instead of a tool window kept above the owner.
    static constexpr int kOverlay = 0x8;  // WS_EX_TOPMOST's value

    // Layered: a tool window that keeps the alpha painted into it.
    static constexpr int kLayered = 0x80000;  // WS_EX_LAYERED's value

    bool Create(int style, int x, int y, int width, int height, void* owner, int extendedStyle) override;
    // Takes over the visible window of another object (or keeps its own), whose events reach this object
    // from then on; its own window, if any, goes. False for a missing or hidden window.
    bool Attach(vqToolWindow& from);
    // Answers 0 to everything; subclasses handle what they draw and take.
    intptr_t WindowProc(int message, intptr_t wParam, intptr_t lParam) override;

    // Delivered at once.
    intptr_t Send(int message, intptr_t wParam = 0, intptr_t lParam = 0);
    // Delivered from the main loop, unless the window is gone by then.
    void Post(int message, intptr_t wParam = 0, intptr_t lParam = 0);
    virtual void Destroy();
    bool HasWindow() const { return m_window != nullptr; }
    os::GtkToolWindow* Window() const { return m_window.get(); }

private:
    void OnPaint(cairo_t* cr, int width, int height) override;
    void OnButton(os::GtkToolWindow::Press press, int button, int x, int y) override;
    void OnMotion(int x, int y, bool leftHeld) override;
    void OnLeave() override;
    void OnKey(unsigned int keyval, const std::string& text) override;

    std::unique_ptr<os::GtkToolWindow> m_window;
};
