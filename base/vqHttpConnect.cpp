/*
 * Runs HTTP requests one at a time on a libcurl easy handle that is kept between requests for its
 * cached connections. sendReq clears the state of the last request, sets the options, performs the
 * transfer and builds the response, while libcurl calls back into the static on... functions.
 * Header, body and debug callbacks receive the request and reach the connection through
 * request->connection, which is set only during sendReq; the socket and progress callbacks receive
 * the connection itself. Connections can share one process-wide DNS cache, which handles join when
 * they are made. Trace text gathers in buffers during the transfer and is handed over at its end.
 */
#include "base/vqHttpConnect.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqText.h"

#include <pthread.h>
#include <strings.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace {

constexpr int kTracePiece = 2048;
// Counts source bytes, not output: a byte written as hex takes more than one character, so a piece
// given to the callback can be longer than this.
constexpr int kTraceHexInput = 2000;

// Written only under gShareSetup, but read without it by makeHandle and isShareOn, hence the
// atomic.
std::atomic<CURLSH*> gShare{nullptr};
std::mutex gShareSetup;
// A read-write lock lets several connections look up cached names at once, while a change to the
// cache waits for them.
pthread_rwlock_t gDnsLock = PTHREAD_RWLOCK_INITIALIZER;
// libcurl also locks the share object itself when handles join or leave it.
std::mutex gShareObjectLock;
std::atomic<int> gDnsCacheTimeout{0};

// Only the two kinds of data named here are locked, which suffices because initShare shares
// nothing but DNS.
void lockShare(CURL*, curl_lock_data data, curl_lock_access access, void*) {
    if (data == CURL_LOCK_DATA_DNS) {
        if (access == CURL_LOCK_ACCESS_SHARED) {
            pthread_rwlock_rdlock(&gDnsLock);
        } else {
            pthread_rwlock_wrlock(&gDnsLock);
        }
    } else if (data == CURL_LOCK_DATA_SHARE) {
        gShareObjectLock.lock();
    }
}

// libcurl does not say here which access was taken; pthread_rwlock_unlock releases a read or a
// write hold alike.
void unlockShare(CURL*, curl_lock_data data, void*) {
    if (data == CURL_LOCK_DATA_DNS) {
        pthread_rwlock_unlock(&gDnsLock);
    } else if (data == CURL_LOCK_DATA_SHARE) {
        gShareObjectLock.unlock();
    }
}

// The global setup must happen before other libcurl use and must not run in two threads at once;
// makeHandle and initShare both come through here.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Copies header lines, leaving out the value of every line named `hidden` (credentials never reach a trace).
void appendHeaderLines(vqByteBuffer& out, const char* data, size_t size, const char* hidden) {
    // The name must be followed directly by its colon. With hidden "Cookie", "cookie: a=1" comes
    // out as "cookie:" and a line break, while "Cookies: x" and "Set-Cookie: a=1" are copied
    // whole.
    size_t nameLength = std::strlen(hidden);
    size_t at = 0;
    while (at < size) {
        const void* feed = std::memchr(data + at, '\n', size - at);
        // The end lies just past the line feed, so a copied line keeps its own break. A last line
        // without a feed runs to the end of the data.
        size_t end = feed == nullptr ? size : static_cast<size_t>(static_cast<const char*>(feed) - data) + 1;
        const char* line = data + at;
        size_t length = end - at;
        if (length > nameLength && line[nameLength] == ':' && strncasecmp(line, hidden, nameLength) == 0) {
            out.append(line, static_cast<int>(nameLength + 1));
            out.appendString("\r\n");
        } else {
            out.append(line, static_cast<int>(length));
        }
        at = end;
    }
}

// The sent headers of a hide-data request: the request line keeps its path and drops its query, which may
// hold a password or a code.
void appendSentHeaders(vqByteBuffer& out, const char* data, size_t size, bool hideQuery) {
    if (!hideQuery) {
        appendHeaderLines(out, data, size, "Cookie");
        return;
    }
    const std::string block(data, size);
    const size_t lineEnd = block.find('\n');
    const size_t query = block.find('?');
    // A question mark after the first line belongs to some header and not to the request target,
    // so nothing is cut for it.
    if (query == std::string::npos || (lineEnd != std::string::npos && query > lineEnd)) {
        appendHeaderLines(out, data, size, "Cookie");
        return;
    }
    const size_t targetEnd = block.find(' ', query);
    // Text resumes at the space after the target: "GET /a?p=1 HTTP/1.1" becomes "GET /a HTTP/1.1".
    // Without such a space on the request line, everything up to the line's end is dropped, or up
    // to the end of the block if there is no line feed.
    const size_t resume =
        targetEnd == std::string::npos || (lineEnd != std::string::npos && targetEnd > lineEnd)
            ? (lineEnd == std::string::npos ? block.size() : lineEnd)
            : targetEnd;
    const std::string shown = block.substr(0, query) + block.substr(resume);
    appendHeaderLines(out, shown.data(), shown.size(), "Cookie");
}

}  // namespace

vqHttpConnect::vqHttpConnect() = default;

// The handle goes first: it still points to both lists, and closing its sockets calls
// onCloseSocket on this object, whose members must still be alive.
vqHttpConnect::~vqHttpConnect() {
    close();
    curl_slist_free_all(resolveList_);
    curl_slist_free_all(connectTo_);
}

// Calling it again is harmless and returns true. A handle joins the share only in makeHandle, so
// one that already exists stays outside until it has been closed and made anew.
bool vqHttpConnect::initShare() {
    std::lock_guard lock(gShareSetup);
    if (gShare.load() != nullptr) {
        return true;
    }
    initCurlOnce();
    CURLSH* share = curl_share_init();
    if (share == nullptr) {
        return false;
    }
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(share, CURLSHOPT_LOCKFUNC, lockShare);
    curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, unlockShare);
    // Published only after the lock callbacks are in place, so no other thread can join a share
    // that does not lock yet.
    gShare.store(share);
    return true;
}

void vqHttpConnect::releaseShare() {
    std::lock_guard lock(gShareSetup);
    CURLSH* share = gShare.load();
    // A share still joined by a handle stays; freeing it would leave that handle dangling.
    if (share != nullptr && curl_share_cleanup(share) == CURLSHE_OK) {
        gShare.store(nullptr);
    }
}

// Takes effect at the next sendReq of each connection; zero or a negative value makes sendReq
// leave the option alone.
void vqHttpConnect::setDnsCacheTimeout(int seconds) {
    gDnsCacheTimeout.store(seconds);
}

bool vqHttpConnect::isShareOn() {
    return gShare.load() != nullptr;
}

int vqHttpConnect::dnsCacheTimeout() {
    return gDnsCacheTimeout.load();
}

// Only stores the entries. The next sendReq hands them to libcurl, so the handle need not exist
// yet.
void vqHttpConnect::setResolveList(const std::vector<std::string>& entries) {
    resolveEntries_ = entries;
    resolveChanged_ = true;
}

void vqHttpConnect::applyResolveList() {
    curl_slist_free_all(resolveList_);
    resolveList_ = nullptr;
    // Pinned addresses stay in libcurl's DNS cache (shared by every connection once the share is on)
    // until removed, so the ones set before are taken out first.
    for (const auto& entry : appliedResolve_) {
        size_t start = entry.rfind('+', 0) == 0 ? 1 : 0;
        // Finds the second colon, which ends the port. From "+host:443:addr", start is 1 and
        // portEnd is 9, so the removal reads "-host:443".
        size_t portEnd = entry.find(':', entry.find(':', start) + 1);
        std::string removal = std::string("-").append(entry, start, portEnd - start);
        resolveList_ = curl_slist_append(resolveList_, removal.c_str());
    }
    // The new entries follow the removals because libcurl works through the list in order; the
    // other way round, a host pinned both before and now would lose its new address.
    for (const auto& entry : resolveEntries_) {
        resolveList_ = curl_slist_append(resolveList_, entry.c_str());
    }
    curl_easy_setopt(easy_, CURLOPT_RESOLVE, resolveList_);
    appliedResolve_ = resolveEntries_;
    resolveChanged_ = false;
}

// Sets the options that stay the same for the life of the handle. libcurl keeps the pointers to
// errorText_ and to this object, so the connection must not move or go away while the handle
// exists.
bool vqHttpConnect::makeHandle() {
    initCurlOnce();
    easy_ = curl_easy_init();
    if (easy_ == nullptr) {
        return false;
    }
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(easy_, CURLOPT_MAXCONNECTS, static_cast<long>(maxCachedConnections));
    curl_easy_setopt(easy_, CURLOPT_OPENSOCKETFUNCTION, onOpenSocket);
    curl_easy_setopt(easy_, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETFUNCTION, onCloseSocket);
    curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy_, CURLOPT_SHARE, gShare.load());
    // When no connection is to be cached, each one is closed right after its transfer.
    curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, maxCachedConnections == 0 ? 1L : 0L);
    // What every request sets alike. libcurl calls the debug function only while VERBOSE is on.
    curl_easy_setopt(easy_, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_WHATEVER);
    curl_easy_setopt(easy_, CURLOPT_TCP_KEEPALIVE, 0L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes libcurl check that the certificate names the host; VERIFYPEER checks the
    // chain that signed it.
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, onBody);
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable in a program
    // with several threads.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_DEBUGFUNCTION, onDebug);
    options_.forget(easy_);
    // A new handle has libcurl's defaults, so what was noted about the old one no longer holds:
    // the method must be set again, even if it is the same.
    appliedMethod_ = kNoMethod;
    connectToSet_ = false;
    // Addresses pinned through an earlier handle may still be in the shared cache, so the list is
    // due again if there are old entries to remove, even when there are no new ones.
    resolveChanged_ = !resolveEntries_.empty() || !appliedResolve_.empty();
    return true;
}

void vqHttpConnect::closeHandle() {
    if (easy_ != nullptr) {
        // Leaves the share before the handle goes, since releaseShare can free the share only when
        // no handle is joined to it.
        curl_easy_setopt(easy_, CURLOPT_SHARE, nullptr);
        curl_easy_cleanup(easy_);
        easy_ = nullptr;
        options_.forget(nullptr);
    }
}

// Puts the connection back to having no handle; the next sendReq makes one. The handle is closed
// before the trace is cleared because closing its sockets can still add trace markers, which
// resetRequestState then discards.
void vqHttpConnect::close() {
    closeHandle();
    resetRequestState();
    response_.reset();
    timeout = 20;
    traceCallback = nullptr;
    traceUser = nullptr;
}

void vqHttpConnect::resetRequestState() {
    response_.reset();
    result = 0;
    status = 0;
    errorText_[0] = '\0';
    headerText_.reset();
    // Swapping with an empty string gives the memory back, where clear() could keep the capacity
    // of a large body.
    std::string().swap(body_);
    bodyReceived_ = 0;
    bodyTooLarge_ = false;
    trace_.reset();
    bodyStarted_ = false;
    traceLineStarted_ = false;
    wantResponse_ = true;
    transferStart_ = 0;
    curl_slist_free_all(headerList_);
    headerList_ = nullptr;
}

// Moves the limit so that a full timeout remains from now. The first call in a request only notes
// the time and gives the plain timeout; with timeout 20, a call 30 seconds after that sets 50.
void vqHttpConnect::extendTimeout() {
    if (easy_ == nullptr) {
        return;
    }
    int64_t now = vq_now();
    if (transferStart_ == 0) {
        transferStart_ = now;
    }
    timeLimit_ = static_cast<int>(timeout + (now - transferStart_));
    options_.setNumber(CURLOPT_TIMEOUT, static_cast<long>(timeLimit_));
}

// Writes nothing unless a trace callback is set, so the buffer does not fill up when nobody would
// receive it.
void vqHttpConnect::traceMarker(const char* prefix, const char* suffix) {
    if (traceCallback == nullptr) {
        return;
    }
    char now[kVqDateTextSize];
    vq_format_date_time(now, nullptr, true);
    trace_.appendString(prefix);
    trace_.appendString(now);
    trace_.appendString(suffix);
}

void vqHttpConnect::addHeader(const std::string& line) {
    headerList_ = curl_slist_append(headerList_, line.c_str());
}

void vqHttpConnect::setMethod(vqHttpRequest* request) {
    options_.setNumber(CURLOPT_CONNECT_ONLY, request->method == vqHttpRequest::CONNECT_ONLY ? 1L : 0L);
    // A PUT is set up as a POST, to get its body handling, with only the method name replaced.
    // Null takes the replacement away again after a PUT.
    options_.setText(CURLOPT_CUSTOMREQUEST, request->method == vqHttpRequest::PUT ? "PUT" : nullptr);
    // The three options below change one setting of libcurl's together, which a transfer leaves as it was
    // (a redirect that turns a POST into a GET changes only that transfer's own copy).
    const bool sendsBody = request->method == vqHttpRequest::POST || request->method == vqHttpRequest::PUT;
    // Reduces the methods to the three that libcurl's options tell apart: PUT counts as POST, and
    // everything else except HEAD counts as GET, including CONNECT_ONLY.
    const int method = sendsBody                                ? vqHttpRequest::POST
                       : request->method == vqHttpRequest::HEAD ? vqHttpRequest::HEAD
                                                                : vqHttpRequest::GET;
    if (method == appliedMethod_) {
        return;
    }
    appliedMethod_ = method;
    if (sendsBody) {
        curl_easy_setopt(easy_, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        return;
    }
    // HTTPGET also switches NOBODY off, so for a HEAD request NOBODY has to be set after it.
    curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy_, CURLOPT_NOBODY, method == vqHttpRequest::HEAD ? 1L : 0L);
}

// Default lines come first and the request's own after them. A name present in both is added
// twice; neither line replaces the other.
void vqHttpConnect::buildHeaders(vqHttpRequest* request) {
    for (int i = 0; i < defaultHeaders.count(); ++i) {
        addHeader(defaultHeaders.getLine(i));
    }
    for (int i = 0; i < request->headers.count(); ++i) {
        addHeader(request->headers.getLine(i));
    }
    if (request->keepAlive || defaultHeaders.isKeepAlive()) {
        addHeader("Connection: keep-alive");
    }
}

void vqHttpConnect::setBody(vqHttpRequest* request) {
    // Setting POSTFIELDS turns a request into a POST, so the other methods must leave before that.
    if (request->method != vqHttpRequest::POST && request->method != vqHttpRequest::PUT) {
        return;
    }
    if (request->bodyIsJson) {
        addHeader("Content-Type:application/json;charset=UTF-8");
    }
    // Exactly one source is used, in this order: raw data with a size, raw data without one, text,
    // form. If none is given, the empty string is still set, because without POSTFIELDS libcurl
    // would ask a read callback for the body.
    const char* body = "";
    size_t length = 0;
    if (request->rawBody() != nullptr && request->rawSize() > 0) {
        addHeader("Content-Type:application/octet-stream");
        // A header with nothing after the colon tells libcurl not to send its own, so the body
        // goes out without waiting for a 100-continue reply.
        addHeader("Expect:");
        body = request->rawBody();
        length = static_cast<size_t>(request->rawSize());
    } else if (request->rawBody() != nullptr) {
        body = request->rawBody();
        // Raw data without a size is taken as C text and must end in a NUL.
        length = std::strlen(body);
    } else if (!request->textBody.empty()) {
        body = request->textBody.c_str();
        length = request->textBody.size();
    } else if (request->form.count() > 0) {
        // libcurl does not copy the body, so the form text is kept in a member that outlives this
        // call; the other sources belong to the request.
        postText_ = request->form.toString(false);
        body = postText_.c_str();
        length = postText_.size();
    }
    // The explicit length lets a body contain NUL bytes; libcurl would otherwise measure it with
    // strlen.
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(length));
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body);
}

void vqHttpConnect::setLimits(vqHttpRequest* request) {
    // A positive timeout in the request goes before the connection's own; zero or less falls back
    // to that one.
    timeLimit_ = request->timeout > 0 ? request->timeout : timeout;
    options_.setNumber(CURLOPT_TIMEOUT, static_cast<long>(timeLimit_));
    options_.setNumber(CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(request->lowSpeedLimit));
    options_.setNumber(CURLOPT_LOW_SPEED_TIME, static_cast<long>(request->lowSpeedTime));
    options_.setText(CURLOPT_CAINFO, caFile_.empty() ? nullptr : caFile_.c_str());
    // A redirect may never take a secure request onto plain http.
    options_.setText(CURLOPT_REDIR_PROTOCOLS_STR, request->secure ? "https" : "http,https");
}

// Run for each request, since the pointers given to libcurl here are those of the current request.
// Verbose output serves both the connection's trace and the request's, so either one turns it on.
void vqHttpConnect::installCallbacks(vqHttpRequest* request) {
    options_.setData(CURLOPT_HEADERDATA, request);
    options_.setData(CURLOPT_WRITEDATA, request);
    // The progress callback only looks for the abort flag: without one, libcurl need not call it.
    options_.setNumber(CURLOPT_NOPROGRESS, abortFlag != nullptr ? 0L : 1L);
    const bool verbose = traceEnabled_ || request->trace;
    options_.setNumber(CURLOPT_VERBOSE, verbose ? 1L : 0L);
    options_.setData(CURLOPT_DEBUGDATA, request);
}

// False means only that there was no request or no handle. A transfer that failed still returns
// true, with the libcurl code in result and status 0.
bool vqHttpConnect::sendReq(vqHttpRequest* request) {
    if (request == nullptr || (easy_ == nullptr && !makeHandle())) {
        return false;
    }
    if (gDnsCacheTimeout.load() > 0) {
        options_.setNumber(CURLOPT_DNS_CACHE_TIMEOUT, static_cast<long>(gDnsCacheTimeout.load()));
    }
    if (resolveChanged_) {
        applyResolveList();
    }
    resetRequestState();
    // The callbacks find the connection through this pointer, so it must be set before the
    // transfer starts.
    request->connection = this;
    refusePrivate_ = request->refusePrivateAddresses;
    // A cached connection would not pass through onOpenSocket, where private addresses are
    // refused, so such a request asks for a new one.
    options_.setNumber(CURLOPT_FRESH_CONNECT, refusePrivate_ ? 1L : 0L);
    request->traceText.reset();
    request->traceHeaderBreakDue = true;
    request->traceDataSeen = false;

    // A server reached through a given address keeps its name in the URL, so the Host header, SNI and the
    // certificate check all see the name while the connection goes to the address.
    std::string url = request->getNamedUrl();
    curl_slist_free_all(connectTo_);
    connectTo_ = nullptr;
    std::string connectTo = request->getConnectTo();
    if (!connectTo.empty()) {
        connectTo_ = curl_slist_append(nullptr, connectTo.c_str());
    }
    // libcurl keeps the list itself, not a copy: it is set again whenever there is one.
    if (connectTo_ != nullptr || connectToSet_) {
        curl_easy_setopt(easy_, CURLOPT_CONNECT_TO, connectTo_);
        connectToSet_ = connectTo_ != nullptr;
    }
    traceMarker("\r\n++++++++++++++++++++++++++++++++Send Req At:", "\r\n\r\n");
    if (traceCallback != nullptr) {
        // A hide-data request may carry a password or code in its query: only its path is traced.
        const std::string traced = request->hideData ? url.substr(0, url.find('?')) : url;
        trace_.appendString(("query url:" + traced + "\r\n\r\n").c_str());
    }
    wantResponse_ = request->wantResponse;
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    setMethod(request);
    buildHeaders(request);
    setBody(request);
    // The request's cookies replace the defaults as a whole; the two sets are not merged.
    vqHttpParams& cookies = request->cookies.count() > 0 ? request->cookies : defaultCookies;
    // A hand-set Cookie header (unlike CURLOPT_COOKIE) is dropped by libcurl when a redirect leaves the
    // first host, port or scheme.
    if (cookies.count() > 0) {
        addHeader(std::string("Cookie: ") + cookies.toString(false));
    }
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
    setLimits(request);
    installCallbacks(request);

    result = curl_easy_perform(easy_);
    // When a callback stops the transfer, libcurl reports a write error. The flag turns that into
    // the code for a body over the limit, which failureText explains.
    if (bodyTooLarge_) {
        result = CURLE_FILESIZE_EXCEEDED;
    }
    // The handle outlives the list, so its pointer is taken away before the list is freed.
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headerList_);
    headerList_ = nullptr;
    if (request->trace) {
        // Comes before buildResponse, which copies the request's trace text into the response.
        appendTimings(request);
    }
    if (result == CURLE_OK) {
        collectResult(request);
    }
    if (wantResponse_) {
        buildResponse(request, url);
    }
    // Checked after buildResponse, because that call can still change a good result into a
    // failure.
    if (result != CURLE_OK && traceCallback != nullptr) {
        std::string failure = "query error:" + std::to_string(result) +
                              "  error message:" + curl_easy_strerror(static_cast<CURLcode>(result));
        trace_.appendString(failure.c_str());
    }
    traceMarker("\r\n\r\n--------------------------------Complete Req At:", "\r\n");
    deliverTrace();
    request->connection = nullptr;
    return true;
}

void vqHttpConnect::collectResult(vqHttpRequest* request) {
    long code = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
    // A connect-only request has no HTTP reply to take a code from, so 200 stands for a connection
    // that was made.
    status = request->method == vqHttpRequest::CONNECT_ONLY ? 200 : static_cast<int>(code);
}

std::string vqHttpConnect::failureText(const vqHttpRequest* request) const {
    // Asked first, since libcurl's own text would speak of the write that the callback refused and
    // not of the limit.
    if (result == CURLE_FILESIZE_EXCEEDED) {
        return "reply body larger than the limit of " + std::to_string(request->maxBodySize) + " bytes";
    }
    if (result == CURLE_TOO_MANY_REDIRECTS) {
        return "too many redirects (more than " + std::to_string(kMaxRedirects) + ")";
    }
    if (errorText_[0] != '\0' || result == CURLE_OK) {
        return errorText_;
    }
    // libcurl does not fill the error buffer for every failure; the general text for the code then
    // takes its place.
    return curl_easy_strerror(static_cast<CURLcode>(result));
}

// Each time is counted from the start of the transfer, not from the step before. With nsLookup
// 0.020 and connect 0.050, connecting took 0.030 seconds.
void vqHttpConnect::appendTimings(vqHttpRequest* request) {
    double lookup = 0, connect = 0, tls = 0, pre = 0, start = 0, total = 0;
    curl_easy_getinfo(easy_, CURLINFO_NAMELOOKUP_TIME, &lookup);
    curl_easy_getinfo(easy_, CURLINFO_CONNECT_TIME, &connect);
    curl_easy_getinfo(easy_, CURLINFO_APPCONNECT_TIME, &tls);
    curl_easy_getinfo(easy_, CURLINFO_PRETRANSFER_TIME, &pre);
    curl_easy_getinfo(easy_, CURLINFO_STARTTRANSFER_TIME, &start);
    curl_easy_getinfo(easy_, CURLINFO_TOTAL_TIME, &total);
    char line[320];
    snprintf(line, sizeof line,
             "\r\nvqHttpConnect::sendReq curl_easy_perform result=%d nsLookup=%0.3fs,connect=%0.3fs,"
             "appconnect=%0.3fs,pretransfer=%0.3fs,starttransfer=%0.3fs,totaltransfer=%0.3fs.\r\n",
             result, lookup, connect, tls, pre, start, total);
    request->traceText.appendString(line);
}

void vqHttpConnect::buildResponse(vqHttpRequest* request, const std::string& url) {
    response_ = std::make_unique<vqHttpResponse>();
    if (result == CURLE_OK) {
        char* redirect = nullptr;
        curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &redirect);
        response_->setRedirectUrl(redirect);
        char* ip = nullptr;
        curl_easy_getinfo(easy_, CURLINFO_PRIMARY_IP, &ip);
        response_->setServerIp(ip);
        // The body is moved, not copied, so body_ must not be relied on after this. If the
        // response refuses it, the request counts as failed and the status is withdrawn.
        if (!response_->setBody(headerText_.peek(), headerText_.size(), std::move(body_),
                                request->maxBodySize)) {
            result = CURLE_FILESIZE_EXCEEDED;
            status = 0;
        }
    }
    std::string message = failureText(request);
    if (traceCallback != nullptr) {
        // The failure text is extended with the URL only while tracing is on.
        message = url + "\r\n" + message;
    }
    response_->setResult(result, status, message.c_str());
    if (request->trace) {
        int size = 0;
        const char* text = request->traceText.getData(&size);
        response_->trace.append(text, size);
    }
}

void vqHttpConnect::deliverTrace() {
    int size = 0;
    const char* text = trace_.peek(&size);
    if (traceCallback == nullptr || size == 0) {
        trace_.reset();
        return;
    }
    // Text without NUL bytes is passed on as it is, in pieces: 5000 bytes go out as 2048, 2048 and
    // 904. A piece is not NUL-terminated, so the receiver must use the length.
    if (std::memchr(text, '\0', static_cast<size_t>(size)) == nullptr) {
        for (int at = 0; at < size; at += kTracePiece) {
            traceCallback(text + at, std::min(kTracePiece, size - at), traceUser);
        }
    } else {
        for (int at = 0; at < size; at += kTraceHexInput) {
            std::string piece;
            for (int i = at; i < std::min(size, at + kTraceHexInput); ++i) {
                auto byte = static_cast<unsigned char>(text[i]);
                // Tabs, line breaks and printable characters stay readable; bytes below 9 or above
                // 127 are written as hex.
                if (byte < 9 || byte > 127) {
                    char hex[2];
                    piece.append(hex, static_cast<size_t>(vq_hex_byte(byte, hex, nullptr, false)));
                } else {
                    piece += static_cast<char>(byte);
                }
            }
            traceCallback(piece.c_str(), static_cast<int>(piece.size()), traceUser);
        }
    }
    // Cleared only at the end, because text points into this buffer.
    trace_.reset();
}

// Any return value other than the length makes libcurl stop the transfer. Until the body starts,
// the header blocks of redirects that were followed gather in headerText_ as well.
size_t vqHttpConnect::onHeader(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<vqHttpRequest*>(user);
    vqHttpConnect* self = request->connection;
    size_t length = size * count;
    // Trailers after a chunked body are not part of the header block.
    if (!self->bodyStarted_ && !self->headerText_.append(data, static_cast<int>(length))) {
        return 0;
    }
    // This callback sees every header line, trailers included.
    if (self->headerDataCallback != nullptr &&
        !self->headerDataCallback(data, static_cast<int>(length), self->headerDataUser)) {
        return 0;
    }
    return length;
}

// Runs once, at the first piece of body, when the header block is known to be complete. A reply
// without a body does not get here, so headersCompleteCallback is not called for it.
bool vqHttpConnect::startBody(vqHttpRequest* request) {
    bodyStarted_ = true;
    if (headersCompleteCallback != nullptr &&
        (headerText_.size() == 0 ||
         !headersCompleteCallback(headerText_.peek(), headerText_.size(), headersCompleteUser))) {
        return false;
    }
    curl_off_t declared = -1;
    // Stays -1 when the server gives no length; onBody's running count then enforces the limit.
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
    // Stops an oversized reply by its declared length, before any of its body is stored.
    if (declared > request->maxBodySize) {
        bodyTooLarge_ = true;
        return false;
    }
    // One allocation for a body of known size instead of a series of growing copies.
    if (declared > 0 && bodyDataCallback == nullptr) {
        body_.reserve(static_cast<size_t>(declared));
    }
    return true;
}

size_t vqHttpConnect::onBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<vqHttpRequest*>(user);
    vqHttpConnect* self = request->connection;
    size_t length = size * count;
    if (!self->bodyStarted_ && !self->startBody(request)) {
        return 0;
    }
    self->bodyReceived_ += static_cast<int64_t>(length);
    // Counted before the piece is stored, so the body never grows past the limit. With a limit of
    // 1000, pieces of 600 and 400 pass and one more byte stops the transfer.
    if (self->bodyReceived_ > request->maxBodySize) {
        self->bodyTooLarge_ = true;
        return 0;
    }
    if (self->bodyDataCallback != nullptr) {
        // With a callback the data is only passed on, and body_ stays empty.
        return self->bodyDataCallback(data, static_cast<int>(length), self->bodyDataUser) ? length : 0;
    }
    // An exception must not cross libcurl's C frames: running out of memory fails the transfer instead.
    try {
        self->body_.append(data, length);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return length;
}

int vqHttpConnect::onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* request = static_cast<vqHttpRequest*>(user);
    request->connection->traceDebug(request, type, data, size);
    return 0;
}

// Feeds two separate traces: the connection's, chosen by the bits of traceFlags_ (1 for headers, 2
// for bodies, 3 for both), and the request's own text. In both, cookie values are blanked and
// hideData keeps bodies out.
void vqHttpConnect::traceDebug(vqHttpRequest* request, curl_infotype type, const char* data, size_t size) {
    bool isData = type == CURLINFO_DATA_IN || type == CURLINFO_DATA_OUT;
    if (traceEnabled_) {
        if (type == CURLINFO_HEADER_IN && (traceFlags_ & 1) != 0) {
            if (!traceLineStarted_) {
                trace_.appendString("\r\n");
                traceLineStarted_ = true;
            }
            appendHeaderLines(trace_, data, size, "Set-Cookie");
        } else if (type == CURLINFO_HEADER_OUT && (traceFlags_ & 1) != 0) {
            appendSentHeaders(trace_, data, size, request->hideData);
        } else if (isData && (traceFlags_ & 2) != 0 && !request->hideData) {
            trace_.append(data, static_cast<int>(size));
        }
    }
    if (!request->trace) {
        return;
    }
    vqByteBuffer& out = request->traceText;
    switch (type) {
        case CURLINFO_TEXT:
            // After received data, which may end in the middle of a line, libcurl's next message
            // starts on a new one.
            if (request->traceDataSeen) {
                out.appendString("\r\n");
                request->traceDataSeen = false;
            }
            out.append(data, static_cast<int>(size));
            break;
        case CURLINFO_HEADER_OUT:
            appendSentHeaders(out, data, size, request->hideData);
            break;
        case CURLINFO_DATA_OUT:
            if (!request->hideData) {
                out.append(data, static_cast<int>(size));
            }
            break;
        case CURLINFO_HEADER_IN:
            // Sets the reply's headers apart from what came before, once per request; sendReq
            // makes the break due again.
            if (request->traceHeaderBreakDue) {
                out.appendString("\r\n");
                request->traceHeaderBreakDue = false;
            }
            appendHeaderLines(out, data, size, "Set-Cookie");
            break;
        case CURLINFO_DATA_IN:
            if (request->traceReceivedData && !request->hideData) {
                out.append(data, static_cast<int>(size));
                request->traceDataSeen = true;
            }
            break;
        default:
            break;
    }
}

// A nonzero return makes libcurl abort the transfer. The flag is atomic, so another thread may
// raise it while sendReq is blocked.
int vqHttpConnect::onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const std::atomic<bool>* flag = static_cast<vqHttpConnect*>(user)->abortFlag;
    return flag && flag->load() ? 1 : 0;
}

curl_socket_t vqHttpConnect::onOpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
    auto* self = static_cast<vqHttpConnect*>(user);
    self->traceMarker("\r\nonOpenSocket...  ", "\r\n");
    // Looks at the address about to be connected to, after name resolution, so a public name that
    // leads to a private address is refused as well.
    if (self->refusePrivate_ && IsPrivateAddress(&address->addr)) {
        return CURL_SOCKET_BAD;
    }
    return socket(address->family, address->socktype, address->protocol);
}

// Answers true for loopback, link-local, unspecified and private ranges, and for every family
// other than IPv4 and IPv6, so an unknown kind of address is refused.
bool vqHttpConnect::IsPrivateAddress(const struct sockaddr* address) {
    auto privateV4 = [](const unsigned char* b) {
        // Bytes come in network order, so b[0] is the first number of the address. After 172, the
        // mask 0xF0 accepts 16 to 31: 31 & 0xF0 is 16, but 32 & 0xF0 is 32. After 100, the mask
        // 0xC0 accepts 64 to 127.
        return b[0] == 0 || b[0] == 10 || b[0] == 127 || (b[0] == 169 && b[1] == 254) ||
               (b[0] == 172 && (b[1] & 0xF0) == 16) || (b[0] == 192 && b[1] == 168) ||
               (b[0] == 100 && (b[1] & 0xC0) == 64);
    };
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        return privateV4(reinterpret_cast<const unsigned char*>(&v4->sin_addr.s_addr));
    }
    if (address->sa_family != AF_INET6) {
        return true;
    }
    const unsigned char* b = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr.s6_addr;
    static const unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    static const unsigned char kZero[15] = {};
    // An IPv4 address written inside IPv6 has its four bytes at the end. They go through the IPv4
    // test, as the IPv6 ranges below would let them pass.
    if (std::memcmp(b, kMapped, 12) == 0) {
        return privateV4(b + 12);
    }
    const bool loopbackOrUnspecified = std::memcmp(b, kZero, 15) == 0 && (b[15] == 0 || b[15] == 1);
    // The masks cover first bytes 0xFC and 0xFD, and 0xFE followed by 0x80 to 0xBF.
    return loopbackOrUnspecified || (b[0] & 0xFE) == 0xFC || (b[0] == 0xFE && (b[1] & 0xC0) == 0x80);
}

// Can also run from closeHandle, when cached connections are closed outside any request, so it
// works from the connection and not from a request.
int vqHttpConnect::onCloseSocket(void* user, curl_socket_t socket) {
    auto* self = static_cast<vqHttpConnect*>(user);
    self->traceMarker("\r\nonCloseSocket...   ", "\r\n");
    // The leading :: is needed because the class has a close() of its own, which would hide the
    // system call.
    return ::close(socket);
}
