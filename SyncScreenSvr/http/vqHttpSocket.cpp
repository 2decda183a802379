#include "SyncScreenSvr/http/vqHttpSocket.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The text of the header block's body length: -1 for a negative value, INT_MAX for one too large.
int64_t contentLength(const char* text) {
    if (!text) {
        return 0;
    }
    errno = 0;
    long long value = std::strtoll(text, nullptr, 10);
    if (value < 0) {
        return -1;
    }
    return (errno == ERANGE || value > INT_MAX) ? INT_MAX : value;
}

}  // namespace

const uint8_t* vqHttpSocket::vqHttpMsg::getFrame(int* length) const {
    *length = static_cast<int>(wire_.size());
    return wire_.empty() ? nullptr : wire_.data();
}

void vqHttpSocket::vqHttpMsg::parseFirstLine(const std::string& text) {
    if (text.rfind("HTTP/", 0) == 0) {
        size_t space = text.find(' ');
        version = text.substr(0, space);
        if (space == std::string::npos) {
            return;
        }
        size_t next = text.find(' ', space + 1);
        status = text.substr(space + 1, next == std::string::npos ? std::string::npos : next - space - 1);
        if (next != std::string::npos) {
            std::string rest = text.substr(next + 1);
            size_t end = rest.find("\r\n");
            reason = end == std::string::npos ? rest : rest.substr(0, end);
        }
        return;
    }
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        size_t space = text.find(' ', from);
        parts.push_back(text.substr(from, space == std::string::npos ? std::string::npos : space - from));
        if (space == std::string::npos) {
            break;
        }
        from = space + 1;
    }
    if (parts.size() != 3) {
        return;
    }
    method = parts[0];
    const std::string& target = parts[1];
    size_t question = target.find('?');
    if (question != std::string::npos && question > 0) {
        path = target.substr(0, question);
        query = target.substr(question + 1);
        parameters.parse(query.c_str(), static_cast<int>(query.size()));
    } else {
        path = target;
        query.clear();
    }
    version = parts[2];
    while (!version.empty() && (version.back() == '\r' || version.back() == '\n')) {
        version.pop_back();
    }
}

void vqHttpSocket::vqHttpMsg::setBody(const void* data, size_t length) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    body_.assign(bytes, bytes + length);
}

void vqHttpSocket::vqHttpMsg::build() {
    std::string head;
    if (isResponse()) {
        head = version + " " + status + " " + reason + "\r\n";
    } else {
        head = method + " " + path + (query.empty() ? "" : "?" + query) + " " + version + "\r\n";
    }
    head += headers.toText();
    wire_.assign(head.begin(), head.end());
    wire_.insert(wire_.end(), body_.begin(), body_.end());
}

void vqHttpSocket::vqHttpMsg::reset() {
    wire_.clear();
    body_.clear();
    query.clear();
    path.clear();
    method.clear();
    version.clear();
    status.clear();
    reason.clear();
    headers.clear();
    parameters.clear();
    badLength = false;
    bodyLength = 0;
}

vqHttpSocket::~vqHttpSocket() {
    if (pending_) {
        pending_->release();
    }
}

void vqHttpSocket::resetFraming() {
    headerLength_ = firstLineLength_ = lineScan_ = 0;
    firstLine_.clear();
}

int vqHttpSocket::getMsgLength(const uint8_t* bytes, int count) {
    if (pending_) {
        return static_cast<int>(std::min<int64_t>(INT_MAX, int64_t(headerLength_) + pending_->bodyLength));
    }
    if (firstLineLength_ == 0) {
        const void* lineEnd = count > 0 ? std::memchr(bytes, '\n', static_cast<size_t>(count)) : nullptr;
        if (!lineEnd) {
            return -1;
        }
        firstLineLength_ = headerLength_ = lineScan_ =
            static_cast<int>(static_cast<const uint8_t*>(lineEnd) - bytes) + 1;
        firstLine_.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(firstLineLength_));
    }
    // headerLength_ is the start of the header line being scanned; an empty line ends the block.
    for (;;) {
        int line = headerLength_;
        if (line >= count) {
            return -1;
        }
        if (bytes[line] == '\n') {
            headerLength_ = line + 1;
            break;
        }
        if (bytes[line] == '\r') {
            if (line + 1 >= count) {
                return -1;
            }
            if (bytes[line + 1] == '\n') {
                headerLength_ = line + 2;
                break;
            }
        }
        int from = std::max(lineScan_, line);
        const void* lineEnd = std::memchr(bytes + from, '\n', static_cast<size_t>(count - from));
        if (!lineEnd) {
            lineScan_ = count;
            return -1;
        }
        headerLength_ = lineScan_ = static_cast<int>(static_cast<const uint8_t*>(lineEnd) - bytes) + 1;
    }

    pending_ = new vqHttpMsg;
    pending_->headers.parseBlock(reinterpret_cast<const char*>(bytes + firstLineLength_),
                                 headerLength_ - firstLineLength_);
    int64_t bodyLength = contentLength(pending_->headers.get("Content-Length"));
    if (bodyLength < 0) {
        pending_->badLength = true;
        bodyLength = 0;
    }
    pending_->parseFirstLine(firstLine_);
    pending_->bodyLength = static_cast<int>(bodyLength);
    return static_cast<int>(std::min<int64_t>(INT_MAX, headerLength_ + bodyLength));
}

vqHttpSocket::vqHttpMsg* vqHttpSocket::createMsg(const uint8_t* bytes, int count) {
    vqHttpMsg* message = pending_;
    if (!message) {
        return nullptr;
    }
    size_t bodyLength = static_cast<size_t>(count - headerLength_);
    message->setBody(bytes + headerLength_, bodyLength);
    pending_ = nullptr;
    resetFraming();
    return message;
}
