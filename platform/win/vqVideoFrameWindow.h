#pragma once

#include "os/gtk/GtkVideoWindow.h"
#include "platform/win/vqVideoFrameQueue.h"

#include <memory>
#include <string>

// The window a decoded video stream shows in, over the visible web window or else the main view, with a
// "截图" button: the next frame drawn after a press is saved as "img<ticks>.jpg" in the user's temporary
// folder and reported as kind 10000 with value 1 and the path; Escape or a close request reports value 2
// and closes it. Frames come from any thread through the queue and are drawn on the UI thread. One
// window state for the whole process.
class vqVideoFrameWindow {
public:
    static constexpr int kBufVideoWindow = 10000;
    static constexpr int kSnapshotSaved = 1;
    static constexpr int kCancelled = 2;

    static vqVideoFrameWindow& Shared();

    // UI thread. A window that runs is closed first; false (frames ignored) without a display.
    bool Open(int width, int height);
    // Any thread: queued while the window runs, dropped otherwise.
    void Feed(int rowWidth, int rows, int stride, const void* pixels) {
        m_queue.Append(rowWidth, rows, stride, static_cast<const uint8_t*>(pixels));
    }
    // UI thread.
    void Close();
    // The "截图" button.
    void WantSnapshot() { m_bSnapshotWanted = true; }

    bool IsOpen() const { return m_pWindow != nullptr; }
    os::GtkVideoWindow* Window() const { return m_pWindow.get(); }
    const vqVideoFrameQueue& Queue() const { return m_queue; }

private:
    void OnTick();
    void OnCancel();
    // True with the path of the saved JPEG.
    bool SaveSnapshot(const vqVideoFrameQueue::Frame& frame, std::string* path) const;

    vqVideoFrameQueue m_queue;
    std::unique_ptr<os::GtkVideoWindow> m_pWindow;
    bool m_bSnapshotWanted = false;
};
