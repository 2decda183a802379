#pragma once

#include "os/camera/CameraSource.h"
#include "os/gtk/GtkCameraWindow.h"
#include "ui/drawing/capture/CaptureVideo.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// The window in which the user takes a photo with the first camera: a 640 x 480 live picture, "拍摄"
// (then "重试") and "取消" (then "确定") below it. The photo reaches the application as kind 3 with the
// request id: width, height and RGBA pixels, top row first; a cancelled or closed window sends the
// empty record. Frames reach the UI thread only as the latest one, handed over under a lock. UI thread.
class CCameraWin {
public:
    static constexpr int kBufPhoto = 3;

    // Where the cameras come from: the fixed test pattern when the local settings ask for it
    // ("camera" section, "input": "testsrc"), else the first video capture device.
    static os::CameraInput ConfiguredInput();

    explicit CCameraWin(std::unique_ptr<CaptureVideo> capture);
    virtual ~CCameraWin();
    CCameraWin(const CCameraWin&) = delete;
    CCameraWin& operator=(const CCameraWin&) = delete;

    // Over the owner window's top-left corner; false (nothing shown, nothing posted) without a display,
    // without a camera or when it does not start.
    bool Open(int requestId);
    // "拍摄": the next frame is kept and the picture stops; "重试": the kept one goes, the picture runs.
    void OnShootOrRetry();
    // "确定" posts the kept frame (nothing, and the window stays, while none was grabbed yet); "取消"
    // and closing post the empty record. Then the camera stops and the window goes.
    void OnFinish();

    bool IsOpen() const { return m_pWindow != nullptr; }
    // A shot was asked for and its frame is kept.
    bool IsShotHeld() const { return m_bPhotoTaken && !m_pCapture->m_callback.snapshotRequested.load(); }
    os::GtkCameraWindow* Window() const { return m_pWindow.get(); }

private:
    void OnFrame(const uint8_t* frame, int length);
    bool NextPicture(os::GtkCameraWindow::Picture* picture);
    void Close();

    int m_nRequestId = 0;
    bool m_bPhotoTaken = false;
    std::unique_ptr<CaptureVideo> m_pCapture;
    std::unique_ptr<os::GtkCameraWindow> m_pWindow;
    std::mutex m_latestLock;
    SampleGrabberCallback::HeldFrame m_latest;  // guarded by m_latestLock
    bool m_bFresh = false;                      // guarded by m_latestLock
};
