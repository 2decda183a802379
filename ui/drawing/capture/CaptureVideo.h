#pragma once

#include "os/camera/CameraSource.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Results of the capture operations, in the values callers of a capture graph test for.
constexpr int kCaptureOk = 0;
constexpr int kCaptureFalse = 1;
constexpr int kCaptureFail = static_cast<int>(0x80004005u);
constexpr int kCapturePointer = static_cast<int>(0x80004003u);
constexpr int kCaptureNotFound = static_cast<int>(0x80040216u);

// A camera frame (bottom-up blue, green, red rows of 24 or 32 bits, each row padded to 4 bytes) as RGBA,
// top row first, alpha 255; empty when the frame is shorter than its size needs.
std::vector<uint8_t> CameraFrameToRgba(const uint8_t* frame, int length, int width, int height, int bitsPerPixel);

// Takes every frame of the capture thread: hands it to the frame callback and, on request, saves one
// as a time-stamped JPEG or BMP file in a folder or keeps a copy of it in memory. Frames are bottom-up
// rows of blue, green, red (and an unused byte at 32 bits), each row padded to 4 bytes.
class SampleGrabberCallback {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    struct HeldFrame {
        int width = 0;
        int height = 0;
        int bitsPerPixel = 0;
        std::vector<uint8_t> pixels;
    };

    // Capture thread. kCaptureFalse without a request; the request is cleared once a frame is taken.
    int BufferCB(double time, const uint8_t* buffer, int length);
    // The frame copy kept by a snapshot without a folder (under its lock, as the capture thread writes it).
    HeldFrame TakeFrameCopy();
    // "<folder>/yyyymmddhhmmssmmmone.jpg" (or ".bmp") at the clock's local time.
    std::string SnapshotPath() const;

    std::atomic<bool> snapshotRequested{false};
    bool pauseAfterSnapshot = true;
    bool saveAsJpeg = false;
    int frameWidth = 0;
    int frameHeight = 0;
    int bitsPerPixel = 0;
    std::string folder;
    std::function<void(const std::string&)> savedCallback;
    std::function<void(const uint8_t*, int)> frameCallback;
    // Called when a snapshot asks the capture to pause.
    std::function<void()> pause;
    Clock clock = [] { return std::chrono::system_clock::now(); };

private:
    bool SaveJpeg(const std::string& path, const uint8_t* buffer, int length) const;
    bool SaveBmp(const std::string& path, const uint8_t* buffer, int length) const;

    std::mutex m_copyLock;
    HeldFrame m_frameCopy;
};

// Runs the first camera on a capture thread and hands its frames to the grabber callback. The preview is
// drawn by the window that owns the capture, at the place PlaceVideoWindow last gave.
class CaptureVideo {
public:
    using SourceFactory = std::function<std::unique_ptr<os::CameraSource>()>;
    using DeviceLister = std::function<std::vector<std::string>(size_t most)>;
    struct Placement {
        int x = 0;
        int width = 0;
        int height = 0;
    };
    static constexpr int kMaxDevices = 10;

    // Cameras come from input unless a test gives its own sources and names.
    explicit CaptureVideo(os::CameraInput input);
    CaptureVideo(SourceFactory factory, DeviceLister lister);
    ~CaptureVideo();
    CaptureVideo(const CaptureVideo&) = delete;
    CaptureVideo& operator=(const CaptureVideo&) = delete;

    // kCaptureNotFound without a camera; otherwise the names (at most 10) and their count.
    int EnumerateDevices();
    // Opens the first camera at 640 x 480 in 32-bit frames, else 24-bit ones, and starts the capture
    // thread; a running capture starts again. A width or height of 0 keeps the preview's place.
    int Start(int x, int width, int height);
    void PlaceVideoWindow(int x, int width, int height);
    // Runs the capture again after a snapshot paused it.
    void Run();
    void Teardown();

    bool IsRunning() const { return m_bRunning; }
    bool IsPaused() const;
    Placement GetPlacement() const { return m_placement; }

    int m_nDeviceCount = 0;
    std::vector<std::string> m_deviceNames;
    int m_nBitsPerPixel = 0;
    SampleGrabberCallback m_callback;

private:
    void CaptureLoop(os::CameraLayout layout);
    void Pause();

    SourceFactory m_factory;
    DeviceLister m_lister;
    std::unique_ptr<os::CameraSource> m_source;
    std::thread m_thread;
    mutable std::mutex m_stateLock;
    std::condition_variable m_resumed;
    bool m_bPaused = false;
    bool m_bStopping = false;
    bool m_bRunning = false;
    Placement m_placement;
};
