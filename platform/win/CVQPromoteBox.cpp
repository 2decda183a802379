/*
 * Shows a promotion picture in its own window and, unless it is attached, a separate close button
 * window. Create places the box, makes the window and then loads content and mask, either at once
 * from a local file or later from a download whose callback ends in the same show method. The
 * content's size, kept from its first frame, is what clicks are later matched against. Moves
 * update the stored layout together with the windows, because the next placement is worked out
 * from it.
 */
#include "platform/win/CVQPromoteBox.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/image/GifDecoder.h"
#include "engine/core/image/ImageCodec.h"
#include "os/gtk/GtkPictureWindow.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kCornerRadius = 10;
// The engine's limits for animations: frames, and the memory all decoded frames may take.
constexpr int kMaxFrames = 5000;
constexpr int64_t kMaxFrameBytes = 256LL * 1024 * 1024;
// Checked against the file's size before anything is read into memory.
constexpr int64_t kMaxFileBytes = 64LL * 1024 * 1024;
// A frame delay below this plays at the usual pace, as browsers do.
constexpr int kMinDelayMs = 20;
constexpr int kUsualDelayMs = 100;
// The largest difference between two width-to-height ratios that still counts as equal.
constexpr double kRatioSlack = 0.05;

// Resolves a reference to an existing file, or to an empty string. An absolute path must be a
// regular file and is never looked up among the resources.
std::string LocalFile(const std::string& reference) {
    if (reference.empty())
        return std::string();
    std::error_code error;
    if (reference.front() == '/')
        return std::filesystem::is_regular_file(reference, error) ? reference : std::string();
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename(reference.c_str());
    return files->isFileExist(path) ? path : std::string();
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::error_code error;
    // An empty path from LocalFile ends here too: asking for its size sets the error, and the
    // result is no bytes.
    const auto size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > static_cast<uintmax_t>(kMaxFileBytes))
        return {};
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::vector<os::GtkPictureWindow::Frame> CVQPromoteBox::LoadFrames(const std::string& reference) {
    const std::vector<uint8_t> bytes = ReadFile(LocalFile(reference));
    std::vector<os::GtkPictureWindow::Frame> frames;
    if (bytes.empty())
        return frames;
    cocos2d::image::GifDecoder::Info info;
    // A file that fails one of these three checks goes on to the single-picture decoder below.
    if (cocos2d::image::GifDecoder::isGif(bytes.data(), bytes.size()) &&
        cocos2d::image::GifDecoder::readInfo(bytes.data(), bytes.size(), info) &&
        cocos2d::image::sizeAllowed(info.width, info.height)) {
        const int64_t frameBytes = std::max<int64_t>(1, int64_t{info.width} * info.height * 4);
        // The memory limit lowers the frame limit for large pictures: 1000 x 1000 takes 4,000,000
        // bytes a frame, which allows 67 frames, while 100 x 100 would allow 6710 and is held to
        // 5000. A single frame above the memory limit gives 0, and nothing is loaded.
        const int maxFrames = static_cast<int>(std::min<int64_t>(kMaxFrames, kMaxFrameBytes / frameBytes));
        cocos2d::image::GifDecoder gif;
        if (maxFrames < 1 || !gif.open(bytes.data(), bytes.size(), maxFrames))
            return frames;
        for (int i = 0; i < gif.frameCount(); ++i) {
            cocos2d::image::Pixels pixels;
            // A damaged frame ends the animation, and the frames before it are still returned.
            if (!gif.compose(i, pixels))
                break;
            const int delay = gif.delayMs(i);
            frames.push_back({pixels.width, pixels.height, std::move(pixels.rgba),
                              delay < kMinDelayMs ? kUsualDelayMs : delay});
        }
        return frames;
    }
    cocos2d::image::Pixels pixels;
    if (cocos2d::image::decode(bytes.data(), bytes.size(), pixels))
        frames.push_back({pixels.width, pixels.height, std::move(pixels.rgba), 0});
    return frames;
}

namespace {

// The area shrunk around its centre to the picture's proportions, when they differ noticeably.
vqPromoteBoxLayout::Rect FitPicture(const vqPromoteBoxLayout::Rect& area, int width, int height) {
    // Without a size on both sides there is no ratio to compare, and the divisions below would
    // fail.
    if (width <= 0 || height <= 0 || area.width <= 0 || area.height <= 0)
        return area;
    const double picture = static_cast<double>(width) / height;
    const double shown = static_cast<double>(area.width) / area.height;
    if (std::abs(picture - shown) <= kRatioSlack)
        return area;
    // Just one side shrinks. In an area of 400 x 300, a picture of 800 x 400 (ratio 2) gets 400 x
    // 200 and moves down by 50; a square one gets 300 x 300 and moves right by 50. The lower bound
    // of 1 keeps a very thin picture from vanishing.
    vqPromoteBoxLayout::Rect fitted = area;
    if (picture < shown)
        fitted.width = std::max(1, static_cast<int>(std::lround(area.height * picture)));
    else
        fitted.height = std::max(1, static_cast<int>(std::lround(area.width / picture)));
    fitted.x += (area.width - fitted.width) / 2;
    fitted.y += (area.height - fitted.height) / 2;
    return fitted;
}

}  // namespace

std::unique_ptr<CVQPromoteBox> CVQPromoteBox::Create(int id, const vqPromoteBoxDescription& description,
                                                     const vqPromoteBoxLayout::Rect& parent, Action action,
                                                     Close close) {
    std::unique_ptr<CVQPromoteBox> box(new CVQPromoteBox(id, description));
    box->m_action = std::move(action);
    box->m_close = std::move(close);
    box->m_layout = vqPromoteBoxLayout::Place(description, parent);
    // Until a picture arrives, the whole content rectangle is the picture area.
    box->m_area = box->m_layout.content;
    const bool floating = !box->IsAttached();
    os::GtkPictureWindow::Look look;
    look.x = box->m_layout.box.x;
    look.y = box->m_layout.box.y;
    look.width = box->m_layout.box.width;
    look.height = box->m_layout.box.height;
    look.areaX = box->m_area.x;
    look.areaY = box->m_area.y;
    look.areaWidth = box->m_area.width;
    look.areaHeight = box->m_area.height;
    look.cornerRadius = floating ? kCornerRadius : 0;
    look.white = floating;
    CVQPromoteBox* raw = box.get();
    box->m_pWindow = os::GtkPictureWindow::show(look, [raw](int x, int y) { raw->OnClick(x, y); });
    if (!box->m_pWindow)
        return nullptr;
    // The window has to exist by now, since a local picture is shown within this call.
    box->Load(description.content, &CVQPromoteBox::ShowContent, &box->m_pContentDownload);
    box->Load(description.mask, &CVQPromoteBox::ShowMask, &box->m_pMaskDownload);
    if (floating) {
        const vqPromoteBoxLayout::Rect& place = box->m_layout.close;
        // The picture area covers the whole button, and half its width is the corner radius: 40
        // pixels wide gives 20.
        os::GtkPictureWindow::Look closeLook{place.x, place.y,     place.width,  place.height,    0,
                                             0,       place.width, place.height, place.width / 2, false};
        box->m_pCloseButton = os::GtkPictureWindow::show(closeLook, [raw](int, int) {
            if (raw->m_description.clickClose && raw->m_close) {
                // The listener may destroy the box and this function with it, so it runs from a
                // copy.
                const Close close = raw->m_close;
                close(raw->m_nId);
            }
        });
        std::vector<os::GtkPictureWindow::Frame> picture = LoadFrames(kClosePicture);
        // The box stays usable when its close button could not be made, and the other methods
        // check for that as well.
        if (box->m_pCloseButton)
            box->m_pCloseButton->setFrames(std::move(picture));
    }
    return box;
}

CVQPromoteBox::CVQPromoteBox(int id, vqPromoteBoxDescription description)
    : m_nId(id), m_description(std::move(description)) {}

CVQPromoteBox::~CVQPromoteBox() {
    // The download callbacks hold a plain pointer to this box, so they are cancelled before its
    // members go. The release matches the retain in Load.
    for (vqPictureDownload* download : {m_pContentDownload, m_pMaskDownload}) {
        if (download) {
            download->Cancel();
            download->release();
        }
    }
}

// The member pointer selects content or mask, and the slot receives the download for the
// destructor to cancel. It stays null for a local picture. A missing absolute path still counts as
// local: it yields no frames and is not requested from the server.
void CVQPromoteBox::Load(const std::string& reference,
                         void (CVQPromoteBox::*show)(std::vector<os::GtkPictureWindow::Frame>),
                         vqPictureDownload** download) {
    if (reference.empty())
        return;
    // Absolute paths and program resources are local; everything else names a server's picture.
    if (reference.front() == '/' || !LocalFile(reference).empty()) {
        (this->*show)(LoadFrames(reference));
        return;
    }
    *download = vqPictureDownload::Start(reference, [this, show](const std::string& path) {
        (this->*show)(LoadFrames(path));
    });
    // Our own reference keeps the pointer valid until the destructor has used it.
    if (*download)
        (*download)->retain();
}

void CVQPromoteBox::ShowContent(std::vector<os::GtkPictureWindow::Frame> frames) {
    if (frames.empty())
        return;
    m_nPictureWidth = frames.front().width;
    m_nPictureHeight = frames.front().height;
    // Fitted from the layout's content rectangle, not from the current area, so that repeated
    // calls do not shrink it further.
    m_area = FitPicture(m_layout.content, m_nPictureWidth, m_nPictureHeight);
    m_pWindow->setArea(m_area.x, m_area.y, m_area.width, m_area.height);
    m_pWindow->setFrames(std::move(frames));
}

void CVQPromoteBox::ShowMask(std::vector<os::GtkPictureWindow::Frame> mask) {
    // The mask is a still background: of an animated file just the first frame is used.
    if (!mask.empty())
        m_pWindow->setBackground(std::move(mask.front()));
}

// The listeners may close the box: they run from copies, last.
void CVQPromoteBox::OnClick(int x, int y) {
    // While no content has been shown, the picture size passed here is 0 x 0.
    const int index =
        vqPromoteBoxLayout::ActionAt(m_description.actions, m_nPictureWidth, m_nPictureHeight, m_area, x, y);
    if (index < 0)
        return;
    // Everything needed after the first listener is copied now, because that listener may already
    // destroy the box. Without clickClose the close listener stays empty and the action is
    // reported alone.
    const std::string text = m_description.actions[static_cast<size_t>(index)].action;
    const int id = m_nId;
    const Action action = m_action;
    const Close close = m_description.clickClose ? m_close : Close();
    if (action)
        action(id, text);
    if (close)
        close(id);
}

void CVQPromoteBox::Follow(const vqPromoteBoxLayout::Rect& parent) {
    const vqPromoteBoxLayout placed = vqPromoteBoxLayout::Place(m_description, parent);
    // Moves by the difference to where the box stands now: one at x 120 that belongs at 100 moves
    // by -20. Sizes and the picture area stay as they are.
    MoveBy(placed.box.x - m_layout.box.x, placed.box.y - m_layout.box.y);
}

void CVQPromoteBox::MoveBy(int dx, int dy) {
    // The stored layout must move with the windows, or the next Follow would compute a wrong
    // difference. The picture area is relative to the box and needs no change.
    m_layout.box.x += dx;
    m_layout.box.y += dy;
    m_layout.close.x += dx;
    m_layout.close.y += dy;
    m_pWindow->moveTo(m_layout.box.x, m_layout.box.y);
    if (m_pCloseButton)
        m_pCloseButton->moveTo(m_layout.close.x, m_layout.close.y);
}

void CVQPromoteBox::SetVisible(bool visible) {
    m_pWindow->setVisible(visible);
    if (m_pCloseButton)
        m_pCloseButton->setVisible(visible);
}

unsigned long CVQPromoteBox::X11Window() const {
    return m_pWindow->x11Window();
}

int CVQPromoteBox::FrameIndex() const {
    return m_pWindow->frameIndex();
}
