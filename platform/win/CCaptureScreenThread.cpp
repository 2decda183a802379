#include "platform/win/CCaptureScreenThread.h"

#include "engine/core/CCCommon.h"
#include "os/x11/X11ScreenCapture.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int kPicture = 1;
constexpr int kBufScreenCapture = 11000;

}  // namespace

CCaptureScreenThread* CCaptureScreenThread::create(int intervalMs) {
    auto* thread = new CCaptureScreenThread(intervalMs);
    thread->autorelease();
    return thread;
}

CCaptureScreenThread::~CCaptureScreenThread() {
    JoinThread();
}

void CCaptureScreenThread::Run() {
    os::X11ScreenCapture screen;
    std::string why;
    if (!screen.connect(&why)) {
        cocos2d::CCLog("screen capture: %s", why.c_str());
        return;
    }
    while (!IsStopRequested()) {
        // Only the primary monitor: the root window spans every monitor, and a second screen is not shared.
        const os::ScreenRect area = screen.primaryMonitor();
        // The one picture is reused: while it waits for the UI thread, no round touches it.
        if (!m_bWaiting.load() && !area.isEmpty()) {
            m_picture.width = area.width();
            m_picture.height = area.height();
            m_picture.pixels.resize(static_cast<size_t>(area.width()) * static_cast<size_t>(area.height()) * 4);
            if (screen.grab(area, m_picture.pixels.data())) {
                m_bWaiting = true;
                PostResult(kPicture, &m_picture, nullptr, 0);
            }
        }
        if (m_interval <= 0)
            return;
        WaitForWork(m_interval);
    }
}

bool CCaptureScreenThread::OnEvent(int id, void* p1, void* p2) {
    if (id != kPicture)
        return CThreadObject::OnEvent(id, p1, p2);
    const auto* picture = static_cast<const Picture*>(p1);
    GetReturnBufServices().PostReturnBuf(kBufScreenCapture, 0, picture->width, picture->height,
                                         static_cast<int>(picture->pixels.size()), picture->pixels.data());
    // The thread may take the picture again.
    m_bWaiting = false;
    return true;
}
