#pragma once

#include "os/FileDialog.h"
#include "os/camera/CameraSource.h"
#include "os/gtk/GtkScanWindow.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// The QR scanning screen over the main window's client area: the first camera's pictures under a scan
// box, each one read for a QR code; the first text found, or one read from a picture file ("相册"), goes
// to the application as kind 8 with the request id and closes the screen; "<返回" sends the empty
// record. Without a camera the screen says so and only its two texts work. Camera pictures reach the UI
// thread only as the latest one, handed over under a lock. UI thread.
class CScanQRImageWin {
public:
    static constexpr int kBufQRText = 8;
    static constexpr int kTitleBarHeight = 54;
    using CameraFactory = std::function<std::unique_ptr<os::CameraSource>()>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    CScanQRImageWin(CameraFactory cameras, os::FileDialog& dialog,
                    Clock clock = [] { return std::chrono::steady_clock::now(); });
    virtual ~CScanQRImageWin();
    CScanQRImageWin(const CScanQRImageWin&) = delete;
    CScanQRImageWin& operator=(const CScanQRImageWin&) = delete;

    // Over the owner window's top-left corner at the client size; false without a display or for a
    // camera whose pictures come neither as YUYV nor as 24-bit rows.
    bool Open(int requestId, int clientWidth, int clientHeight, int boxWidth, int boxHeight);
    void Close();
    // "相册": a picture file read for a code; one without a code shows so for 4 seconds.
    void PickPicture();
    // The back key, which the main window gets since the scanner takes no focus: as "<返回" does. While
    // the picture dialog runs the key is taken and does nothing. False when the scanner is closed.
    bool Back();

    bool IsOpen() const { return m_pWindow != nullptr; }
    bool HasCamera() const { return m_source != nullptr; }
    os::GtkScanWindow* Window() const { return m_pWindow.get(); }

private:
    void CaptureLoop();
    void OnTick();
    void OnClick(int x, int y);
    void Follow();
    bool TakePicture(int* width, int* height, std::vector<uint8_t>* bgra);
    // Closes, then posts the text (the empty record for null).
    void Report(const std::string* text);

    CameraFactory m_cameras;
    os::FileDialog& m_dialog;
    Clock m_clock;
    int m_nRequestId = 0;
    int m_nClientWidth = 0;
    bool m_bBusy = false;
    std::chrono::steady_clock::time_point m_failedAt{};
    bool m_bFailed = false;
    std::unique_ptr<os::GtkScanWindow> m_pWindow;
    std::unique_ptr<os::CameraSource> m_source;
    os::CameraLayout m_layout = os::CameraLayout::TopDownYuyv;
    std::thread m_thread;
    std::mutex m_latestLock;
    os::CameraPicture m_latest;  // guarded by m_latestLock
    bool m_bFresh = false;       // guarded by m_latestLock
};
