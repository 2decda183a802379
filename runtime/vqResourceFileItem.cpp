/*
 * Fetches one resource into a partial file on disk and puts the finished data where it is wanted.
 * Download asks with HEAD for the length and e-tag, opens the partial file against that answer,
 * and sends a GET only when data is still missing. During the GET, static callbacks lead back to
 * the item: the headers decide whether the body may be written, then each block is appended and
 * progress reported to the cache. SaveTo works on the partial file these steps leave, so it
 * belongs after a Download that gave kOk.
 */
#include "runtime/vqResourceFileItem.h"

#include "base/vqEdition.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqDigest.h"
#include "base/vqHttpConnect.h"
#include "base/vqHttpHeaders.h"
#include "base/vqHttpRequest.h"
#include "base/vqText.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqAppLogServices.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqIds.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqUserLogoServices.h"

#include <curl/curl.h>
#include <strings.h>

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

namespace {

// Content-Range "bytes from-to/total"; false when it is not of that form.
bool parseContentRange(const char* value, int64_t* from, int64_t* total) {
    if (!value)
        return false;
    while (*value == ' ' || *value == '\t')
        ++value;
    if (strncasecmp(value, "bytes ", 6) != 0)
        return false;
    long long first = 0, last = 0, whole = 0;
    // All three numbers must be read, so a total of "*" is refused too: "bytes 100-199/1000" gives
    // from 100 and total 1000.
    if (sscanf(value + 6, "%23lld-%23lld/%23lld", &first, &last, &whole) != 3)
        return false;
    *from = first;
    *total = whole;
    return first >= 0 && last >= first;
}

// The status of the final header block ("HTTP/1.1 206 Partial Content").
int statusOf(const char* text, int length) {
    std::string line(text, static_cast<size_t>(length));
    line = line.substr(0, line.find('\n'));
    size_t blank = line.find(' ');
    // A line without a blank gives 0, which TakeGetHeaders treats like any status other than 200
    // and 206.
    return blank == std::string::npos ? 0 : std::atoi(line.c_str() + blank + 1);
}

}  // namespace

// Only the fields named here are kept from the first request. The key is built in the initialiser
// list because the digest and the hash below are taken from it.
vqResourceFileItem::vqResourceFileItem(int id, const CDownloadResourceFileInfo& first)
    : m_nId(id), m_strKey(KeyOf(first)) {
    m_first.url = first.url;
    m_first.folder = first.folder;
    m_first.localPath = first.localPath;
    m_first.sizeLevel = first.sizeLevel;
    m_first.fullWidth = first.fullWidth;
    m_first.fullHeight = first.fullHeight;
    m_first.reducedWidth = first.reducedWidth;
    m_first.reducedHeight = first.reducedHeight;
    // Holds 32 hex digits and the end mark. The text names the partial file, so the same key finds
    // the same file again on a later run.
    char digest[33];
    vq_md5_hex(m_strKey.data(), static_cast<int>(m_strKey.size()), digest);
    m_strKeyMd5 = digest;
    m_nKeyHash = vq_string_hash(m_strKey.c_str(), static_cast<int>(m_strKey.size()));
}

// Keeps a reduced copy apart from the full picture at the same URL, as the partial file is named
// after the key: 200 x 100 of an 800 x 400 picture gives "200100" and the URL, while a reduced
// width of 0 or equal to the full width gives the URL alone.
std::string vqResourceFileItem::KeyOf(const CDownloadResourceFileInfo& info) {
    if (info.reducedWidth != 0 && info.reducedWidth != info.fullWidth)
        return std::to_string(static_cast<unsigned>(info.reducedWidth)) +
               std::to_string(static_cast<unsigned>(info.reducedHeight)) + info.url;
    return info.url;
}

// Lines gather in m_log, each stamped and cut at 2047 characters. With both the item's flag and
// the application's log off, nothing is formatted.
void vqResourceFileItem::Log(const char* format, ...) {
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

bool vqResourceFileItem::IsComplete() const {
    const vqPartialHeader& header = const_cast<vqPartialFile&>(m_partial).Header();
    // An unknown length (-1) is never complete, whereas an announced length of 0 is complete at
    // once.
    return header.contentLength >= 0 && header.downloaded == header.contentLength;
}

int vqResourceFileItem::Download(vqHttpConnect& connection, vqDownloadCache& cache) {
    int level = m_first.sizeLevel;
    bool retried = false;
    int result = kFailed;
    do {
        // Head gives -1 at most once per download, since it sets level to 0 and retried to true
        // before doing so.
        result = Head(connection, &level, &retried);
        if (cache.IsExiting()) {
            Log("thread is exit...");
            return kExiting;
        }
    } while (result < 0);
    // A file finished by an earlier run, an empty one or a default logo is already complete here,
    // so no GET is sent.
    if (result == kOk && !IsComplete())
        result = Get(connection, cache);
    Log("downloadFile %s finish ErrCode=%d errStr=%s downloadLen=%" PRId64, m_first.url.c_str(), result,
        connection.response() ? connection.response()->message.c_str() : "", m_partial.Downloaded());
    // Exiting outranks the result: even a finished transfer is then reported as kExiting.
    return cache.IsExiting() ? kExiting : result;
}

// kOk with the partial file open (complete or to be fetched), a failure code, or -1 to try again at the
// full size.
int vqResourceFileItem::Head(vqHttpConnect& connection, int* level, bool* retried) {
    // The level is part of the look-up, so a second round at level 0 sets m_place anew, and the
    // GET uses that place.
    if (!GetResourcePlaceServices().LocateDownload(m_first.url, m_first.folder, *level, &m_place) ||
        m_place.url.empty()) {
        Log("downloadFile [%s] has no server", m_first.url.c_str());
        return kFailed;
    }
    Log("start downloadFile %s ImageLevel=%d (%d,%d-%d,%d)", GetReference(), *level, m_first.fullWidth,
        m_first.fullHeight, m_first.reducedWidth, m_first.reducedHeight);
    vqHttpRequest request;
    request.method = vqHttpRequest::HEAD;
    request.setUrl(m_place.url.c_str());
    // Handlers left on the connection by an earlier request would otherwise be given this answer.
    connection.headerDataCallback = nullptr;
    connection.bodyDataCallback = nullptr;
    connection.headersCompleteCallback = nullptr;
    connection.sendReq(&request);
    vqHttpResponse* response = connection.response();
    if (connection.result != CURLE_OK || !response) {
        Log("get ack error...");
        return kFailed;
    }
    if (logging)
        Log("download file=%s HEAD return=%s", m_place.url.c_str(), response->headerText.c_str());
    vqPartialHeader header;
    // The sizes and level are only recorded in the partial file's header; they play no part in
    // deciding whether its data is kept.
    header.reducedWidth = m_first.reducedWidth;
    header.reducedHeight = m_first.reducedHeight;
    header.sizeLevel = m_first.sizeLevel;
    header.fullWidth = m_first.fullWidth;
    header.fullHeight = m_first.fullHeight;
    const char* storage = response->headers.get("x-oss-storage-class");
    switch (connection.status) {
        case 200:
            // A missing Content-Length has to stay -1: a 0 would count as complete, and no GET
            // would follow.
            header.contentLength = response->headers.get("Content-Length") ? response->totalLength : -1;
            header.originalLength = response->declaredFullLength;
            header.lastModified = response->lastModified;
            header.eTag = response->entityTag;
            Log("start downloadFile  content length=[%" PRId64 "] orign length=[%" PRId64 "] eTag=[%s]",
                header.contentLength, header.originalLength, header.eTag.c_str());
            // Stored data is kept only under an equal, non-empty e-tag. The made-up one matches no
            // earlier file, so this download starts from nothing.
            if (header.eTag.empty())
                header.eTag = MakeTimeHexString();
            if (!OpenPartial(header))
                return kFailed;
            if (IsComplete())
                Log("complete downloadFile download Len=[%" PRId64 "] resourceLen=[%" PRId64 "]",
                    m_partial.Downloaded(), header.contentLength);
            return kOk;
        case 403:
            // The parent program asks for no restore: it continues as for 405.
            if (storage && strcasecmp(storage, "Archive") == 0 && !vqEdition::IsParent()) {
                std::string file = m_place.remotePath;
                // The restore request takes the path without its leading slash: "/a/b.jpg" is sent
                // as "a/b.jpg". The download then ends without a GET.
                GetApiServerServices().RequestArchiveRestore(file.empty() || file[0] != '/' ? file
                                                                                            : file.substr(1));
                return kArchived;
            }
            [[fallthrough]];
        case 405:
            // The server does not answer HEAD: a fresh e-tag never matches an older partial file.
            header.eTag = MakeTimeHexString();
            // Both lengths are still -1 here, so the file cannot count as complete and the GET has
            // to supply the length.
            return OpenPartial(header) ? kOk : kFailed;
        case 404:
            Log("file is not exist...");
            if (m_place.type == "userlogo" || m_place.type == "grouplogo") {
                Log("get default %s logo...", m_place.type == "userlogo" ? "user" : "group");
                // The partial file is filled on the spot, so Download skips the GET and the logo
                // can be saved like fetched data.
                return WriteDefaultLogo() ? kOk : kFailed;
            }
            // Only a missing reduced copy is worth a second try; at level 0, or after the retry, a
            // 404 falls through to the failure below.
            if (*level > 0 && !*retried) {
                Log("retry get orign image file...");
                *level = 0;
                *retried = true;
                return -1;
            }
            [[fallthrough]];
        default:
            Log("downloadFile [%s] error code=[%d] error=[%s]", m_place.url.c_str(), connection.status,
                response->message.c_str());
            return kFailed;
    }
}

bool vqResourceFileItem::OpenPartial(const vqPartialHeader& header) {
    std::string folder = GetAppFolderServices().GetUserTmpDir();
    // With ownPartial the id is added, so that two items with one key do not write the same file.
    // Without it the name rests on the key alone, which lets a later item resume the data.
    const std::string name = ownPartial ? m_strKeyMd5 + "-" + std::to_string(m_nId) : m_strKeyMd5;
    if (folder.empty() || !m_partial.Open(folder + "cachefile/" + name + ".par", header)) {
        Log("open cache file error!!");
        return false;
    }
    return true;
}

bool vqResourceFileItem::WriteDefaultLogo() {
    std::string bytes = GetUserLogoServices().GetDefaultLogo(m_place.type);
    vqPartialHeader header;
    // Announcing the exact size makes IsComplete true as soon as Append has counted the bytes.
    header.contentLength = header.originalLength = static_cast<int64_t>(bytes.size());
    // The fresh e-tag makes OpenPartial start empty; bytes kept from before would push Append past
    // the announced length and make it fail.
    header.eTag = MakeTimeHexString();
    return !bytes.empty() && OpenPartial(header) &&
           m_partial.Append(bytes.data(), static_cast<int64_t>(bytes.size()));
}

int vqResourceFileItem::Get(vqHttpConnect& connection, vqDownloadCache& cache) {
    vqHttpRequest request;
    request.method = vqHttpRequest::GET;
    request.setUrl(m_place.url.c_str());
    // With 300 bytes kept, the range starts at byte 300. A server may ignore it and answer 200
    // with the whole file, which TakeGetHeaders meets by restarting the partial file.
    if (m_partial.Downloaded() > 0)
        request.setRange(m_partial.Downloaded(), -1);
    // A transfer that stalls below 100 bytes a second for 10 seconds is given up.
    request.lowSpeedLimit = 100;
    request.lowSpeedTime = 10;
    request.maxBodySize = std::numeric_limits<int64_t>::max();
    m_pCache = &cache;
    m_pConnection = &connection;
    // Stays false until TakeGetHeaders accepts an answer, so the body of an error page is not
    // written into the file.
    m_bWriting = false;
    connection.headersCompleteCallback = OnGetHeaders;
    connection.headersCompleteUser = this;
    connection.bodyDataCallback = OnGetBody;
    connection.bodyDataUser = this;
    connection.sendReq(&request);
    // The callbacks point at this item and serve this one request, so they are taken off the
    // connection as soon as sendReq returns.
    connection.headersCompleteCallback = nullptr;
    connection.bodyDataCallback = nullptr;
    m_pConnection = nullptr;
    if (logging && connection.response())
        Log("download file=%s GET return=%s", m_place.url.c_str(), connection.response()->headerText.c_str());
    // An error status is itself the result, so Download can return a number such as 404 besides
    // the named codes. Status 0 goes on to the transfer result below.
    if (connection.status != 200 && connection.status != 206 && connection.status != 0) {
        Log("downloadFile error nErrorCode = %0d errorstr=%s", connection.status,
            connection.response() ? connection.response()->message.c_str() : "");
        return connection.status;
    }
    // The bytes received so far stay in the partial file, where a later try can resume from them.
    if (connection.result != CURLE_OK) {
        Log("get ack error...");
        return kFailed;
    }
    // A whole answer of unannounced length is as long as it came.
    vqPartialHeader& header = m_partial.Header();
    // m_bWriting is needed here: without an accepted answer, a count of 0 would pass for a
    // finished empty file.
    if (header.contentLength < 0 && m_bWriting)
        header.contentLength = header.downloaded;
    return IsComplete() ? kOk : kFailed;
}

// The connection takes a plain function and a user pointer; Get sets that pointer to the item,
// which is what makes the cast valid.
bool vqResourceFileItem::OnGetHeaders(const char* text, int length, void* user) {
    return static_cast<vqResourceFileItem*>(user)->TakeGetHeaders(text, length);
}

bool vqResourceFileItem::OnGetBody(const char* data, int length, void* user) {
    return static_cast<vqResourceFileItem*>(user)->TakeBlock(data, length);
}

// Only the body of a 200 or 206 answer reaches the partial file, and a part only when it starts exactly
// where the file ends and belongs to a file of the announced length.
bool vqResourceFileItem::TakeGetHeaders(const char* text, int length) {
    int status = statusOf(text, length);
    // Another status lets the transfer run on, so that Get can return it, while m_bWriting stays
    // false and TakeBlock drops the body.
    if (status != 200 && status != 206)
        return true;
    const char* end = static_cast<const char*>(memchr(text, '\n', static_cast<size_t>(length)));
    vqHttpHeaders headers;
    if (end)
        headers.parseBlock(end + 1, static_cast<int>(text + length - end - 1));
    const char* encoding = headers.get("Content-Encoding");
    bool gzip = encoding && strcasecmp(encoding, "gzip") == 0;
    vqPartialHeader& header = m_partial.Header();
    const char* contentLength = headers.get("Content-Length");
    if (status == 200) {
        // A 200 answer brings the file from its first byte, so bytes kept for a range request must
        // go before the first block is appended.
        if (m_partial.Downloaded() > 0 && !m_partial.Restart())
            return false;
        // Only fills a gap: a length already announced by HEAD is kept.
        if (header.contentLength < 0 && contentLength)
            header.contentLength = header.originalLength = std::strtoll(contentLength, nullptr, 10);
        header.gzip = gzip;
        m_bWriting = true;
        return true;
    }
    int64_t from = 0, total = 0;
    // With 300 bytes kept and 1000 announced, only a part that starts at 300 with a total of 1000
    // fits.
    if (!parseContentRange(headers.get("Content-Range"), &from, &total) || from != m_partial.Downloaded() ||
        (header.contentLength >= 0 && total != header.contentLength)) {
        // The next try starts the file again rather than append a part that does not fit.
        Log("downloadFile wrong range [%s]",
            headers.get("Content-Range") ? headers.get("Content-Range") : "");
        m_partial.Restart();
        return false;
    }
    if (header.contentLength < 0)
        header.contentLength = total;
    // The flag covers the whole data file, so a part without the encoding header must not clear
    // what an earlier part set.
    header.gzip = header.gzip || gzip;
    m_bWriting = true;
    return true;
}

bool vqResourceFileItem::TakeBlock(const char* data, int length) {
    if (m_pCache->IsExiting())
        return false;
    if (!m_bWriting)
        return true;
    if (!m_partial.Append(data, length))
        return false;
    // Each stored block extends the time-out, so a long download that keeps moving is not ended by
    // it.
    m_pConnection->extendTimeout();
    int64_t now = vq_now_microseconds() / 1000;
    // Reports lie at least 2 ms apart, except that the block which completes the file is reported
    // in any case.
    if (now - m_nLastReportMs <= 1 && !IsComplete())
        return true;
    // Once the file is complete, true is returned even when ReportProgress gives false, so
    // finished data is not given up.
    m_nLastReportMs = now;
    // Every waiting task was cancelled: the transfer stops here.
    return m_pCache->ReportProgress(*this) || IsComplete();
}

// The request's own path wins; otherwise the place is looked up with that request's folder and
// level, not those of m_first. An empty answer means there is no place, and SaveTo fails on it.
std::string vqResourceFileItem::TargetOf(const CDownloadResourceFileInfo& info) {
    if (!info.localPath.empty())
        return info.localPath;
    vqDownloadPlace place;
    if (!GetResourcePlaceServices().LocateDownload(info.url, info.folder, info.sizeLevel, &place))
        return std::string();
    return place.localPath;
}

// Moving can use up the partial file, so with several targets only the last may be moved; those
// before it need a copy.
bool vqResourceFileItem::SaveTo(const std::string& target, bool move) {
    if (move ? m_partial.MoveTo(target) : m_partial.SaveTo(target))
        return true;
    Log("write file=%s error", target.c_str());
    return false;
}
