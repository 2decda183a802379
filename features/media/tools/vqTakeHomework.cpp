/*
 * Runs a window that collects homework photos from the camera or from picked files and hands them
 * to a callback. Open builds the elements, starts the camera and forces single mode. The camera
 * thread passes frames through m_frame under m_frameLock and queues saved photos for the UI
 * thread, where the other state is handled. Final answers, cancel and example included, go through
 * Deliver, which sets m_done, stops the camera and closes the window later. The output folder has
 * to be set before Open for the shutter to work.
 */
#include "features/media/tools/vqTakeHomework.h"

#include "os/gtk/GtkLater.h"
#include "os/gtk/GtkQuestionDialog.h"
#include "os/gtk/GtkSession.h"
#include "platform/win/vqFileDialogs.h"
#include "platform/win/vqGtkHost.h"

#include <cairo.h>
#include <gdk/gdkkeysyms.h>
#include <glib.h>

#include <algorithm>
#include <filesystem>

namespace {

// Shared by the preview's bottom offset and the bar's top offset, so the two meet without a gap.
constexpr int kBarHeight = 135;
const char* const kAlbumText = "相册";
const char* const kDoneText = "完成";
const char* const kCancelJson = R"({"type":"cancel"})";

// The anchor is kept as a raw pointer into another element's layout, so that element has to live
// as long as this one. BuildElements ensures it by putting them all in m_widget.children together.
std::shared_ptr<CWindowBase> MakeElement(const CLayout* anchor, int width, int height) {
    auto element = std::make_shared<CWindowBase>();
    element->layout.SetSize(width, height);
    element->layout.anchor = anchor;
    return element;
}

void SetBackground(CWindowBase& element, int borderWidth, uint32_t borderColour, int radius, uint32_t fill) {
    element.borderWidth = borderWidth;
    element.borderColour = borderColour;
    element.radius = radius;
    element.fill = fill;
}

// The largest 4:3 rectangle inside area, centred.
os::ScreenRect FourThirdsIn(const os::ScreenRect& area) {
    int width = area.width(), height = area.height();
    // Cross-multiplying compares the shapes without fractions. An area of 1920 x 945 gives 3780 <
    // 5760, so the width becomes 1260 and the left margin 330.
    if (4 * height < 3 * width)
        width = 4 * height / 3;
    else
        height = 3 * width / 4;
    const int left = area.left + (area.width() - width) / 2, top = area.top + (area.height() - height) / 2;
    return {left, top, left + width, top + height};
}

}  // namespace

vqTakeHomework::vqTakeHomework(CaptureFactory capture, os::FileDialog& dialog)
    : m_captureFactory(std::move(capture)), m_dialog(dialog), m_text("Microsoft YaHei", 20) {}

vqTakeHomework::~vqTakeHomework() {
    // A request still open gets its cancel answer even when the object goes away. StopCamera is
    // called again for the case where Deliver was not needed; the camera callbacks use this object
    // and must have ended before its members go.
    if (!m_done)
        Deliver({}, kCancelJson);
    StopCamera();
}

void vqTakeHomework::SetOutputFolder(const std::string& folder) {
    m_folder = folder;
}

bool vqTakeHomework::Open(void* parent, int requestId, ResultCallback onResult) {
    // The earlier request is answered under its own id, before m_requestId and m_onResult are
    // replaced.
    if (!m_done)
        Deliver({}, kCancelJson);
    if (!vqGtkHost::Ensure())
        return false;
    os::GtkSession::OwnerPlace place;
    // parent carries a window id in a pointer's clothing; it is never dereferenced.
    const unsigned long host = static_cast<unsigned long>(reinterpret_cast<uintptr_t>(parent));
    if (!os::GtkSession::windowPlace(host, &place) || place.width <= 0 || place.height <= 0)
        return false;
    m_window = os::GtkToolWindow::show(os::GtkToolWindow::Kind::Tool, place.x, place.y, place.width,
                                       place.height, this);
    if (!m_window)
        return false;
    // Request state is stored only once the window exists. An Open that returns false therefore
    // keeps no callback and will not call it.
    m_requestId = requestId;
    m_onResult = std::move(onResult);
    m_done = false;
    // Emptied before SetSingleMode below, which would otherwise ask whether to discard the last
    // request's photos.
    m_photos.clear();
    m_savedOnItsWay = 0;
    // The order matters: BuildElements computes m_placeholder, which StartCamera passes on as the
    // capture size, and creates the children that SetSingleMode updates. Force is needed because
    // m_single may already be true, and the elements would then keep their initial look.
    BuildElements(place.width, place.height);
    StartCamera();
    SetSingleMode(true, true);
    return true;
}

void vqTakeHomework::BuildElements(int width, int height) {
    m_root.SetSize(width, height);
    m_widget.children.clear();
    auto window = MakeElement(nullptr, width, height);
    window->fill = 0xFF7F7F7F;
    auto preview = MakeElement(&m_root, 0, 0);
    preview->layout.mode = CLayout::kOffsets;
    preview->layout.align = {0, 0, 0, kBarHeight};
    preview->onPaint = [this](cairo_t* cr, const os::ScreenRect& area) { PaintPreview(cr, area); };
    // Needs m_root's size and the preview's offsets set above. The same rectangle later serves as
    // the capture size and as the target of each painted frame.
    m_placeholder = FourThirdsIn(preview->layout.GetBoxRect());
    auto placeholder = MakeElement(&preview->layout, m_placeholder.width(), m_placeholder.height());
    placeholder->layout.AlignIn(0.5f, 0.5f, &preview->layout);
    placeholder->visible = false;
    auto back = MakeElement(nullptr, 45, 45);
    back->layout.AlignIn(0, 0, &m_root);
    back->layout.margin = {0, 15, 0, 15};
    back->picture = "images/takehomework/back.png";
    back->pictureWidth = back->pictureHeight = 30;
    back->onClick = [this](CWindowBase&, int, int) { OnBack(); };
    auto mode = MakeElement(&m_root, 181, 46);
    mode->layout.align = {0.5f, 0, 0.5f, 1};
    mode->layout.margin = {0, 14, 0, 0};
    mode->onClick = [this](CWindowBase& element, int x, int) {
        // The left half of the switch picks single mode and the right half multi: with the box at
        // 800 and 181 wide, x below 890 means single.
        const os::ScreenRect box = element.layout.GetBoxRect();
        SetSingleMode(x < box.left + box.width() / 2, false);
    };
    auto example = MakeElement(&m_root, 90, 37);
    example->layout.align = {1, 0, 0, 1};
    example->layout.margin = {22, 18, 22, 18};
    SetBackground(*example, 1, 0xFF666666, 18, 0xFF666666);
    example->picture = "images/takehomework/play.png";
    example->pictureWidth = example->pictureHeight = 18;
    example->pictureLeft = 15;
    example->text = "　示例";
    example->textColour = 0xFF0FE0C0;
    example->fontSize = 16;
    example->onClick = [this](CWindowBase&, int, int) { OnExample(); };
    auto bar = MakeElement(&m_root, 0, 0);
    bar->layout.mode = CLayout::kOffsets;
    bar->layout.align = {0, -kBarHeight, 0, 0};
    bar->fill = 0xFF000000;
    auto thumbnail = MakeElement(&bar->layout, 66, 66);
    thumbnail->layout.align = {0, 0.5f, 1, 0.5f};
    thumbnail->layout.margin = {22, 22, 22, 22};
    SetBackground(*thumbnail, 1, 0xFF7F7F7F, 2, 0xFF7F7F7F);
    thumbnail->pictureIsFile = true;
    thumbnail->pictureWidth = 88;
    thumbnail->pictureHeight = 66;
    thumbnail->onClick = [](CWindowBase&, int, int) {};
    auto badge = MakeElement(&thumbnail->layout, 22, 22);
    badge->layout.align = {1, 0, 0, 1};
    badge->layout.margin = {0, -11, -11, 0};
    SetBackground(*badge, 1, 0xFF0DDBBD, 11, 0xFF0DDBBD);
    badge->text = "0";
    badge->textColour = 0xFFFFFFFF;
    badge->fontSize = 14;
    auto shutter = MakeElement(&bar->layout, 90, 90);
    shutter->layout.align = {0.5f, 0.5f, 0.5f, 0.5f};
    SetBackground(*shutter, 1, 0xFF333333, 45, 0xFF333333);
    shutter->picture = "images/takehomework/camera.png";
    shutter->pictureWidth = shutter->pictureHeight = 52;
    shutter->onClick = [this](CWindowBase&, int, int) { OnShutter(); };
    auto album = MakeElement(nullptr, 90, 45);
    album->layout.AlignIn(1, 0.5f, &bar->layout);
    album->layout.margin = {45, 45, 45, 45};
    SetBackground(*album, 2, 0xFF0DDBBD, 7, 0);
    album->text = kAlbumText;
    album->textColour = 0xFF0DDBBC;
    album->onClick = [this](CWindowBase&, int, int) { OnAlbum(); };
    // kThumbnail, kBadge, kAlbum and kModeSwitch index into this list, so a change of order has to
    // be matched there.
    m_widget.children = {window, preview,   placeholder, back,    mode, example,
                         bar,    thumbnail, badge,       shutter, album};
}

void vqTakeHomework::StartCamera() {
    std::unique_ptr<CaptureVideo> capture = m_captureFactory ? m_captureFactory() : nullptr;
    // Without a camera the window still opens: the shutter does nothing, while the album and the
    // other buttons work.
    if (!capture || capture->EnumerateDevices() != kCaptureOk || capture->m_nDeviceCount == 0)
        return;
    SampleGrabberCallback& grabber = capture->m_callback;
    // grabber is part of the capture object on the heap, so the reference stays valid when the
    // unique_ptr moves into m_capture. The callbacks are set before Start, so the first frame
    // already finds them.
    grabber.frameCallback = [this, &grabber](const uint8_t* frame, int length) {
        OnFrame(grabber, frame, length);
    };
    if (!m_folder.empty()) {
        grabber.folder = m_folder;
        grabber.saveAsJpeg = true;
        grabber.pauseAfterSnapshot = false;
        grabber.savedCallback = [this, alive = std::weak_ptr<int>(m_alive)](const std::string& path) {
            // Counted before the call is queued, because OnPhotoSaved lowers the count and may run
            // at once on the UI thread. Until then the shutter sees a photo on its way.
            ++m_savedOnItsWay;
            os::GtkRunLater(alive, [this, path] { OnPhotoSaved(path); });
        };
    }
    if (capture->Start(0, m_placeholder.width(), m_placeholder.height()) != kCaptureOk)
        return;
    // Set only after a successful start, so a non-null m_capture means a started camera. On
    // failure the local pointer destroys the capture.
    m_capture = std::move(capture);
}

void vqTakeHomework::StopCamera() {
    if (!m_capture)
        return;
    // Joins the camera thread: no frame or saved photo is reported after this.
    m_capture->Teardown();
    m_capture.reset();
}

// Camera thread: the frame is copied when the UI thread is not reading the last one, else dropped.
void vqTakeHomework::OnFrame(const SampleGrabberCallback& grabber, const uint8_t* frame, int length) {
    {
        std::unique_lock<std::mutex> lock(m_frameLock, std::try_to_lock);
        if (!lock.owns_lock())
            return;
        m_frame.width = grabber.frameWidth;
        m_frame.height = grabber.frameHeight;
        m_frame.bitsPerPixel = grabber.bitsPerPixel;
        m_frame.pixels.assign(frame, frame + length);
        m_frameFresh = true;
    }
    // At most one redraw is queued at a time; frames arriving meanwhile just replace m_frame, so a
    // slow UI thread does not pile up work.
    if (!m_redrawPosted.exchange(true)) {
        os::GtkRunLater(m_alive, [this] {
            // Cleared before the redraw, so a frame that arrives from now on can queue the next
            // one.
            m_redrawPosted = false;
            if (m_window)
                m_window->redraw();
        });
    }
}

void vqTakeHomework::PaintPreview(cairo_t* cr, const os::ScreenRect& area) {
    SampleGrabberCallback::HeldFrame frame;
    {
        // The lock covers only the copy. Converting and drawing happen outside it, so the camera
        // thread drops few frames.
        std::lock_guard<std::mutex> lock(m_frameLock);
        frame = m_frame;
    }
    const std::vector<uint8_t> rgba =
        CameraFrameToRgba(frame.pixels.data(), static_cast<int>(frame.pixels.size()), frame.width,
                          frame.height, frame.bitsPerPixel);
    // With no usable frame the picture is skipped, but the guide lines below are still drawn.
    if (!rgba.empty() && frame.width > 0 && frame.height > 0) {
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame.width, frame.height);
        unsigned char* pixels = cairo_image_surface_get_data(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const uint8_t* in = rgba.data() + (static_cast<size_t>(y) * frame.width + x) * 4;
                uint8_t* out = pixels + static_cast<size_t>(y) * stride + x * 4;
                // Cairo's RGB24 pixel is a 32-bit word, stored on little-endian machines as blue,
                // green, red and an unused byte, so red and blue swap places.
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                out[3] = 0xFF;
            }
        }
        // Cairo has to be told that the pixels were written directly, or it may use stale cached
        // content.
        cairo_surface_mark_dirty(picture);
        cairo_save(cr);
        cairo_rectangle(cr, m_placeholder.left, m_placeholder.top, m_placeholder.width(),
                        m_placeholder.height());
        cairo_clip(cr);
        cairo_translate(cr, m_placeholder.left, m_placeholder.top);
        // The axes scale separately, so a frame that is not 4:3 is stretched to fill: 1280 x 720
        // into 1260 x 945 scales by about 0.98 across and 1.31 down.
        cairo_scale(cr, static_cast<double>(m_placeholder.width()) / frame.width,
                    static_cast<double>(m_placeholder.height()) / frame.height);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(picture);
    }
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1);
    for (int third = 1; third <= 2; ++third) {
        // Multiplying before dividing keeps the thirds exact: a height of 945 gives lines at 315
        // and 630.
        const int y = area.top + area.height() * third / 3, x = area.left + area.width() * third / 3;
        cairo_move_to(cr, area.left, y + 0.5);
        cairo_line_to(cr, area.right, y + 0.5);
        cairo_move_to(cr, x + 0.5, area.top);
        cairo_line_to(cr, x + 0.5, area.bottom);
    }
    cairo_stroke(cr);
}

void vqTakeHomework::OnPaint(cairo_t* cr, int, int) {
    m_widget.Paint(cr, m_text);
}

void vqTakeHomework::OnButton(os::GtkToolWindow::Press press, int button, int x, int y) {
    // Only the left button counts. After Deliver the window lives on until the queued close, and
    // presses in that time are ignored.
    if (button != 1 || m_done)
        return;
    if (press == os::GtkToolWindow::Press::Down)
        m_widget.MouseDown(x, y);
    else if (press == os::GtkToolWindow::Press::Up)
        m_widget.MouseUp(x, y);
    // A click handler may have run a dialog's main loop, in which a queued close can already have
    // destroyed the window.
    if (m_window)
        m_window->redraw();
}

void vqTakeHomework::OnKey(unsigned int keyval, const std::string&) {
    if (keyval == GDK_KEY_Escape && !m_done)
        OnBack();
}

void vqTakeHomework::OnShutter() {
    // One photo at a time: a press while one is asked for or on its way takes none, so nine is never
    // passed and a single-mode window never hands back two. A photo that could not be written asks for
    // nothing more, and the next press tries again.
    if (m_done || !m_capture || m_folder.empty() || m_capture->m_callback.snapshotRequested.load() ||
        m_savedOnItsWay.load() > 0 || static_cast<int>(m_photos.size()) >= kMaxPhotos)
        return;
    // This only raises a flag for the camera side. The photo comes back through savedCallback and
    // then OnPhotoSaved.
    m_capture->m_callback.snapshotRequested = true;
}

void vqTakeHomework::OnPhotoSaved(const std::string& path) {
    // Lowered on every path, the discarding one too, or the shutter would stay blocked.
    --m_savedOnItsWay;
    if (m_done || static_cast<int>(m_photos.size()) >= kMaxPhotos) {
        // A photo that arrives too late is reported to nobody, so its file is deleted. The error
        // code form keeps a failed removal from throwing.
        std::error_code error;
        std::filesystem::remove(path, error);
        return;
    }
    m_photos.push_back(path);
    if (m_single) {
        Deliver(m_photos, {});
        return;
    }
    ShowPhotoCount();
}

void vqTakeHomework::ShowPhotoCount() {
    CWindowBase& thumbnail = *m_widget.children[kThumbnail];
    CWindowBase& badge = *m_widget.children[kBadge];
    // The same condition decides in OnAlbum whether the button finishes or opens the file dialog,
    // so the two have to change together.
    const bool any = !m_single && !m_photos.empty();
    thumbnail.visible = badge.visible = any;
    thumbnail.picture = any ? m_photos.back() : std::string();
    badge.text = std::to_string(m_photos.size());
    m_widget.children[kAlbum]->text = any ? kDoneText : kAlbumText;
    m_widget.children[kModeSwitch]->picture =
        m_single ? "images/takehomework/single.png" : "images/takehomework/multi.png";
    if (m_window)
        m_window->redraw();
}

void vqTakeHomework::OnAlbum() {
    if (m_done)
        return;
    // In multi mode with photos taken, the button reads as done and hands them over; otherwise it
    // picks files.
    if (!m_single && !m_photos.empty()) {
        Deliver(m_photos, {});
        return;
    }
    const size_t most = m_single ? 1 : kMaxPhotos;
    vqFileDialogs dialogs(m_dialog);
    const std::optional<std::vector<std::string>> chosen =
        dialogs.OpenFiles(static_cast<int>(most), "PickDir", ".jpg;.jpeg;.png;.gif;.bmp", false);
    // The dialog ran the main loop: the window may have handed over its photos meanwhile.
    if (m_done)
        return;
    std::vector<std::string> picked;
    // A cancelled dialog counts as an empty choice. Paths that are not valid UTF-8 or not regular
    // files are skipped without using up a place, and those beyond the limit are dropped.
    for (const std::string& path : chosen ? *chosen : std::vector<std::string>{}) {
        std::error_code error;
        if (picked.size() < most &&
            g_utf8_validate(path.c_str(), static_cast<gssize>(path.size()), nullptr) &&
            std::filesystem::is_regular_file(path, error))
            picked.push_back(path);
    }
    if (picked.empty()) {
        // An empty pick is reported with neither paths nor JSON, and the window stays open. The
        // callback can therefore run more than once for a request, and this answer is not the
        // last.
        if (m_onResult)
            m_onResult(m_requestId, {}, {});
        return;
    }
    Deliver(picked, {});
}

void vqTakeHomework::OnBack() {
    Deliver({}, kCancelJson);
}

void vqTakeHomework::OnExample() {
    Deliver({}, m_single ? R"({"type":"demo","single":true})" : R"({"type":"demo","single":false})");
}

void vqTakeHomework::SetSingleMode(bool single, bool force) {
    if (single == m_single && !force)
        return;
    // Only a change to single mode gives photos up. A refusal returns before m_single changes, so
    // the switch keeps its picture. Clearing empties the list but leaves the files on disk.
    if (single && !m_photos.empty()) {
        if (!os::GtkQuestionDialog::ask("警告", "是否放弃已拍摄的照片?"))
            return;
        m_photos.clear();
    }
    m_single = single;
    ShowPhotoCount();
}

void vqTakeHomework::Deliver(const std::vector<std::string>& paths, const std::string& json) {
    if (m_done)
        return;
    // Set first, so a call that comes back in from the callback returns at once and the final
    // answer is given once. The camera stops before the callback runs, so no new photo is reported
    // behind it.
    m_done = true;
    StopCamera();
    if (m_onResult)
        m_onResult(m_requestId, paths, json);
    // Not from inside the window's own signal: it goes once the handler has returned.
    os::GtkRunLater(m_alive, [this] { m_window.reset(); });
}
