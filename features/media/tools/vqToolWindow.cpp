/*
 * Binds a GTK tool window to an object and turns its events into numbered messages for the virtual
 * WindowProc. Create makes the window with this object as listener, while Attach moves an existing
 * one over from another object. The listener methods pack their arguments into wParam and lParam
 * and call WindowProc directly; Send does the same for callers, and Post defers the call to the
 * main loop.
 */
#include "features/media/tools/vqToolWindow.h"

#include "os/gtk/GtkLater.h"
#include "platform/win/vqGtkHost.h"

#include <cstring>

using namespace vqToolMessage;

bool vqToolWindow::Create(int, int x, int y, int width, int height, void*, int extendedStyle) {
    if (!vqGtkHost::Ensure())
        return false;
    using Kind = os::GtkToolWindow::Kind;
    // Overlay is tested first and wins when both bits are set.
    const Kind kind = (extendedStyle & kOverlay)   ? Kind::Overlay
                      : (extendedStyle & kLayered) ? Kind::Layered
                                                   : Kind::Tool;
    m_window = os::GtkToolWindow::show(kind, x, y, width, height, this);
    return m_window != nullptr;
}

bool vqToolWindow::Attach(vqToolWindow& from) {
    if (!from.m_window || !from.m_window->visible())
        return false;
    if (&from == this)
        return true;
    // The move leaves the other object without a window, so its Send answers 0 and its Post does
    // nothing. The listener has to follow, or events would still go to the old object.
    m_window = std::move(from.m_window);
    m_window->setListener(this);
    return true;
}

intptr_t vqToolWindow::WindowProc(int, intptr_t, intptr_t) {
    return 0;
}

// Without a window the message is dropped and the answer is 0, the same as from a procedure that
// ignores it.
intptr_t vqToolWindow::Send(int message, intptr_t wParam, intptr_t lParam) {
    return m_window ? WindowProc(message, wParam, lParam) : 0;
}

void vqToolWindow::Post(int message, intptr_t wParam, intptr_t lParam) {
    if (!m_window)
        return;
    os::GtkRunLater(m_window->alive(),
                    [this, message, wParam, lParam] { WindowProc(message, wParam, lParam); });
}

void vqToolWindow::Destroy() {
    m_window.reset();
}

void vqToolWindow::OnPaint(cairo_t* cr, int, int) {
    WindowProc(kPaint, reinterpret_cast<intptr_t>(cr), 0);
}

void vqToolWindow::OnButton(os::GtkToolWindow::Press press, int button, int x, int y) {
    using Press = os::GtkToolWindow::Press;
    // Buttons other than left and right leave this at 0 and send nothing. A right double press
    // arrives as a plain right press, as there is no message of its own for it.
    int message = 0;
    if (button == 1)
        message = press == Press::Down ? kLeftDown : press == Press::Up ? kLeftUp : kLeftDouble;
    else if (button == 3)
        message = press == Press::Up ? kRightUp : kRightDown;
    if (message)
        WindowProc(message, 0, Point(x, y));
}

void vqToolWindow::OnMotion(int x, int y, bool leftHeld) {
    WindowProc(kMouseMove, leftHeld ? 1 : 0, Point(x, y));
}

void vqToolWindow::OnLeave() {
    WindowProc(kMouseLeave, 0, 0);
}

void vqToolWindow::OnKey(unsigned int keyval, const std::string& text) {
    if (text.empty()) {
        WindowProc(kKeyDown, static_cast<intptr_t>(keyval), 0);
        return;
    }
    // One message a character, whole characters only.
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        // Bytes of the form 10xxxxxx continue a character. A stray one at the start still counts
        // as a character of length 1, so the loop moves on even in broken text.
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80 &&
               length < 4)
            ++length;
        intptr_t packed = 0;
        // The first byte lands lowest on a little-endian machine: the bytes C3 A9 arrive as
        // 0xA9C3. Unused bytes stay zero.
        std::memcpy(&packed, text.data() + i, length);
        WindowProc(kChar, packed, 0);
        i += length;
    }
}
