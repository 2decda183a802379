#include "runtime/vqUploadResourceFileItem.h"

#include "base/vqDateTime.h"
#include "base/vqFileSystem.h"
#include "runtime/CUploadTask.h"
#include "runtime/vqAppLogServices.h"
#include "runtime/vqResourcePlaceServices.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kReducedLevels = 3;

}  // namespace

vqUploadResourceFileItem::vqUploadResourceFileItem(int id, Identity identity, const CUploadTask& first)
    : m_nId(id),
      m_identity(std::move(identity)),
      m_strName(first.GetPath()),
      m_nUploadType(first.uploadType),
      m_nWidth(first.GetWidth()),
      m_nHeight(first.GetHeight()),
      m_nLength(first.GetFileSize()) {}

const char* vqUploadResourceFileItem::TypeOverrideOf(int uploadType) {
    switch (uploadType) {
        case CUploadTask::kVideo:
            return "video";
        case CUploadTask::kPicture:
            return "image";
        default:
            return "";
    }
}

bool vqUploadResourceFileItem::IsVideo() const {
    return m_nUploadType == CUploadTask::kVideo;
}

void vqUploadResourceFileItem::BuildFileList() {
    m_files.clear();
    current = -1;
    vqResourcePlaceServices& app = GetResourcePlaceServices();
    const std::string type = TypeOverrideOf(m_nUploadType);
    vqUploadPlace place;
    if (!app.LocateUpload(m_strName, type, 0, &place))
        return;
    if (place.type != "image") {
        Entry entry{place.bucket,
                    place.key,
                    place.localPath,
                    m_identity.sha1,
                    m_nLength,
                    0,
                    place.type == "userlogo" || place.type == "grouplogo"};
        Log("uploadFile updateDependence**  no image upload File ID=%0u BucketName=%s,RemoteFileName=%s,"
            "LocalFileName=%s,ResourceLen=%lld",
            m_nId, entry.bucket.c_str(), entry.remoteName.c_str(), entry.localPath.c_str(),
            static_cast<long long>(entry.length));
        m_files.push_back(std::move(entry));
        return;
    }
    std::string fullSize;
    for (int level = 0; level <= kReducedLevels; ++level) {
        if (level > 0 && !app.LocateUpload(m_strName, type, level, &place))
            continue;
        // A reference that names a local file has no reduced copies of its own.
        if (level == 0)
            fullSize = place.cachePath;
        else if (place.cachePath == fullSize)
            continue;
        const int64_t length = level == 0 ? m_nLength : vq_file_size(place.cachePath.c_str());
        if (length <= 0 || (level == 0 && !vq_file_exists(place.cachePath.c_str())))
            continue;
        Entry entry{place.bucket,
                    place.key,
                    place.cachePath,
                    level == 0 ? m_identity.sha1 : m_identity.sha1 + "_" + std::to_string(level),
                    length,
                    0,
                    false};
        Log("uploadFile updateDependence**  image %u upload File ID=%0u BucketName=%s,RemoteFileName=%s,"
            "LocalFileName=%s,ResourceLen=%lld",
            level, m_nId, entry.bucket.c_str(), entry.remoteName.c_str(), entry.localPath.c_str(),
            static_cast<long long>(entry.length));
        m_files.push_back(std::move(entry));
    }
}

double vqUploadResourceFileItem::StoredFraction() const {
    int64_t total = 0;
    int64_t stored = 0;
    const int now = current.load();
    for (size_t i = 0; i < m_files.size(); ++i) {
        total += m_files[i].length;
        stored += static_cast<int>(i) == now ? currentUploaded.load() : m_files[i].uploaded;
    }
    double fraction = total > 0 ? static_cast<double>(stored) / static_cast<double>(total) : 0;
    const int compressing = compressProgress.load();
    if (compressing > 0)
        fraction = compressing * 0.005 + fraction * 0.5;
    return std::min(fraction, 0.99);
}

void vqUploadResourceFileItem::Log(const char* format, ...) {
    if (!logging && !GetAppLogServices().IsLogEnabled())
        return;
    char stamp[kVqDateTextSize];
    vq_format_date(stamp, std::time(nullptr), 0x477);
    va_list args;
    va_start(args, format);
    char text[2048];
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    m_log.append(stamp).append(":\t").append(text).append("\r\n");
}
