#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/vqByteBuffer.h"
#include "base/vqHttpHeaders.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"

class vqHttpConnect;
class vqJson;

// One HTTP request as the connection performs it.
class vqHttpRequest {
public:
    // PUT sends its body as POST does.
    enum Method { GET = 1, POST = 2, HEAD = 3, CONNECT_ONLY = 4, PUT = 5 };

    vqHttpRequest() = default;
    ~vqHttpRequest();
    vqHttpRequest(const vqHttpRequest&) = delete;
    vqHttpRequest& operator=(const vqHttpRequest&) = delete;

    // An absolute http(s) URL sets host, port and path; a request made secure stays secure. Any other
    // text becomes the path.
    bool setUrl(const char* url);
    void setHost(const char* host, int port);
    // The server's own name when `host` is an address that stands in for it (a DNS cache entry); the
    // request then goes to that name, so TLS checks the name, while the connection goes to the address.
    void setHostHeader(const char* host);
    std::string getUrl();
    // The URL with the server's own name in place of the address (getUrl() when there is no name).
    std::string getNamedUrl();
    // libcurl's "name:port:address:port" entry that sends the named URL to the address; empty when none.
    std::string getConnectTo();

    void setHeader(const char* name, const char* value) { headers.set(name, value); }
    void setHeaderBlock(const char* text) { headers.parseBlock(text, 0); }
    void setHeaderLine(const char* text, int len) { headers.parseLine(text, len); }
    void setRange(int64_t from, int64_t to);

    // Form names and values are stored strict-encoded.
    bool addFormParam(const char* name, const char* value);
    bool addFormParams(const vqHttpParams* params);
    bool addFormInt(const char* name, int value);
    // The object's text as one strict-encoded form value; the caller keeps the object.
    bool addFormJson(const char* name, vqJson* object);
    void addCookie(const char* name, const char* value) { cookies.add(name, value); }

    // The object's text becomes the body, sent as application/json.
    bool setJsonBody(vqJson* object);
    bool setTextBody(const char* text);
    // size < 0 copies the NUL-terminated text with its NUL; size 0 or null data is refused.
    bool setRawBody(const void* data, int size);
    const char* rawBody() const { return rawBody_.empty() ? nullptr : rawBody_.data(); }
    int rawSize() const { return rawSize_; }

    int port = 0;
    int method = GET;
    std::string host;
    std::string hostHeader;
    std::string path;
    bool secure = false;
    vqHttpHeaders headers;
    vqHttpParams query;
    vqHttpParams form;
    vqHttpParams cookies;
    std::string textBody;
    bool bodyIsJson = false;
    bool keepAlive = true;
    int timeout = 0;
    int lowSpeedLimit = 0;
    int lowSpeedTime = 0;
    // The most body bytes taken, on the wire and once decoded; a transfer past it fails with
    // CURLE_FILESIZE_EXCEEDED. Raise it only for a body that streams to a file.
    int64_t maxBodySize = vqHttpResponse::kDefaultMaxBodySize;
    bool wantResponse = true;
    vqHttpConnect* connection = nullptr;
    bool trace = false;
    bool traceReceivedData = true;
    // Neither the sent nor the received data of this request reaches any trace (login requests).
    bool hideData = false;
    // False keeps the client's session cookie (the login token) off this request, for hosts outside the
    // platform.
    bool sessionCookie = true;
    // Loopback, private, link-local and unspecified addresses are not connected to, also after a redirect
    // (for addresses that outside pages name); such a request always opens a fresh connection.
    bool refusePrivateAddresses = false;
    vqByteBuffer traceText{4096};
    bool traceHeaderBreakDue = true;
    bool traceDataSeen = false;

private:
    std::string urlFor(const std::string& hostName, int hostPort);
    std::vector<char> rawBody_;
    int rawSize_ = 0;
};
