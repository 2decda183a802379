/*
 * Shows queued video frames in a window laid over another one and saves one as a JPEG on request.
 * Open places the window and then opens the queue; each tick takes at most one frame and draws it.
 * A button press only sets a flag, which the next tick that has a frame acts on. Results go out
 * through PostReturnBuf.
 */
#include "platform/win/vqVideoFrameWindow.h"

#include "base/vqEdition.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/image/ImageCodec.h"
#include "os/AtomicFile.h"
#include "os/MonotonicClock.h"
#include "os/gtk/GtkSession.h"
#include "platform/win/vqBrowserWindowServices.h"
#include "platform/win/vqGtkHost.h"
#include "runtime/vqAppFolderServices.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <filesystem>
#include <string_view>

namespace {

constexpr const char* kButton = "截图";
constexpr const char* kFont = "微软雅黑";
constexpr int kJpegQuality = 90;

// Over the visible web window's host, else over the main view.
bool ParentPlace(os::GtkSession::OwnerPlace* place) {
    vqBrowserWindowServices& browser = GetBrowserWindowServices();
    const int64_t page = browser.GetVisibleWebWindow();
    const unsigned long host = page ? browser.GetWebWindowHost(page) : 0;
    if (host && os::GtkSession::windowPlace(host, place))
        return true;
    if (os::GtkSession::ownerPlace(place))
        return true;
    cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView();
    if (!view)
        return false;
    // Last resort: just the size is filled in here, and the position stays as it was in place.
    place->width = static_cast<int>(view->getFrameSize().width);
    place->height = static_cast<int>(view->getFrameSize().height);
    return place->width > 0 && place->height > 0;
}

}  // namespace

vqVideoFrameWindow& vqVideoFrameWindow::Shared() {
    // Decoder threads may still feed at exit: the state is never destroyed.
    static vqVideoFrameWindow* shared = new vqVideoFrameWindow();
    return *shared;
}

bool vqVideoFrameWindow::Open(int width, int height) {
    // This comes before the checks, so an earlier window is gone even when Open returns false.
    Close();
    os::GtkSession::OwnerPlace parent;
    if (!vqGtkHost::Ensure() || !ParentPlace(&parent))
        return false;
    os::GtkVideoWindow::Look look;
    look.x = parent.x;
    look.y = parent.y;
    look.width = parent.width;
    look.height = parent.height;
    // The parent program's window has no capture button: nothing asks it for a picture.
    if (!vqEdition::IsParent())
        look.button = kButton;
    // With a parent of 1280 by 720 the button stands at 1130, 630; its 120 by 60 then leave 30 to
    // each far edge.
    look.buttonX = parent.width - 150;
    look.buttonY = parent.height - 90;
    look.buttonWidth = 120;
    look.buttonHeight = 60;
    look.fontFamily = kFont;
    look.fontPixels = 30;
    os::GtkVideoWindow::Listeners listeners;
    // Capturing this is sound for the Shared object, which is never destroyed.
    listeners.pressed = [this] { WantSnapshot(); };
    listeners.cancelled = [this] { OnCancel(); };
    listeners.tick = [this] { OnTick(); };
    m_pWindow = os::GtkVideoWindow::show(look, std::move(listeners));
    if (!m_pWindow)
        return false;
    // Opened last, so after a failed Open the queue is still closed and Feed drops its frames.
    m_queue.Open(width, height);
    return true;
}

void vqVideoFrameWindow::Close() {
    // Closing the queue first makes feeding threads' frames drop before the window goes.
    m_queue.Close();
    m_pWindow.reset();
    m_bSnapshotWanted = false;
}

void vqVideoFrameWindow::OnCancel() {
    Close();
    GetReturnBufServices().PostReturnBuf(kBufVideoWindow, 0, kCancelled, 0, 0, nullptr);
}

void vqVideoFrameWindow::OnTick() {
    vqVideoFrameQueue::Frame frame;
    // With no frame waiting, a wanted snapshot stays wanted until a later tick.
    if (!m_queue.TakeOldest(&frame))
        return;
    if (m_bSnapshotWanted) {
        // Cleared before saving, so a failed save is not retried on the next frame; it posts
        // nothing, and a new press is needed.
        m_bSnapshotWanted = false;
        std::string path;
        if (SaveSnapshot(frame, &path))
            GetReturnBufServices().PostReturnBuf(kBufVideoWindow, 0, kSnapshotSaved, 0,
                                                 static_cast<int>(path.size()) + 1, path.c_str());
    }
    // Must follow the snapshot, because the pixels are moved out of the frame here.
    m_pWindow->setPicture(frame.width, frame.height, std::move(frame.pixels));
}

bool vqVideoFrameWindow::SaveSnapshot(const vqVideoFrameQueue::Frame& frame, std::string* path) const {
    const std::string folder = GetAppFolderServices().GetUserTmpDir();
    if (folder.empty())
        return false;
    cocos2d::image::Pixels pixels;
    pixels.width = frame.width;
    pixels.height = frame.height;
    pixels.rgba = frame.pixels;
    // Turns blue, green, red, unused into RGBA: 10, 20, 30, 0 becomes 30, 20, 10, 255. The queue's
    // fourth byte may be 0, so it is set to opaque.
    for (size_t i = 0; i + 3 < pixels.rgba.size(); i += 4) {
        std::swap(pixels.rgba[i], pixels.rgba[i + 2]);
        pixels.rgba[i + 3] = 255;
    }
    std::vector<uint8_t> jpeg;
    if (!cocos2d::image::encodeJpeg(pixels, kJpegQuality, jpeg))
        return false;
    // The 32-bit count wraps after about 49.7 days; should a name repeat, Replace::Always lets the
    // new picture take the old one's place.
    const uint32_t ticks = static_cast<uint32_t>(os::MonotonicClock::milliseconds());
    *path = (std::filesystem::path(folder) / ("img" + std::to_string(ticks) + ".jpg")).string();
    std::string error;
    // Mode 0600 lets only the file's owner read and write it.
    if (os::AtomicFile::write(*path, std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()), 0600,
                              os::AtomicFile::Replace::Always, &error) == os::AtomicFile::Result::Written)
        return true;
    cocos2d::CCLog("video snapshot not written: %s", error.c_str());
    return false;
}
