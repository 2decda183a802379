#include "ui/drawing/capture/CaptureVideo.h"

#include "engine/core/CCCommon.h"
#include "engine/core/image/ImageCodec.h"
#include "os/AtomicFile.h"
#include "runtime/vqMediaLibrary.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr int kPreviewWidth = 640;
constexpr int kPreviewHeight = 480;
constexpr size_t kMaxPath = 259;
constexpr int kBmpHeaders = 54;
constexpr int kJpegQuality = 90;
// Pictures of the user stay the user's.
constexpr mode_t kSnapshotMode = 0600;

void putLe(std::string* out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<uint8_t> CameraFrameToRgba(const uint8_t* frame, int length, int width, int height, int bitsPerPixel) {
    const int bytesPerPixel = bitsPerPixel / 8;
    const size_t stride = static_cast<size_t>((static_cast<int64_t>(width) * bitsPerPixel + 31) / 32 * 4);
    if (!frame || width <= 0 || height <= 0 || (bytesPerPixel != 3 && bytesPerPixel != 4) ||
        static_cast<size_t>(length) < stride * static_cast<size_t>(height))
        return {};
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int row = 0; row < height; ++row) {
        const uint8_t* from = frame + static_cast<size_t>(height - 1 - row) * stride;
        uint8_t* to = rgba.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x, from += bytesPerPixel, to += 4) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = 255;
        }
    }
    return rgba;
}

int SampleGrabberCallback::BufferCB(double /*time*/, const uint8_t* buffer, int length) {
    if (frameCallback)
        frameCallback(buffer, length);
    if (!snapshotRequested.load())
        return kCaptureFalse;
    if (!buffer)
        return kCapturePointer;
    if (folder.empty()) {
        std::lock_guard<std::mutex> lock(m_copyLock);
        if (m_frameCopy.pixels.empty())
            m_frameCopy.pixels.resize(static_cast<size_t>(length));
        if (m_frameCopy.pixels.size() == static_cast<size_t>(length)) {
            std::memcpy(m_frameCopy.pixels.data(), buffer, static_cast<size_t>(length));
            m_frameCopy.width = frameWidth;
            m_frameCopy.height = frameHeight;
            m_frameCopy.bitsPerPixel = bitsPerPixel;
        }
        snapshotRequested = false;
    } else {
        const std::string path = SnapshotPath();
        const bool saved = saveAsJpeg ? SaveJpeg(path, buffer, length) : SaveBmp(path, buffer, length);
        // Done with this request before it is reported: the report may ask for the next photo at once.
        snapshotRequested = false;
        if (!saved) {
            cocos2d::CCLog("camera snapshot not written: %s", path.c_str());
        } else if (savedCallback) {
            savedCallback(path);
        }
    }
    if (pauseAfterSnapshot && pause)
        pause();
    return kCaptureOk;
}

SampleGrabberCallback::HeldFrame SampleGrabberCallback::TakeFrameCopy() {
    std::lock_guard<std::mutex> lock(m_copyLock);
    return m_frameCopy;
}

std::string SampleGrabberCallback::SnapshotPath() const {
    const auto now = clock();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char name[96];
    std::snprintf(name, sizeof(name), "/%04d%02d%02d%02d%02d%02d%03done.%s", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms),
                  saveAsJpeg ? "jpg" : "bmp");
    const std::string path = folder + name;
    return path.size() <= kMaxPath ? path : std::string();
}

bool SampleGrabberCallback::SaveJpeg(const std::string& path, const uint8_t* buffer, int length) const {
    cocos2d::image::Pixels pixels;
    pixels.width = frameWidth;
    pixels.height = frameHeight;
    pixels.rgba = CameraFrameToRgba(buffer, length, frameWidth, frameHeight, bitsPerPixel);
    std::vector<uint8_t> encoded;
    std::string error;
    return !path.empty() && !pixels.rgba.empty() && cocos2d::image::encodeJpeg(pixels, kJpegQuality, encoded) &&
           os::AtomicFile::write(path, std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()),
                                 kSnapshotMode, os::AtomicFile::Replace::Always,
                                 &error) == os::AtomicFile::Result::Written;
}

bool SampleGrabberCallback::SaveBmp(const std::string& path, const uint8_t* buffer, int length) const {
    if (path.empty() || length < 0)
        return false;
    std::string file;
    file.reserve(kBmpHeaders + static_cast<size_t>(length));
    file += "BM";
    putLe(&file, static_cast<uint32_t>(kBmpHeaders + length), 4);
    putLe(&file, 0, 4);
    putLe(&file, kBmpHeaders, 4);
    putLe(&file, 40, 4);
    putLe(&file, static_cast<uint32_t>(frameWidth), 4);
    putLe(&file, static_cast<uint32_t>(frameHeight), 4);
    putLe(&file, 1, 2);
    putLe(&file, static_cast<uint32_t>(bitsPerPixel), 2);
    file.append(24, '\0');
    file.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
    std::string error;
    return os::AtomicFile::write(path, file, kSnapshotMode, os::AtomicFile::Replace::Always, &error) ==
           os::AtomicFile::Result::Written;
}

CaptureVideo::CaptureVideo(os::CameraInput input)
    : CaptureVideo(
          [input] {
              vqInitMediaLibrary();
              return os::makeCamera(input);
          },
          [input](size_t most) { return os::listCameras(input, most); }) {}

CaptureVideo::CaptureVideo(SourceFactory factory, DeviceLister lister)
    : m_factory(std::move(factory)), m_lister(std::move(lister)) {
    m_callback.pause = [this] { Pause(); };
}

CaptureVideo::~CaptureVideo() {
    Teardown();
}

int CaptureVideo::EnumerateDevices() {
    m_deviceNames = m_lister(kMaxDevices);
    m_nDeviceCount = static_cast<int>(m_deviceNames.size());
    return m_deviceNames.empty() ? kCaptureNotFound : kCaptureOk;
}

int CaptureVideo::Start(int x, int width, int height) {
    if (m_bRunning)
        Teardown();
    m_source = m_factory();
    std::string why;
    if (!m_source || !m_source->open(kPreviewWidth, kPreviewHeight, &why)) {
        cocos2d::CCLog("camera: %s", why.c_str());
        m_source.reset();
        return kCaptureFail;
    }
    os::CameraLayout layout = os::CameraLayout::BottomUpBgr32;
    if (m_source->canDeliver(os::CameraLayout::BottomUpBgr32)) {
        m_nBitsPerPixel = 32;
    } else if (m_source->canDeliver(os::CameraLayout::BottomUpBgr24)) {
        layout = os::CameraLayout::BottomUpBgr24;
        m_nBitsPerPixel = 24;
    } else {
        m_source.reset();
        return kCaptureFail;
    }
    m_callback.bitsPerPixel = m_nBitsPerPixel;
    if (width > 0 && height > 0)
        PlaceVideoWindow(x, width, height);
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        m_bPaused = false;
        m_bStopping = false;
    }
    m_thread = std::thread([this, layout] { CaptureLoop(layout); });
    m_bRunning = true;
    return kCaptureOk;
}

void CaptureVideo::PlaceVideoWindow(int x, int width, int height) {
    m_placement = {x, width, height};
}

void CaptureVideo::CaptureLoop(os::CameraLayout layout) {
    os::CameraPicture picture;
    while (m_source->read(layout, &picture)) {
        m_callback.frameWidth = picture.width;
        m_callback.frameHeight = picture.height;
        m_callback.BufferCB(0, picture.pixels.data(), static_cast<int>(picture.pixels.size()));
        std::unique_lock<std::mutex> lock(m_stateLock);
        m_resumed.wait(lock, [this] { return !m_bPaused || m_bStopping; });
        if (m_bStopping)
            return;
    }
}

void CaptureVideo::Pause() {
    std::lock_guard<std::mutex> lock(m_stateLock);
    m_bPaused = true;
}

void CaptureVideo::Run() {
    std::lock_guard<std::mutex> lock(m_stateLock);
    m_bPaused = false;
    m_resumed.notify_all();
}

bool CaptureVideo::IsPaused() const {
    std::lock_guard<std::mutex> lock(m_stateLock);
    return m_bPaused;
}

void CaptureVideo::Teardown() {
    m_bRunning = false;
    if (m_source)
        m_source->interrupt();
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        m_bStopping = true;
        m_resumed.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
    m_source.reset();
}
