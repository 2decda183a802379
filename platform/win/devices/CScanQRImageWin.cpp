/*
 * Runs a QR scan from a camera or a picture file to the posted record. Open settles the camera and
 * its layout, shows the window and starts the capture thread, which keeps its newest picture in
 * m_latest; the window's ticks take it from there, decode it and show it. A found text and both
 * ways back meet in Report, which tears everything down through Close before it posts. m_bBusy
 * holds off decoding, clicks and the back key while the file dialog runs its own loop.
 */
#include "platform/win/devices/CScanQRImageWin.h"

#include "os/gtk/GtkSession.h"
#include "platform/win/devices/vqQRFrames.h"
#include "platform/win/vqGtkHost.h"
#include "runtime/vqTextTables.h"
#include "ui/drawing/vqReturnBufServices.h"
#include "vendor/zxinglib/ZxingLib.h"

namespace {

// The screen's texts, in the client's language.
constexpr const char* kTitle = "@scanqr_title";
constexpr const char* kBack = "@scanqr_back";
constexpr const char* kAlbum = "@scanqr_album";
constexpr const char* kHint = "@scanqr_hint";
constexpr const char* kNoCamera = "@scanqr_no_camera";
constexpr const char* kNoCode = "@scanqr_no_code";
constexpr const char* kFont = "宋体";
constexpr auto kFailureShown = std::chrono::seconds(4);
constexpr int kTextInset = 30;
constexpr int kTextHeight = 20;
// The caption's back and album labels take taps this wide: room for either text in the title font.
constexpr int kTextWidth = 80;

// The left and top edges count as inside, the right and bottom ones do not. With a 54 pixel title
// bar and 20 pixel text, top is 17, so y from 17 to 36 hits.
bool Within(int x, int y, int left, int right) {
    constexpr int top = (CScanQRImageWin::kTitleBarHeight - kTextHeight) / 2;
    return x >= left && x < right && y >= top && y < top + kTextHeight;
}

}  // namespace

CScanQRImageWin::CScanQRImageWin(CameraFactory cameras, os::FileDialog& dialog, Clock clock)
    : m_cameras(std::move(cameras)), m_dialog(dialog), m_clock(std::move(clock)) {}

CScanQRImageWin::~CScanQRImageWin() {
    Close();
}

// A camera that does not open is dropped and the screen still comes up without one, while a camera
// without a usable layout makes the whole call fail.
bool CScanQRImageWin::Open(int requestId, int clientWidth, int clientHeight, int boxWidth, int boxHeight) {
    Close();
    m_nRequestId = requestId;
    m_nClientWidth = clientWidth;
    if (!vqGtkHost::Ensure())
        return false;
    std::string why;
    m_source = m_cameras();
    if (m_source && !m_source->open(640, 480, &why))
        m_source.reset();
    if (m_source) {
        // YUYV is preferred when both layouts are offered. The choice is made before the capture
        // thread starts and stays fixed while it runs, so both threads read m_layout without the
        // lock.
        if (m_source->canDeliver(os::CameraLayout::TopDownYuyv))
            m_layout = os::CameraLayout::TopDownYuyv;
        else if (m_source->canDeliver(os::CameraLayout::BottomUpBgr24))
            m_layout = os::CameraLayout::BottomUpBgr24;
        else
            return Close(), false;
    }
    os::GtkScanWindow::Look look;
    os::GtkSession::OwnerPlace owner;
    if (os::GtkSession::ownerPlace(&owner)) {
        look.x = owner.x;
        look.y = owner.y;
    }
    look.width = clientWidth;
    look.height = clientHeight;
    look.titleBarHeight = kTitleBarHeight;
    look.title = GetRscString(kTitle, "");
    look.left = GetRscString(kBack, "");
    look.right = GetRscString(kAlbum, "");
    look.hint = GetRscString(kHint, "");
    look.textInset = kTextInset;
    look.boxWidth = boxWidth;
    look.boxHeight = boxHeight;
    look.fontAliasFile = vqGtkHost::FontAliasFile();
    look.fontFamily = kFont;
    look.fontPixels = kTextHeight;
    os::GtkScanWindow::Listeners listeners;
    listeners.clicked = [this](int x, int y) { OnClick(x, y); };
    listeners.tick = [this] { OnTick(); };
    m_pWindow = os::GtkScanWindow::show(look, std::move(listeners));
    // Close also gives back the camera that was opened above.
    if (!m_pWindow)
        return Close(), false;
    // The thread starts last because CaptureLoop uses m_source and m_layout from its first step.
    if (m_source)
        m_thread = std::thread([this] { CaptureLoop(); });
    else
        m_pWindow->setMessage(GetRscString(kNoCamera, ""));
    return true;
}

// The order matters: the interrupt lets a pending read end, the join waits for CaptureLoop, and
// only then may the source go, since the loop uses it without a lock. It can be called when
// nothing is open, as Open and the destructor do.
void CScanQRImageWin::Close() {
    if (m_source)
        m_source->interrupt();
    if (m_thread.joinable())
        m_thread.join();
    m_source.reset();
    m_pWindow.reset();
    m_bFailed = false;
    std::lock_guard<std::mutex> lock(m_latestLock);
    // A picture left over from this scan must not be taken for one of the next.
    m_bFresh = false;
}

// Capture thread.
void CScanQRImageWin::CaptureLoop() {
    os::CameraPicture picture;
    // The read waits for the camera outside the lock, so the UI thread is held up only for a swap.
    // The swap also hands the older picture's buffer back for the next read.
    while (m_source->read(m_layout, &picture)) {
        std::lock_guard<std::mutex> lock(m_latestLock);
        std::swap(m_latest, picture);
        m_bFresh = true;
    }
}

// Clearing m_bFresh means a picture is decoded at most once, and pictures that arrive between two
// ticks replace each other: of three, only the last is read. The conversion works on a local
// picture after the lock is released. An empty conversion counts as no picture.
bool CScanQRImageWin::TakePicture(int* width, int* height, std::vector<uint8_t>* bgra) {
    os::CameraPicture picture;
    {
        std::lock_guard<std::mutex> lock(m_latestLock);
        if (!m_bFresh)
            return false;
        m_bFresh = false;
        std::swap(picture, m_latest);
    }
    *width = picture.width;
    *height = picture.height;
    *bgra = m_layout == os::CameraLayout::TopDownYuyv
                ? vqQRFrames::FromYuyv(picture.pixels.data(), picture.pixels.size(), picture.width, picture.height,
                                       picture.stride)
                : vqQRFrames::FromBottomUpBgr24(picture.pixels.data(), picture.pixels.size(), picture.width,
                                                picture.height);
    return !bgra->empty();
}

// Following the owner and expiring the message go on while the dialog is open; only the decoding
// pauses. A failure noted at second 10 is cleared by the first tick at second 14 or later, and the
// screen then returns to the no-camera text if there is no camera.
void CScanQRImageWin::OnTick() {
    Follow();
    if (m_bFailed && m_clock() - m_failedAt >= kFailureShown) {
        m_bFailed = false;
        m_pWindow->setMessage(m_source ? "" : GetRscString(kNoCamera, ""));
    }
    int width = 0, height = 0;
    std::vector<uint8_t> bgra;
    if (m_bBusy || !TakePicture(&width, &height, &bgra))
        return;
    std::string text;
    // The pixels are decoded before setPicture because they are moved into the window there.
    const bool found = vendor::zxinglib::parseQRInfo_RGBBuf(width, height, bgra.data(), &text);
    m_pWindow->setPicture(width, height, std::move(bgra));
    if (found)
        Report(&text);
}

// The scanner keeps to the main window's corner and hides with it.
void CScanQRImageWin::Follow() {
    os::GtkSession::OwnerPlace owner;
    // Without an owner position the window stays where it is.
    if (!os::GtkSession::ownerPlace(&owner))
        return;
    m_pWindow->moveTo(owner.x, owner.y);
    m_pWindow->setVisible(owner.shown);
}

// The album area is measured from the right edge: at a client width of 1000 it spans x 890 to 969,
// and the back area spans 30 to 109.
void CScanQRImageWin::OnClick(int x, int y) {
    if (m_bBusy)
        return;
    if (Within(x, y, kTextInset, kTextInset + kTextWidth))
        Report(nullptr);
    else if (Within(x, y, m_nClientWidth - kTextInset - kTextWidth, m_nClientWidth - kTextInset))
        PickPicture();
}

void CScanQRImageWin::PickPicture() {
    if (m_bBusy || !m_pWindow)
        return;
    // Ticks and clicks still arrive inside the dialog's loop; the flag keeps them from reporting a
    // camera code or opening a second dialog meanwhile.
    m_bBusy = true;
    os::FileDialog::Request request;
    request.kind = os::FileDialog::Kind::OpenFile;
    request.title = "Open Image File";
    request.filters = {{"All Files", {"bmp", "gif", "jpg", "jpeg", "png"}},
                       {"JPEG File (*.jpg;*.jpeg;*.jpe)", {"jpg", "jpeg", "jpe"}},
                       {"GIF File (*.gif)", {"gif"}},
                       {"BMP File (*.bmp)", {"bmp"}},
                       {"PNG File (*.png)", {"png"}}};
    // A dialog without a choice becomes an empty list, which leaves the scan running.
    const std::vector<std::string> chosen = m_dialog.run(request).value_or(std::vector<std::string>());
    m_bBusy = false;
    // The dialog runs its own loop, in which the scanner may have been closed.
    if (chosen.empty() || !m_pWindow)
        return;
    int width = 0, height = 0;
    std::vector<uint8_t> bgra;
    std::string text;
    if (vqQRFrames::FromFile(chosen.front(), &width, &height, &bgra) &&
        vendor::zxinglib::parseQRInfo_RGBBuf(width, height, bgra.data(), &text)) {
        Report(&text);
        return;
    }
    // OnTick takes the message away later. Another failure before then restarts the full time.
    m_bFailed = true;
    m_failedAt = m_clock();
    m_pWindow->setMessage(GetRscString(kNoCode, ""));
}

// The result says whether the key was taken, not whether the scan ended, so it is true even while
// m_bBusy blocks the report.
bool CScanQRImageWin::Back() {
    if (!m_pWindow)
        return false;
    if (!m_bBusy)
        Report(nullptr);
    return true;
}

// Callers pass a local string, so the text outlives Close, and Close leaves m_nRequestId alone for
// the post. The window is gone afterwards, so callers must not touch it once this returns.
void CScanQRImageWin::Report(const std::string* text) {
    Close();
    if (text)
        GetReturnBufServices().PostReturnBuf(kBufQRText, m_nRequestId, 0, 0, static_cast<int>(text->size()),
                                             text->data());
    else
        GetReturnBufServices().PostReturnBuf(kBufQRText, m_nRequestId, 0, 0, 0, nullptr);
}
