/*
 * Serves a picture at reduced size, either by asking the server for a smaller copy or by scaling a
 * full-size file already on disk. InitImage has to run first: it fixes the sizes and
 * m_strReducedText, and an empty m_strReducedText leaves the work to CDownloadTask. Prepare then
 * looks for the reduced copy, next for the full-size file, and answers true when a transfer is
 * needed. For that transfer ResetResourceInfo adds the sizes to the request. Once the copy is
 * there, m_strUrl becomes m_strReducedText, from which the inherited GetLocalPath finds the file
 * when no resource text or local path is set.
 */
#include "runtime/CDownloadImageTask.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCImage.h"
#include "runtime/vqReducedSize.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace {

// Each target pixel is the average of the source pixels it covers.
cocos2d::image::Pixels shrink(const cocos2d::image::Pixels& source, int width, int height) {
    cocos2d::image::Pixels target;
    target.width = width;
    target.height = height;
    target.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        // Integer division splits the source into touching ranges: 5 rows shrunk to 2 give rows
        // 0..1 and 2..4. The max keeps at least one row when the target is the larger one, so
        // count below is never zero.
        int fromY = y * source.height / height, toY = std::max(fromY + 1, (y + 1) * source.height / height);
        for (int x = 0; x < width; ++x) {
            int fromX = x * source.width / width, toX = std::max(fromX + 1, (x + 1) * source.width / width);
            uint64_t sum[4] = {};
            for (int sy = fromY; sy < toY; ++sy)
                for (int sx = fromX; sx < toX; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += source.rgba[(static_cast<size_t>(sy) * source.width + sx) * 4 + c];
            uint64_t count = static_cast<uint64_t>(toY - fromY) * (toX - fromX);
            for (int c = 0; c < 4; ++c)
                target.rgba[(static_cast<size_t>(y) * width + x) * 4 + c] =
                    static_cast<unsigned char>(sum[c] / count);
        }
    }
    return target;
}

}  // namespace

CDownloadImageTask* CDownloadImageTask::create() {
    auto* task = new (std::nothrow) CDownloadImageTask();
    if (task)
        task->autorelease();
    return task;
}

bool CDownloadImageTask::InitImage(const char* url, int maxWidth, int maxHeight, int width, int height) {
    m_nMaxWidth = maxWidth;
    m_nMaxHeight = maxHeight;
    m_nWidth = width;
    m_nHeight = height;
    ComputeReducedSize(url ? url : "", width, height, maxWidth, maxHeight, &m_nReducedWidth,
                       &m_nReducedHeight, &m_strReducedText, &m_nSizeLevel);
    return Init(url);
}

bool CDownloadImageTask::Prepare() {
    if (m_strReducedText.empty())
        return CDownloadTask::Prepare();
    std::string reducedPath = LocalPathOf(m_strReducedText, m_strFolder);
    int64_t size = reducedPath.empty() ? 0 : vq_file_size(reducedPath.c_str());
    if (size > 0) {
        m_nTotalLength = size;
        m_strUrl = m_strReducedText;
        return false;
    }
    std::string fullPath = GetLocalPath();
    int64_t fullSize = fullPath.empty() ? 0 : vq_file_size(fullPath.c_str());
    // Scaling needs a positive size level and a non-empty full-size file; otherwise the picture is
    // fetched.
    if (m_nSizeLevel > 0 && fullSize > 0) {
        ReducedCopy made = MakeReducedCopy(fullPath, reducedPath);
        if (made != ReducedCopy::kUnreadable) {
            m_nTotalLength = fullSize;
            // Without room for the copy the picture is shown at full size rather than lost.
            if (made == ReducedCopy::kMade)
                m_strUrl = m_strReducedText;
            return false;
        }
        // A full-size file that cannot be read is fetched again.
        vq_remove(fullPath.c_str());
    }
    return true;
}

CDownloadImageTask::ReducedCopy CDownloadImageTask::MakeReducedCopy(const std::string& fullPath,
                                                                    const std::string& reducedPath) {
    cocos2d::CCImage picture;
    // Reading comes before the path check because only a failed read makes Prepare delete the
    // full-size file; an empty reducedPath or a failed save must leave it in place.
    if (!picture.initWithImageFile(fullPath.c_str(), cocos2d::CCImage::kFmtUnKnown))
        return ReducedCopy::kUnreadable;
    cocos2d::CCImage reduced;
    if (reducedPath.empty() ||
        !reduced.initWithPixels(shrink(picture.pixels(), m_nReducedWidth, m_nReducedHeight),
                                picture.hasAlpha()))
        return ReducedCopy::kNotWritten;
    vq_make_parent_dirs(reducedPath.c_str());
    return reduced.saveToFile(reducedPath.c_str(), !picture.hasAlpha()) ? ReducedCopy::kMade
                                                                        : ReducedCopy::kNotWritten;
}

bool CDownloadImageTask::ResetResourceInfo() {
    // The base call creates m_pInfo, so it must come before the fields are filled.
    CDownloadTask::ResetResourceInfo();
    m_pInfo->url = m_strRequestedUrl;
    if (!m_strReducedText.empty()) {
        m_pInfo->wholeFile = 0;
        m_pInfo->fullWidth = m_nWidth;
        m_pInfo->fullHeight = m_nHeight;
        m_pInfo->reducedWidth = m_nReducedWidth;
        m_pInfo->reducedHeight = m_nReducedHeight;
        m_pInfo->sizeLevel = m_nSizeLevel;
    }
    return true;
}

// The file landed at the reduced copy's place.
void CDownloadImageTask::OnTransferProgress(int code, void* info) {
    // On success the base call sets m_strUrl from the request record, so the reduced reference has
    // to be stored after it.
    CDownloadTask::OnTransferProgress(code, info);
    if (GetState() == kDone && !m_strReducedText.empty())
        m_strUrl = m_strReducedText;
}
