/*
 * Places and drives the countdown window over the desktop. Create asks the host and the screen
 * size first, turns the mode into a rectangle, announces through a global event whether it is full
 * screen, and then shows the GTK window. That window calls turnDisplayOff when the user dismisses
 * it, while SetText and GetNativeWindow pass through to it and cope with there being none.
 */
#include "features/classroom/countdown/CCountDownDesktopWindow.h"

#include "features/classroom/countdown/CCountDownThread.h"
#include "os/gtk/GtkCountDownWindow.h"
#include "platform/win/vqGtkHost.h"
#include "runtime/CGlobalEvent.h"

namespace {

constexpr const char* kDigitFont = "Microsoft Sans Serif";
constexpr double kCornerOpacity = 200 / 255.0;
// The full screen's close button, its size and its distance from the right and bottom edges.
constexpr int kCloseSize = 88;
constexpr int kCloseFromRight = 176;
constexpr int kCloseFromBottom = 132;
constexpr int kFullScreen = 5;

void fireFullScreen(bool fullScreen) {
    CGlobalEvent::Fire(CCountDownDesktopWindow::kFullScreenEvent,
                       reinterpret_cast<void*>(static_cast<intptr_t>(fullScreen ? 1 : 0)), nullptr);
}

// Handed to the window by Create. Position 0 is a mode for which GetGeometry has no window.
void turnDisplayOff() {
    if (CCountDownThread* thread = CCountDownThread::Get())
        thread->SetShowPos(0);
    fireFullScreen(false);
}

}  // namespace

bool CCountDownDesktopWindow::GetGeometry(int mode, int screenWidth, int screenHeight, Geometry* out) {
    // Both sides of the corner window follow the screen's width.
    const int w = screenWidth / 6;
    // Integer division: a 1920 by 1080 screen gives 320 by 106, so mode 4 sits at x 1600, y 974.
    const int h = screenWidth / 18;
    switch (mode) {
        case 1:
            *out = {0, 0, w, h, true};
            return true;
        case 2:
            *out = {0, screenHeight - h, w, h, true};
            return true;
        case 3:
            *out = {screenWidth - w, 0, w, h, true};
            return true;
        case 4:
            *out = {screenWidth - w, screenHeight - h, w, h, true};
            return true;
        case kFullScreen:
            *out = {0, 0, screenWidth, screenHeight, false};
            return true;
        default:
            return false;
    }
}

CCountDownDesktopWindow::CCountDownDesktopWindow() = default;

CCountDownDesktopWindow::~CCountDownDesktopWindow() {
    // Without a window nothing is announced. The window goes first, so listeners hear of it when
    // it is already gone.
    if (m_window) {
        m_window.reset();
        fireFullScreen(false);
    }
}

bool CCountDownDesktopWindow::Create(int mode) {
    int screenWidth = 0;
    int screenHeight = 0;
    Geometry geometry;
    if (!vqGtkHost::Ensure() || !os::GtkCountDownWindow::primaryScreenSize(&screenWidth, &screenHeight) ||
        !GetGeometry(mode, screenWidth, screenHeight, &geometry))
        return false;
    fireFullScreen(mode == kFullScreen);
    os::GtkCountDownWindow::Look look;
    look.x = geometry.x;
    look.y = geometry.y;
    look.width = geometry.width;
    look.height = geometry.height;
    look.keepAbove = geometry.topmost;
    look.opacity = geometry.topmost ? kCornerOpacity : 1;
    look.fontFamily = kDigitFont;
    // A quarter of the width: 80 pixels in a 320 wide corner window, 480 on a 1920 wide full
    // screen.
    look.fontPixels = geometry.width / 4;
    look.fontAliasFile = vqGtkHost::FontAliasFile();
    if (mode == kFullScreen) {
        look.closeX = geometry.width - kCloseFromRight;
        look.closeY = geometry.height - kCloseFromBottom;
        look.closeSize = kCloseSize;
    }
    m_window = os::GtkCountDownWindow::show(look, turnDisplayOff);
    if (!m_window)
        return false;
    // Set after the window is up, so a failed Create leaves the mode as it was.
    m_nMode = mode;
    return true;
}

void CCountDownDesktopWindow::SetText(const std::string& text) {
    if (m_window)
        m_window->setText(text);
}

unsigned long CCountDownDesktopWindow::GetNativeWindow() const {
    return m_window ? m_window->x11Window() : 0;
}
