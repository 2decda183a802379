#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/vqByteBuffer.h"
#include "base/vqHttpHeaders.h"
#include "base/vqHttpParams.h"

class vqJson;

// The outcome of one request: transfer result, status, headers, cookies and the decoded body.
class vqHttpResponse {
public:
    // Fits the largest JSON reply the servers send; only a download that streams to a file asks for more.
    static constexpr int64_t kDefaultMaxBodySize = 64LL << 20;

    vqHttpResponse();
    ~vqHttpResponse();
    vqHttpResponse(const vqHttpResponse&) = delete;
    vqHttpResponse& operator=(const vqHttpResponse&) = delete;

    // The body, or null when there is none; always NUL-terminated.
    const char* getBody(int* outLength = nullptr) const;
    // The body parsed once as JSON and kept; null when empty or not JSON.
    vqJson* getJson();
    // Parses the received headers (the final response's block after redirects) and decodes the body. False,
    // with no body kept, when the decoded body would pass maxBodySize.
    bool setBody(const char* headerText, int headerLength, const char* body, int bodyLength,
                 int64_t maxBodySize = kDefaultMaxBodySize);
    // The same, taking over the body as it came off the wire.
    bool setBody(const char* headerText, int headerLength, std::string&& wireBody,
                 int64_t maxBodySize = kDefaultMaxBodySize);
    void setResult(int newResult, int newStatus, const char* newMessage);
    void setRedirectUrl(const char* url) { redirectUrl = url == nullptr ? "" : url; }
    void setServerIp(const char* ip) { serverIp = ip == nullptr ? "" : ip; }
    void clear();

    std::string message;
    int result = 0;
    int status = 0;
    bool keepAlive = true;
    std::string redirectUrl;
    std::string headerText;
    std::string body;
    vqHttpHeaders headers;
    vqHttpParams cookies;
    int64_t rangeStart = 0;
    int64_t rangeEnd = 0;
    int64_t totalLength = 0;
    int64_t declaredFullLength = 0;
    int64_t lastModified = 0;
    std::string entityTag;
    std::string serverIp;
    vqByteBuffer trace{4096};

private:
    std::unique_ptr<vqJson> json_;
    bool jsonTried_ = false;

    bool decodeBody(std::string&& wire, int64_t maxBodySize);
    void readRange(const char* value);
};
