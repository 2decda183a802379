#include "base/vqHttpResponse.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqZStream.h"

#include <strings.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

constexpr int kInflateChunk = 8192;

// The start of the last header block: after a followed redirect the text holds one block per response,
// and only the final one describes the body.
size_t lastBlockStart(const std::string& text) {
    size_t start = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t feed = text.find('\n', at);
        if (feed == std::string::npos) {
            break;
        }
        size_t lineEnd = feed;
        while (lineEnd > at && text[lineEnd - 1] == '\r') {
            --lineEnd;
        }
        if (lineEnd == at && feed > 0 && feed + 1 < text.size()) {
            start = feed + 1;
        }
        at = feed + 1;
    }
    return start;
}

int64_t readNumber(const char*& at) {
    int64_t value = 0;
    while (std::isdigit(static_cast<unsigned char>(*at))) {
        if (value < INT64_MAX / 10) {
            value = value * 10 + (*at - '0');
        }
        ++at;
    }
    return value;
}

}  // namespace

vqHttpResponse::vqHttpResponse() = default;
vqHttpResponse::~vqHttpResponse() = default;

vqJson* vqHttpResponse::getJson() {
    if (body.empty()) {
        return nullptr;
    }
    if (!jsonTried_) {
        jsonTried_ = true;
        auto parsed = std::make_unique<vqJson>();
        if (parsed->parse(body.c_str())) {
            json_ = std::move(parsed);
        }
    }
    return json_.get();
}

const char* vqHttpResponse::getBody(int* outLength) const {
    if (outLength != nullptr) {
        *outLength = static_cast<int>(body.size());
    }
    return body.empty() ? nullptr : body.c_str();
}

void vqHttpResponse::setResult(int newResult, int newStatus, const char* newMessage) {
    result = newResult;
    status = newStatus;
    message = newMessage == nullptr ? "" : newMessage;
}

void vqHttpResponse::clear() {
    message.clear();
    result = 0;
    status = 0;
    keepAlive = true;
    redirectUrl.clear();
    headerText.clear();
    body.clear();
    headers.clear();
    cookies.clear();
    rangeStart = rangeEnd = totalLength = declaredFullLength = lastModified = 0;
    entityTag.clear();
    serverIp.clear();
    trace.reset();
    json_.reset();
    jsonTried_ = false;
}

bool vqHttpResponse::decodeBody(std::string&& wire, int64_t maxBodySize) {
    const char* encoding = headers.get("Content-Encoding");
    body.clear();
    if (encoding == nullptr) {
        if (static_cast<int64_t>(wire.size()) > maxBodySize) {
            return false;
        }
        body = std::move(wire);
        return true;
    }
    bool gzip = strcasecmp(encoding, "gzip") == 0;
    if (!gzip && strcasecmp(encoding, "deflate") != 0) {
        return true;
    }
    vqZStream stream;
    stream.gzip = gzip;
    if (!stream.openMemory(wire.data(), static_cast<int>(wire.size()), nullptr, nullptr)) {
        return false;
    }
    // A few compressed bytes may inflate to gigabytes: the limit is checked as the body grows.
    char chunk[kInflateChunk];
    int got;
    do {
        got = stream.read(chunk, kInflateChunk);
        if (static_cast<int64_t>(body.size()) + got > maxBodySize) {
            body.clear();
            body.shrink_to_fit();
            return false;
        }
        body.append(chunk, static_cast<size_t>(got));
    } while (got == kInflateChunk);
    // A damaged stream leaves no half body behind.
    if (stream.failed()) {
        body.clear();
    }
    return true;
}

void vqHttpResponse::readRange(const char* value) {
    const char* at = value;
    while (*at != '\0' && !std::isdigit(static_cast<unsigned char>(*at))) {
        ++at;
    }
    rangeStart = readNumber(at);
    const char* dash = std::strchr(at, '-');
    if (dash == nullptr) {
        return;
    }
    at = dash + 1;
    rangeEnd = readNumber(at);
    const char* slash = std::strchr(at, '/');
    if (slash != nullptr) {
        at = slash + 1;
        totalLength = readNumber(at);
    }
}

bool vqHttpResponse::setBody(const char* headerTextIn, int headerLength, const char* data, int length,
                             int64_t maxBodySize) {
    std::string wire(data == nullptr || length <= 0 ? 0 : static_cast<size_t>(length), '\0');
    if (!wire.empty()) {
        std::memcpy(wire.data(), data, wire.size());
    }
    return setBody(headerTextIn, headerLength, std::move(wire), maxBodySize);
}

bool vqHttpResponse::setBody(const char* headerTextIn, int headerLength, std::string&& wireBody,
                             int64_t maxBodySize) {
    if (headerTextIn == nullptr || headerLength <= 0) {
        return true;
    }
    headerText.assign(headerTextIn, static_cast<size_t>(headerLength));
    json_.reset();
    jsonTried_ = false;
    std::string block = headerText.substr(lastBlockStart(headerText));
    headers.clear();
    headers.parseBlock(block.c_str(), static_cast<int>(block.size()));
    bool withinLimit = decodeBody(std::move(wireBody), maxBodySize);

    // Every Set-Cookie line counts, not only the last one the header list keeps.
    const std::string_view lines(block);
    size_t at = 0;
    while (at < lines.size()) {
        const size_t feed = lines.find('\n', at);
        const bool last = feed == std::string_view::npos;
        std::string_view line = lines.substr(at, last ? std::string_view::npos : feed - at);
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.size() > 11 && strncasecmp(line.data(), "Set-Cookie:", 11) == 0) {
            cookies.parseCookies(line.data() + 11, static_cast<int>(line.size() - 11), false);
        }
        at = last ? lines.size() : feed + 1;
    }

    if (const char* tag = headers.get("ETag")) {
        entityTag = tag;
    }
    if (const char* connection = headers.get("Connection")) {
        keepAlive = strcasecmp(connection, "close") != 0;
    }
    lastModified = vq_parse_http_date(headers.get("Last-Modified"));
    if (const char* original = headers.get("Content-Length-Original")) {
        declaredFullLength = std::strtoll(original, nullptr, 10);
    }
    const char* contentLength = headers.get("Content-Length");
    totalLength = contentLength == nullptr ? 0 : std::strtoll(contentLength, nullptr, 10);
    if (totalLength <= 0) {
        totalLength = static_cast<int64_t>(body.size());
    }
    if (const char* range = headers.get("Content-Range")) {
        readRange(range);
    }
    return withinLimit;
}
