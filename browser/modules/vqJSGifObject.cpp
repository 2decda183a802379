/*
 * Opens one gif for a page and answers questions about its frames, each answer being a report
 * under the callback given to Open. Open takes a local file or starts a download, and both ways
 * lead to LoadMovie, which checks the data, creates the movie and reports the outcome. Later
 * requests are answered at once from m_pMovie. Frame images are written to a folder of the
 * object's own, and the page receives only the path.
 */
#include "browser/modules/vqJSGifObject.h"

#include "base/vqDigest.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "browser/modules/vqPageResource.h"
#include "browser/vqJsBridge.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "engine/core/gif/vqGIFMovie.h"
#include "engine/core/gif/vqGifUtils.h"
#include "engine/core/image/ImageCodec.h"
#include "runtime/CBackgroundTask.h"
#include "runtime/CDownloadTask.h"
#include "runtime/vqAppFolderServices.h"

#include <atomic>
#include <vector>

namespace {

std::string nextId() {
    // A counter, not the address: pages learn nothing of the memory layout.
    static std::atomic<uint64_t> counter{0};
    // This counter is separate from the one for sounds, so a gif and a sound may carry the same
    // id.
    return std::to_string(++counter);
}

// The caller may still change the fields, as ReportOpen does, and then passes the object to
// Report, which frees it.
vqJson* success(const char* type) {
    auto* report = new vqJson();
    report->setInt("code", 0);
    report->setString("msg", "success!");
    report->setString("type", type);
    return report;
}

vqWebViewContext* contextOf(int64_t browserId) {
    vqWebViewManager* manager = GetWebViewManager();
    return manager && browserId != 0 ? manager->FindContext(browserId) : nullptr;
}

}  // namespace

vqJSGifObject::vqJSGifObject() : m_strId(nextId()) {}

vqJSGifObject::~vqJSGifObject() {
    Close(false);
}

bool vqJSGifObject::Open(int64_t browserId, const std::string& resource, const std::string& callback) {
    // Clears the fields set below, so it has to come first; nothing is reported to the old
    // callback.
    Close(false);
    m_nBrowserId = browserId;
    m_strResource = resource;
    m_strCallback = callback;
    const std::string path = vqPageResource::LocalPath(contextOf(browserId), resource);
    // When the file is missing, the conditions below run from left to right, so StartDownload is
    // called only for a resource that is no path and has a local place to go to.
    if (!path.empty() && vq_file_exists(path.c_str())) {
        LoadMovie();
    } else if (vqPageResource::IsPath(resource) || path.empty() ||
               !vqPageResource::StartDownload(resource, this, event_selector(vqJSGifObject::OnDownloadEvent),
                                              &m_pDownload)) {
        // A page's own path is never fetched.
        ReportOpen(false);
    }
    return true;
}

bool vqJSGifObject::OnDownloadEvent(int state, void*, void* task, void*) {
    // An event of a dropped or replaced task must not load a movie for the current resource.
    if (!m_pDownload || task != m_pDownload) {
        return true;
    }
    if (state == CBackgroundTask::kDone) {
        vqPageResource::DropDownload(&m_pDownload);
        const std::string path = vqPageResource::LocalPath(contextOf(m_nBrowserId), m_strResource);
        if (!path.empty() && vq_file_exists(path.c_str())) {
            LoadMovie();
        } else {
            ReportOpen(false);
        }
    } else if (state == CBackgroundTask::kFailed || state == CBackgroundTask::kNotAvailableYet) {
        vqPageResource::DropDownload(&m_pDownload);
        ReportOpen(false);
    }
    return true;
}

void vqJSGifObject::LoadMovie() {
    const std::string path = vqPageResource::LocalPath(contextOf(m_nBrowserId), m_strResource);
    std::vector<std::uint8_t> data;
    // The content decides, not the name: a file that does not look like a gif is reported as an
    // open error.
    if (path.empty() || !cocos2d::vqGifUtils::openFile(path.c_str(), data) ||
        !cocos2d::vqGifUtils::isGifFile(data)) {
        ReportOpen(false);
        return;
    }
    // An MD5 has 32 hex digits; the last byte is for the terminating zero.
    char digest[33] = {};
    // Made from the resource's name, not its bytes, so the name is fit for a folder whatever
    // characters the resource contains.
    m_strCacheName = vq_md5_hex(m_strResource.data(), static_cast<int>(m_strResource.size()), digest);
    m_pMovie = cocos2d::vqGIFMovie::create(data);
    ReportOpen(m_pMovie != nullptr);
}

void vqJSGifObject::ReportOpen(bool opened) {
    vqJson* report = success("open");
    if (!opened) {
        report->setInt("code", 3);
        report->setString("msg", "open gif error!");
    }
    Report(report);
}

void vqJSGifObject::ReportFrameCount() {
    // "type" follows "count" in this report.
    auto* report = new vqJson();
    report->setInt("code", 0);
    report->setString("msg", "success!");
    // Without a movie -1 goes out while the code stays 0, as with the dimensions.
    report->setInt("count", m_pMovie ? m_pMovie->getFrameCount() : -1);
    report->setString("type", "getFrameCount");
    Report(report);
}

void vqJSGifObject::ReportDimension() {
    vqJson* report = success("getGifDimension");
    report->setInt("width", m_pMovie ? m_pMovie->getWidth() : -1);
    report->setInt("height", m_pMovie ? m_pMovie->getHeight() : -1);
    Report(report);
}

// Two objects showing the same resource share the digest folder, but each has its own subfolder by
// id, so closing one leaves the other's images alone. No separator is added after m_strTmpDir, so
// it has to end with one.
std::string vqJSGifObject::FrameFolder() const {
    return m_strTmpDir + m_strCacheName + "/" + m_strId;
}

void vqJSGifObject::WriteFrameImage(int index) {
    cocos2d::GifFrame frame;
    if (m_pMovie) {
        frame = m_pMovie->getGifFrameByIndex(index);
    }
    // Refers into frame, which must live until the report is built.
    const cocos2d::vqGifBitmap& bitmap = frame.bitmap;
    std::string written;
    if (const unsigned char* rgba = bitmap.getRGBA()) {
        cocos2d::image::Pixels pixels;
        pixels.width = bitmap.getWidth();
        pixels.height = bitmap.getHeight();
        // The cast makes the whole product size_t: 20000 x 30000 x 4 is 2400000000, more than a
        // 32-bit int holds.
        pixels.rgba.assign(rgba, rgba + static_cast<size_t>(pixels.width) * pixels.height * 4);
        std::vector<std::uint8_t> png;
        // Asked for when the first image is written and then kept; Close reads an empty value as
        // no folder to remove.
        if (m_strTmpDir.empty()) {
            m_strTmpDir = GetAppFolderServices().GetUserTmpDir();
        }
        const std::string path = FrameFolder() + "/" + std::to_string(index) + "_png";
        if (!m_strTmpDir.empty() && cocos2d::image::encodePng(pixels, cocos2d::image::Channels::Rgb, png)) {
            vq_make_parent_dirs(path.c_str());
            // The path is passed on only after a successful write. On any failure "image" stays
            // empty, and that, not the code, tells the page.
            if (vq_write_file(path.c_str(), png.data(), static_cast<int64_t>(png.size()))) {
                written = path;
            }
        }
    }
    vqJson* report = success("getGifFrameImage");
    report->setInt("width", bitmap.getWidth());
    report->setInt("height", bitmap.getHeight());
    report->setInt("duration", bitmap.isEmpty() ? 0 : frame.delay);
    report->setStdString("image", written);
    Report(report);
}

void vqJSGifObject::Close(bool report) {
    // Reported first, since the callback and browser id are cleared below.
    if (report) {
        Report(success("close"));
    }
    vqPageResource::DropDownload(&m_pDownload);
    if (m_pMovie) {
        m_pMovie.reset();
        if (!m_strTmpDir.empty()) {
            // FrameFolder needs m_strCacheName, so the folder is removed before that name is
            // cleared. Paths the page was given stop working here.
            vq_remove_dir(FrameFolder().c_str());
        }
    }
    m_strCacheName.clear();
    m_strResource.clear();
    m_strCallback.clear();
    m_nBrowserId = 0;
}

void vqJSGifObject::Report(vqJson* report) {
    // Takes ownership at once, so the report is freed also when there is nobody to send it to.
    std::unique_ptr<vqJson> owned(report);
    vqWebViewContext* context = m_strCallback.empty() ? nullptr : contextOf(m_nBrowserId);
    if (!context || !context->HasJsBridge()) {
        return;
    }
    owned->setStdString("id", m_strId);
    context->GetJsBridge()->ReturnResult(m_strCallback.c_str(), owned.get());
}
