/*
 * Start splits the pick into m_entries, then Run goes through them on the worker and posts what
 * Prepare makes of each one. The owner passes that data to TakePicture on the UI thread, which
 * does the copying and renaming that the worker leaves alone. m_entries and m_nLargestSide are
 * filled before the thread starts and only read by it, so they need no lock. The temporary files
 * belong to the object and are cleared up in its destructor, after the thread has been joined.
 */
#include "ui/scene/CMultiPictureThread.h"

#include "base/vqEncoding.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "engine/core/image/ImageCodec.h"
#include "runtime/CPathNameMap.h"
#include "runtime/vqAppFolderServices.h"
#include "ui/common/vqImagePixels.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/drawing/views/CIDF.h"
#include "ui/drawing/views/CImageEx.h"
#include "ui/scene/vqPickedList.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// For buffers that come from C-style allocation and must go back through free, not delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

constexpr int kJpegQuality = 90;
constexpr int kStopPollMs = 100;
// Picked files larger than this are not pictures we take.
constexpr int64_t kMaxFileBytes = 256LL * 1024 * 1024;

bool EndsWithNoCase(const std::string& text, const char* tail) {
    const size_t length = std::char_traits<char>::length(tail);
    return text.size() > length && ::strcasecmp(text.c_str() + text.size() - length, tail) == 0;
}

bool ReadBytes(const std::string& path, std::vector<std::uint8_t>* bytes) {
    int64_t size = 0;
    // The cap is one byte above the limit, so a file of exactly 268435456 bytes is accepted while
    // a size of 268435457 still shows up as too large in the check below.
    std::unique_ptr<char, FreeDeleter> data(vq_read_file(path.c_str(), &size, 0, 1, 0, kMaxFileBytes + 1));
    if (!data || size <= 0 || size > kMaxFileBytes)
        return false;
    bytes->assign(data.get(), data.get() + size);
    return true;
}

void TakePixels(cocos2d::image::Pixels* pixels, const void* buffer, int width, int height) {
    const auto* begin = static_cast<const std::uint8_t*>(buffer);
    // The cast comes first so that the product is computed in size_t; width * height * 4 in int
    // could overflow for a large picture. The buffer is copied and stays the caller's.
    pixels->rgba.assign(begin, begin + static_cast<size_t>(width) * height * 4);
    pixels->width = width;
    pixels->height = height;
}

// The pixels turned upright, then fitted into the largest side.
bool MakeUpright(cocos2d::image::Pixels* pixels, int orientation, int largestSide) {
    int angle = 0;
    bool mirror = false;
    GetUprightTurn(orientation, &angle, &mirror);
    int width = pixels->width;
    int height = pixels->height;
    if (angle != 0 || mirror) {
        // width and height are passed by address because a quarter turn swaps them; the code below
        // must use these locals.
        std::unique_ptr<uint32_t, FreeDeleter> turned(
            RotatePixels(reinterpret_cast<const uint32_t*>(pixels->rgba.data()), &width, &height, angle, mirror));
        if (!turned)
            return false;
        TakePixels(pixels, turned.get(), width, height);
    }
    // A limit of 0 or less means no limit, and a picture that already fits is not enlarged.
    if (largestSide <= 0 || std::max(width, height) <= largestSide)
        return true;
    const double factor = static_cast<double>(largestSide) / std::max(width, height);
    // With a limit of 1600, 4000 x 3000 gives factor 0.4 and 1600 x 1200. The floor of 1 matters
    // for thin strips: 5000 x 2 at a limit of 1000 would otherwise get height 0.
    const int outWidth = std::max(1, static_cast<int>(width * factor));
    const int outHeight = std::max(1, static_cast<int>(height * factor));
    std::unique_ptr<unsigned char, FreeDeleter> shrunk(
        ShrinkPixelsTo(pixels->rgba.data(), width, height, true, outWidth, outHeight));
    if (!shrunk)
        return false;
    TakePixels(pixels, shrunk.get(), outWidth, outHeight);
    return true;
}

// The largest libjpeg scale (1/2, 1/4, 1/8) that still covers the largest side, so that a large photo is
// never held at full size.
int ReducedScaleFor(const std::vector<std::uint8_t>& bytes, int largestSide) {
    int width = 0;
    int height = 0;
    if (largestSide <= 0 || !cocos2d::image::readJpegSize(bytes.data(), bytes.size(), &width, &height))
        return 1;
    const int side = std::max(width, height);
    // Rounds up as libjpeg does for scaled output. For a side of 4000 and a limit of 900, 1/8
    // gives 500, too small, and 1/4 gives 1000, so 4 is returned and MakeUpright does the rest
    // down to 900.
    for (int denom = 8; denom > 1; denom /= 2)
        if ((side + denom - 1) / denom >= largestSide)
            return denom;
    return 1;
}

int OrientationOf(const std::vector<std::uint8_t>& bytes) {
    CIDF exif;
    int orientation = 1;
    // 1 is Exif's normal orientation, so a picture without a readable tag stays as stored.
    if (!exif.Parse(bytes.data(), bytes.size()) || !exif.FindOrientation(&orientation))
        return 1;
    return orientation;
}

}  // namespace

// What the worker made of one entry.
struct CMultiPictureThread::Prepared : CThreadObject::Disposable {
    std::string entry;
    // The file to copy: the upright copy of a JPEG, else the entry itself; empty when it failed.
    std::string source;
    // For a JPEG the size after turning and reducing, for others the decoded size; 0 when the
    // entry failed.
    int width = 0;
    int height = 0;
};

bool CMultiPictureThread::IsJpegName(const std::string& path) {
    return EndsWithNoCase(path, ".jpg") || EndsWithNoCase(path, ".jpeg");
}

CMultiPictureThread::~CMultiPictureThread() {
    // The worker reads m_entries and writes the temporary files, so it has to be finished before
    // they are removed and their names returned.
    JoinThread();
    vqAppFolderServices& app = GetAppFolderServices();
    for (const Entry& entry : m_entries) {
        if (entry.temporary.empty())
            continue;
        vq_remove(entry.temporary.c_str());
        app.ReturnTempName(entry.temporary);
    }
}

bool CMultiPictureThread::Start(const std::string& list) {
    const std::vector<std::string> paths = SplitPickedList(list);
    if (paths.empty())
        return false;
    for (const std::string& path : paths)
        m_entries.push_back(
            {path, IsJpegName(path) ? GetAppFolderServices().MakeTempName(".jpg") : std::string()});
    m_nLargestSide = GetSettingsDocumentServices().GetImageLimit();
    return CThreadObject::Start(false);
}

// Does not return null: a failure at any step is told by an empty source, which TakePicture turns
// into false. The caller owns the result.
CMultiPictureThread::Prepared* CMultiPictureThread::Prepare(const Entry& entry, int largestSide) {
    auto* prepared = new Prepared();
    prepared->entry = entry.path;
    std::vector<std::uint8_t> bytes;
    cocos2d::image::Pixels pixels;
    if (!ReadBytes(entry.path, &bytes))
        return prepared;
    // Name and content must both say JPEG. A PNG named ".jpg" takes the plain decode and is later
    // copied from its own file.
    const bool jpeg = IsJpegName(entry.path) && !entry.temporary.empty() &&
                      cocos2d::image::sniffFormat(bytes.data(), bytes.size()) == cocos2d::image::Format::Jpeg;
    const bool decoded = jpeg ? cocos2d::image::decodeJpeg(bytes.data(), bytes.size(), pixels,
                                                          ReducedScaleFor(bytes, largestSide))
                              : cocos2d::image::decode(bytes.data(), bytes.size(), pixels);
    if (!decoded)
        return prepared;
    if (jpeg) {
        std::vector<std::uint8_t> encoded;
        if (!MakeUpright(&pixels, OrientationOf(bytes), largestSide) ||
            !cocos2d::image::encodeJpeg(pixels, kJpegQuality, encoded) ||
            !vq_write_file(entry.temporary.c_str(), encoded.data(), static_cast<int64_t>(encoded.size())))
            return prepared;
    }
    // Set only after the new JPEG is completely written, so a failed write does not offer a
    // partial file for copying.
    prepared->source = jpeg ? entry.temporary : entry.path;
    prepared->width = pixels.width;
    prepared->height = pixels.height;
    return prepared;
}

void CMultiPictureThread::Run() {
    for (const Entry& entry : m_entries) {
        if (IsStopRequested())
            break;
        // kDeleteData leaves the deletion of the Prepared object to the result.
        PostResult(kPicture, Prepare(entry, m_nLargestSide), this, kDeleteData);
    }
    PostResult(kFinished, nullptr, this, 0);
    // Run does not return after the last result; it idles here until a stop is requested, which
    // Discard does.
    while (!IsStopRequested())
        WaitForWork(kStopPollMs);
}

void CMultiPictureThread::Discard(CMultiPictureThread** worker) {
    CMultiPictureThread* discarded = *worker;
    if (!discarded)
        return;
    *worker = nullptr;
    // The handler goes before the stop so that nothing reaches the owner meanwhile; release is
    // last because the object may end with it.
    discarded->ClearHandler();
    discarded->Stop();
    discarded->release();
}

bool CMultiPictureThread::TakePicture(const void* data, CPictureInfo* out) {
    const auto* prepared = static_cast<const Prepared*>(data);
    int size = 0;
    if (!prepared || prepared->source.empty() ||
        !GetAppFolderServices().DupFileToDownloadDir(prepared->source, &out->uploadPath, &size, "imfile",
                                                     false))
        return false;
    // The paths differ only for a rewritten JPEG, whose temporary file is used up now. Without
    // this test the user's own picked file would be deleted.
    if (prepared->source != prepared->entry)
        vq_remove(prepared->source.c_str());
    GetPathNameMap().Add(out->uploadPath, prepared->entry);
    // Taken from the picked entry, since source may carry a temporary name.
    out->fileName = vq_ansi_to_utf8(GetFileNameOfPath(prepared->entry).c_str());
    out->width = prepared->width;
    out->height = prepared->height;
    return true;
}
