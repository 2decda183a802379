#pragma once

#include "features/media/tools/vqToolText.h"
#include "features/media/tools/CWindowBase.h"
#include "os/FileDialog.h"
#include "os/gtk/GtkToolWindow.h"
#include "platform/win/CTakeHomework.h"
#include "ui/drawing/capture/CaptureVideo.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The homework camera window over the page's host window: a live preview with the grid of thirds, the
// bar with thumbnail, badge, shutter and album (or done), and back, the single/multi switch and the
// example across the top. One photo in single mode, up to nine in multi mode, or pictures picked from
// files, are handed back as one result; back and example hand back their JSON text. Every window hands
// back exactly one result, also when it is destroyed while open ({"type":"cancel"}). UI thread; the
// camera thread only copies frames and reports saved photos, which the UI thread takes in.
class vqTakeHomework : public CTakeHomework, private os::GtkToolWindow::Listener {
public:
    static constexpr int kMaxPhotos = 9;
    using CaptureFactory = std::function<std::unique_ptr<CaptureVideo>()>;

    // dialog: the album's picker.
    vqTakeHomework(CaptureFactory capture, os::FileDialog& dialog);
    ~vqTakeHomework() override;

    void SetOutputFolder(const std::string& folder) override;
    // parent: the X11 window it covers. False without a display or when the window cannot be made.
    bool Open(void* parent, int requestId, ResultCallback onResult) override;

    // For tests.
    unsigned long Window() const { return m_window ? m_window->x11Window() : 0; }
    bool HasCamera() const { return m_capture != nullptr; }
    bool Single() const { return m_single; }
    const std::vector<std::string>& Photos() const { return m_photos; }
    const CWindowBase& Element(int index) const { return *m_widget.children[static_cast<size_t>(index)]; }
    enum ElementIndex {
        kBack = 3,
        kModeSwitch = 4,
        kExample = 5,
        kThumbnail = 7,
        kBadge = 8,
        kShutter = 9,
        kAlbum = 10
    };

    void OnShutter();
    void OnAlbum();
    void OnBack();
    void OnExample();
    void SetSingleMode(bool single, bool force);

private:
    void OnPaint(cairo_t* cr, int width, int height) override;
    void OnButton(os::GtkToolWindow::Press press, int button, int x, int y) override;
    void OnMotion(int, int, bool) override {}
    void OnKey(unsigned int keyval, const std::string& text) override;

    void BuildElements(int width, int height);
    void StartCamera();
    void StopCamera();
    void OnFrame(const SampleGrabberCallback& grabber, const uint8_t* frame, int length);
    void OnPhotoSaved(const std::string& path);
    void PaintPreview(cairo_t* cr, const os::ScreenRect& area);
    void ShowPhotoCount();
    void Deliver(const std::vector<std::string>& paths, const std::string& json);

    CaptureFactory m_captureFactory;
    os::FileDialog& m_dialog;
    std::string m_folder;
    int m_requestId = 0;
    ResultCallback m_onResult;
    bool m_single = true;
    bool m_done = true;
    // Saved photos posted to the UI thread and not yet taken there.
    std::atomic<int> m_savedOnItsWay{0};
    std::vector<std::string> m_photos;

    std::unique_ptr<CaptureVideo> m_capture;
    std::mutex m_frameLock;
    SampleGrabberCallback::HeldFrame m_frame;  // the newest, guarded by m_frameLock
    bool m_frameFresh = false;                 // guarded by m_frameLock
    std::atomic<bool> m_redrawPosted{false};

    std::unique_ptr<os::GtkToolWindow> m_window;
    CWindowWidget m_widget;
    CLayout m_root;
    os::ScreenRect m_placeholder;  // the largest 4:3 size inside the preview, centred
    vqToolText m_text;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
