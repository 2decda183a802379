#pragma once

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/vqByteBuffer.h"
#include "base/vqCurlOptions.h"
#include "base/vqHttpHeaders.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"

// One reusable libcurl connection that performs requests synchronously on the calling thread. Certificate
// and host-name checks are always on; redirects follow http and https only, never leave https and stop
// after kMaxRedirects (CURLE_TOO_MANY_REDIRECTS). A body past the request's maxBodySize ends the transfer
// with CURLE_FILESIZE_EXCEEDED.
class vqHttpConnect {
public:
    // (data, length, user) -> false aborts the transfer.
    using DataCallback = bool (*)(const char* data, int length, void* user);
    using TraceCallback = void (*)(const char* text, int length, void* user);

    static constexpr int kMaxRedirects = 10;

    vqHttpConnect();
    ~vqHttpConnect();
    vqHttpConnect(const vqHttpConnect&) = delete;
    vqHttpConnect& operator=(const vqHttpConnect&) = delete;

    // False only for a null request or when no libcurl handle can be made; transfer failures are
    // reported through result, status and the response.
    bool sendReq(vqHttpRequest* request);
    void close();
    void closeHandle();

    void setTraceEnabled(bool on) { traceEnabled_ = on; }
    void setTraceFlags(int flags) { traceFlags_ = flags; }
    void setKeepAlive(bool on) { defaultHeaders.setKeepAlive(on, 0); }
    // Places the total deadline `timeout` seconds after now (vq_now); called while a download still moves.
    void extendTimeout();
    // The total time limit last handed to libcurl, in seconds.
    int timeLimit() const { return timeLimit_; }

    // Trusts the certificate authorities in this PEM file instead of the system's.
    void setCaFile(const std::string& path) { caFile_ = path; }
    // "host:port:address" entries that pin where a host name connects while the URL keeps the name.
    void setResolveList(const std::vector<std::string>& entries);

    vqHttpResponse* response() const { return response_.get(); }
    // Hands the last response to the caller, who deletes it.
    vqHttpResponse* takeResponse() { return response_.release(); }

    // Whether the address is loopback, private (RFC 1918, unique local), shared (100.64/10), link-local or
    // unspecified, IPv4 inside IPv6 included.
    static bool IsPrivateAddress(const struct sockaddr* address);

    static bool initShare();
    static void releaseShare();
    static void setDnsCacheTimeout(int seconds);
    // Whether connections made from now on share the DNS cache, and the cache timeout they get (0: libcurl's).
    static bool isShareOn();
    static int dnsCacheTimeout();

    int timeout = 20;
    int maxCachedConnections = 5;
    vqHttpHeaders defaultHeaders;
    vqHttpParams defaultCookies;
    int result = 0;
    int status = 0;
    DataCallback headerDataCallback = nullptr;
    void* headerDataUser = nullptr;
    DataCallback bodyDataCallback = nullptr;
    void* bodyDataUser = nullptr;
    DataCallback headersCompleteCallback = nullptr;
    void* headersCompleteUser = nullptr;
    // The connection's trace (request markers, the URL, failures, traced headers) is made only while a
    // callback is set to receive it.
    TraceCallback traceCallback = nullptr;
    void* traceUser = nullptr;
    // Once set, a transfer under way ends within about a second with CURLE_ABORTED_BY_CALLBACK, also
    // while the server says nothing.
    const std::atomic<bool>* abortFlag = nullptr;

private:
    bool makeHandle();
    void applyResolveList();
    void resetRequestState();
    void setMethod(vqHttpRequest* request);
    void buildHeaders(vqHttpRequest* request);
    void setBody(vqHttpRequest* request);
    void setLimits(vqHttpRequest* request);
    void installCallbacks(vqHttpRequest* request);
    void collectResult(vqHttpRequest* request);
    bool startBody(vqHttpRequest* request);
    std::string failureText(const vqHttpRequest* request) const;
    void appendTimings(vqHttpRequest* request);
    void buildResponse(vqHttpRequest* request, const std::string& url);
    void addHeader(const std::string& line);
    void traceMarker(const char* prefix, const char* suffix);
    void deliverTrace();

    static size_t onHeader(char* data, size_t size, size_t count, void* user);
    static size_t onBody(char* data, size_t size, size_t count, void* user);
    static int onDebug(CURL* handle, curl_infotype type, char* data, size_t size, void* user);
    void traceDebug(vqHttpRequest* request, curl_infotype type, const char* data, size_t size);
    static curl_socket_t onOpenSocket(void* user, curlsocktype purpose, curl_sockaddr* address);
    static int onCloseSocket(void* user, curl_socket_t socket);
    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    CURL* easy_ = nullptr;
    vqCurlOptions options_;
    // The kind of method libcurl was last set to (POST for PUT too), kNoMethod on a new handle.
    static constexpr int kNoMethod = -1;
    int appliedMethod_ = kNoMethod;
    bool connectToSet_ = false;
    std::unique_ptr<vqHttpResponse> response_;
    bool wantResponse_ = true;
    int64_t transferStart_ = 0;
    int timeLimit_ = 0;
    char errorText_[256] = {};
    // The final response's header lines; the body goes straight into body_, which the response takes over.
    vqByteBuffer headerText_{0x1000};
    std::string body_;
    int64_t bodyReceived_ = 0;
    bool bodyTooLarge_ = false;
    bool bodyStarted_ = false;
    vqByteBuffer trace_{0x8000};
    bool traceLineStarted_ = false;
    bool traceEnabled_ = false;
    int traceFlags_ = 0;
    curl_slist* headerList_ = nullptr;
    curl_slist* resolveList_ = nullptr;
    curl_slist* connectTo_ = nullptr;
    std::vector<std::string> resolveEntries_;
    std::vector<std::string> appliedResolve_;
    bool resolveChanged_ = false;
    std::string caFile_;
    std::string postText_;
    bool refusePrivate_ = false;
};
