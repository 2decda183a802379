/*
 * Runs one photo session: Open starts the capture and shows the window, which then asks for
 * pictures through NextPicture. The capture thread only stores its newest frame, and the UI thread
 * fetches and converts it. The two buttons change meaning with m_bPhotoTaken, and OnFinish posts
 * the result before Close ends the session.
 */
#include "platform/win/devices/CCameraWin.h"

#include "base/vqJson.h"
#include "os/gtk/GtkSession.h"
#include "platform/win/vqGtkHost.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <cstring>
#include <string>

namespace {

constexpr const char* kTitle = "照片拍摄";
constexpr const char* kShoot = "拍摄";
constexpr const char* kRetry = "重试";
constexpr const char* kCancel = "取消";
constexpr const char* kConfirm = "确定";
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

}  // namespace

os::CameraInput CCameraWin::ConfiguredInput() {
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    // Missing settings, a missing entry or any other text select the first device.
    const char* input = settings ? settings->getChildString("camera", "input", "") : "";
    return std::strcmp(input, "testsrc") == 0 ? os::CameraInput::TestPattern : os::CameraInput::FirstDevice;
}

CCameraWin::CCameraWin(std::unique_ptr<CaptureVideo> capture) : m_pCapture(std::move(capture)) {}

CCameraWin::~CCameraWin() {
    Close();
}

bool CCameraWin::Open(int requestId) {
    // A session still running is ended first, without posting a record for its request.
    Close();
    m_nRequestId = requestId;
    os::GtkSession::OwnerPlace owner;
    if (!m_pCapture || !vqGtkHost::Ensure() || m_pCapture->EnumerateDevices() != kCaptureOk ||
        m_pCapture->m_nDeviceCount == 0)
        return false;
    // Set before the start, since frames may arrive from the capture thread as soon as it runs.
    m_pCapture->m_callback.frameCallback = [this](const uint8_t* frame, int length) { OnFrame(frame, length); };
    if (m_pCapture->Start(0, kPictureWidth, kPictureHeight) != kCaptureOk)
        return false;
    os::GtkCameraWindow::Look look;
    look.title = kTitle;
    if (os::GtkSession::ownerPlace(&owner)) {
        look.x = owner.x;
        look.y = owner.y;
    }
    look.first = kShoot;
    look.second = kCancel;
    os::GtkCameraWindow::Listeners listeners;
    listeners.first = [this] { OnShootOrRetry(); };
    listeners.second = [this] { OnFinish(); };
    listeners.closed = [this] { OnFinish(); };
    listeners.nextPicture = [this](os::GtkCameraWindow::Picture* picture) { return NextPicture(picture); };
    m_pWindow = os::GtkCameraWindow::show(look, std::move(listeners));
    if (!m_pWindow) {
        // The capture is already running at this point and would go on without a window to end it.
        m_pCapture->Teardown();
        return false;
    }
    return true;
}

// Capture thread.
void CCameraWin::OnFrame(const uint8_t* frame, int length) {
    const SampleGrabberCallback& grabber = m_pCapture->m_callback;
    // A frame that was not fetched in time is overwritten, so a slow UI skips frames instead of
    // queueing them.
    std::lock_guard<std::mutex> lock(m_latestLock);
    m_latest.width = grabber.frameWidth;
    m_latest.height = grabber.frameHeight;
    m_latest.bitsPerPixel = grabber.bitsPerPixel;
    m_latest.pixels.assign(frame, frame + length);
    m_bFresh = true;
}

bool CCameraWin::NextPicture(os::GtkCameraWindow::Picture* picture) {
    SampleGrabberCallback::HeldFrame frame;
    {
        // The lock covers just the copy and the flag. The conversion below runs outside it, so the
        // capture thread does not wait for it.
        std::lock_guard<std::mutex> lock(m_latestLock);
        if (!m_bFresh)
            return false;
        m_bFresh = false;
        frame = m_latest;
    }
    picture->rgba = CameraFrameToRgba(frame.pixels.data(), static_cast<int>(frame.pixels.size()), frame.width,
                                      frame.height, frame.bitsPerPixel);
    picture->width = frame.width;
    picture->height = frame.height;
    // A frame that could not be converted counts as no new picture.
    return !picture->rgba.empty();
}

void CCameraWin::OnShootOrRetry() {
    if (!m_pWindow)
        return;
    SampleGrabberCallback& grabber = m_pCapture->m_callback;
    if (!m_bPhotoTaken) {
        grabber.folder.clear();
        grabber.pauseAfterSnapshot = true;
        // The request comes after the settings that belong to it, because the capture thread can
        // act on it at once. IsShotHeld takes its return to false as the sign that the frame is
        // kept.
        grabber.snapshotRequested = true;
        m_bPhotoTaken = true;
        m_pWindow->setButtonTexts(kRetry, kConfirm);
        return;
    }
    // The rejected shot is dropped, so that "确定" can only send a later one.
    grabber.snapshotRequested = false;
    grabber.TakeFrameCopy();
    // The shot had paused the capture, so the live picture needs this to continue.
    m_pCapture->Run();
    m_bPhotoTaken = false;
    m_pWindow->setButtonTexts(kShoot, kCancel);
}

void CCameraWin::OnFinish() {
    // Once the window is gone, a further click or close event posts no second record.
    if (!m_pWindow)
        return;
    if (m_bPhotoTaken) {
        // Between the click and the next frame there is nothing to send yet; the user can confirm
        // again.
        if (!IsShotHeld())
            return;
        const SampleGrabberCallback::HeldFrame held = m_pCapture->m_callback.TakeFrameCopy();
        const std::vector<uint8_t> rgba = CameraFrameToRgba(held.pixels.data(), static_cast<int>(held.pixels.size()),
                                                            held.width, held.height, held.bitsPerPixel);
        // A shot that cannot be converted posts nothing and leaves the window open for a retry.
        if (rgba.empty())
            return;
        GetReturnBufServices().PostReturnBuf(kBufPhoto, m_nRequestId, held.width, held.height,
                                             static_cast<int>(rgba.size()), rgba.data());
    } else {
        GetReturnBufServices().PostReturnBuf(kBufPhoto, m_nRequestId, 0, 0, 0, nullptr);
    }
    Close();
}

void CCameraWin::Close() {
    // The capture stops first, as its callback points to this object. Resetting the window empties
    // the pointer before the window is destroyed, so a close event raised meanwhile finds none and
    // is ignored.
    if (m_pCapture)
        m_pCapture->Teardown();
    m_pWindow.reset();
    m_bPhotoTaken = false;
}
