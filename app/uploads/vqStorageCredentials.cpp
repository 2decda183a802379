/*
 * Keeps one set of temporary object-storage keys for upload workers, and a queue of notices about
 * stored objects. A worker that finds the keys missing or about to expire in HasValidSts only
 * marks them as needed; RefreshSts then sends the request from the main thread, and OnStsReply
 * stores the keys through TakeCredentials and sets the status back to idle. Workers take copies
 * with CopyKeys. Notices collect under the same lock and leave together in FlushUploadNotifies.
 * The host, the HTTP client and the endpoint function are called with the lock released.
 */
#include "app/uploads/vqStorageCredentials.h"

#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTraceRedaction.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

constexpr char kStsUrl[] = "/ssp/oss/getsts.ashx";
constexpr char kNotifyUrl[] = "/rest/upload_notify/onfileuploaded.ashx";
constexpr size_t kReplyExcerpt = 1024;
constexpr size_t kLineCapacity = 256;

// vsnprintf cuts a line to 255 characters, so text that may be longer has to be appended to the
// output directly, as the error log is.
void appendLine(std::string* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void appendLine(std::string* out, const char* format, ...) {
    char line[kLineCapacity];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    out->append(line);
}

// An empty value stays empty, so the report still tells a missing secret from a present one
// without giving away its length.
const char* mask(const std::string& value) {
    return value.empty() ? "" : "******";
}

}  // namespace

std::string StorageEndpointOf(const vqHostPort& server) {
    const size_t scheme = server.host.find("://");
    if (scheme == std::string::npos || server.port <= 0)
        return server.host;
    const bool secure = server.host.compare(0, scheme, "https") == 0;
    // The search starts behind the "://", or the scheme's own colon would count as a port.
    const bool hasPort = server.host.find(':', scheme + 3) != std::string::npos;
    if (hasPort || server.port == (secure ? 443 : 80))
        return server.host;
    return server.host + ":" + std::to_string(server.port);
}

vqStorageCredentials::vqStorageCredentials(std::shared_ptr<const vqSessionStoreHost> host,
                                           std::function<std::string()> endpoint)
    : m_pHost(std::move(host)), m_endpoint(std::move(endpoint)) {}

// Requests are queued with this object as the receiver of the reply, so open ones are cancelled
// before it goes away.
vqStorageCredentials::~vqStorageCredentials() {
    if (CVQHttpClient* client = m_pHost->apiClient())
        client->CancelRequestsOf(this);
}

// The status moves to needed only from idle, so a request already under way is not asked for a
// second time.
bool vqStorageCredentials::HasValidSts() {
    const int64_t now = m_pHost->now();
    std::lock_guard<std::mutex> lock(m_mutex);
    // With an expiry of 1000 the keys are good at 879, as 879 + 120 is below 1000, and no longer
    // at 880.
    if (m_nExpireTime > 0 && now + kUseMarginSeconds < m_nExpireTime)
        return true;
    // The last request time stays: however the replies go, at most one request leaves per interval.
    if (m_nStatus == kIdle)
        m_nStatus = kNeeded;
    return false;
}

bool vqStorageCredentials::CopyKeys(vqStorageKeys* out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Zero means that no keys were fetched, or that Forget dropped them. The time left is not
    // looked at here; that is the part of HasValidSts.
    if (m_nExpireTime == 0)
        return false;
    *out = m_keys;
    return true;
}

int vqStorageCredentials::GetStatus() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nStatus;
}

void vqStorageCredentials::RefreshSts() {
    const int64_t now = m_pHost->now();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // This margin is wider than the one in HasValidSts: with 200 seconds left uploads still
        // pass, yet a call here fetches new keys.
        if (m_nExpireTime > 0 && now + kRefreshMarginSeconds < m_nExpireTime) {
            m_nStatus = kIdle;
            return;
        }
        // The status is left as it is, so a needed fetch stays needed and a later tick sends it
        // once ten seconds have passed.
        if (m_nLastRequestTime > 0 && now - m_nLastRequestTime < kRequestIntervalSeconds)
            return;
        // Noted before the request is made, so a missing client or a refused request also uses up
        // the interval instead of being tried again on each tick.
        m_nLastRequestTime = now;
    }
    CVQHttpClient* client = m_pHost->apiClient();
    vqHttpRequest* request = client ? client->NewRequest(kStsUrl) : nullptr;
    if (!request)
        return;
    // The reply carries the keys: it must not reach a trace.
    request->hideData = true;
    if (!client->Enqueue(request, this, httpresponse_selector(vqStorageCredentials::OnStsReply), nullptr,
                         CVQHttpClient::kQueueNormal, false))
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nStatus = kRequesting;
}

// Checks the whole set before it stores anything, so a refused reply leaves the earlier keys and
// their expiry in place.
bool vqStorageCredentials::TakeCredentials(vqJson* credentials, int64_t now) {
    vqStorageKeys keys;
    keys.keyId = credentials->getString("AccessKeyId", "");
    keys.keySecret = credentials->getString("AccessKeySecret", "");
    keys.securityToken = credentials->getString("SecurityToken", "");
    // Taken as seconds from now, not as a point in time: 3600 received at 1000 gives an expiry of
    // 4600, and HasValidSts turns false at 4480.
    const int64_t validity = credentials->getInt64("Expiration", 0);
    // Half a set of keys or keys too short-lived to use would only fail the uploads later; cut ones would
    // fail every signature.
    if (keys.keyId.empty() || keys.keySecret.empty() || keys.securityToken.empty() ||
        validity <= kUseMarginSeconds || keys.keyId.size() >= kKeyCapacity ||
        keys.keySecret.size() >= kKeyCapacity || keys.securityToken.size() >= kTokenCapacity)
        return false;
    // Asked for before the lock is taken, and stored with the keys so that CopyKeys hands out both
    // together.
    keys.endpoint = m_endpoint ? m_endpoint() : std::string();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_keys = std::move(keys);
    m_nFetchedTime = now;
    m_nExpireTime = now + validity;
    return true;
}

void vqStorageCredentials::OnStsReply(int status, vqHttpResponse* response, void* /*userData*/) {
    std::string log;
    // Only a reply with status 200 is parsed. Another status, a missing response or a non-zero
    // result ends in the branch that logs the body.
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (reply && NormalizeReplyResult(reply) == 0) {
        vqJson* credentials = reply->getObject("credentials", false);
        if (!credentials)
            appendLine(&log, "query sts key error:%0d credentials == nullptr\r\n", status);
        else if (!TakeCredentials(credentials, m_pHost->now()))
            appendLine(&log, "query sts key error:%0d credentials incomplete\r\n", status);
    } else {
        appendLine(&log, "query sts key error:%0d\r\n", status);
        if (response) {
            int length = 0;
            const char* text = response->getBody(&length);
            // At most 1024 bytes of the body are kept, and they pass through vqRedactSecrets
            // before they join the log.
            std::string body(text ? text : "",
                             text ? std::min(static_cast<size_t>(length), kReplyExcerpt) : 0);
            vqRedactSecrets(&body);
            log += body + "\r\n";
        }
    }
    // A success stores an empty log, which clears the last error. The status returns to idle after
    // a failure too, so the next HasValidSts can ask again.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strErrorLog = std::move(log);
    m_nStatus = kIdle;
}

void vqStorageCredentials::DumpOssKeyStatus(std::string* out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    appendLine(out, "fileUpload:\tOssAccessKeyStatus = %d\r\n", m_nStatus);
    appendLine(out, "fileUpload:\tOSS_ENDPOINT = %s\r\n", m_keys.endpoint.c_str());
    appendLine(out, "fileUpload:\tACCESS_KEY_ID = %s\r\n", m_keys.keyId.c_str());
    appendLine(out, "fileUpload:\tACCESS_KEY_SECRET = %s\r\n", mask(m_keys.keySecret));
    appendLine(out, "fileUpload:\tACCESS_STS_TOKEN = %s\r\n", mask(m_keys.securityToken));
    char when[64] = "";
    vq_format_date(when, m_nExpireTime, 0x477);
    appendLine(out, "fileUpload:\tExpireSTSTime = %ld[%s]\r\n", static_cast<long>(m_nExpireTime), when);
    out->append(m_strErrorLog);
}

// The last request time is left alone, so the first fetch for the next user still keeps the
// request interval.
void vqStorageCredentials::Forget() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_keys = vqStorageKeys();
    m_nFetchedTime = 0;
    m_nExpireTime = 0;
}

void vqStorageCredentials::QueueUploadNotify(const std::string& bucket, const std::string& objectKey) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_notices.push_back({bucket, objectKey});
}

bool vqStorageCredentials::FlushUploadNotifies() {
    std::vector<vqUploadNotifyFileInfo> notices;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The swap empties the queue in one short step. Notices queued while the request is being
        // built wait for the next flush.
        notices.swap(m_notices);
    }
    if (notices.empty())
        return true;
    vqJson list;
    for (const vqUploadNotifyFileInfo& notice : notices) {
        auto* item = new vqJson();
        item->setString("bucket_name", notice.bucket_name.c_str());
        item->setString("object_key", notice.object_key.c_str());
        list.appendObjectToArray(nullptr, item, true);
    }
    SendUploadNotify(list);
    // False says that notices were taken off the queue, not that the request left.
    return false;
}

bool vqStorageCredentials::SendUploadNotify(vqJson& list) {
    CVQHttpClient* client = m_pHost->apiClient();
    if (!client)
        return false;
    vqHttpParams params;
    params.addJson("data", &list);
    return client->PostForm(kNotifyUrl, nullptr, nullptr, nullptr, false, &params);
}

void vqStorageCredentials::ClearUploadNotifies() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_notices.clear();
}
