#include "base/vqHttpHeaders.h"

#include <strings.h>

#include <cstring>

namespace {

std::string trimmed(const char* text, size_t len) {
    size_t begin = 0;
    while (begin < len && (text[begin] == ' ' || text[begin] == '\t')) {
        ++begin;
    }
    size_t end = len;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
        --end;
    }
    return std::string(text + begin, end - begin);
}

bool equalsIgnoreCase(const std::string& a, const char* b, size_t bLen) {
    return a.size() == bLen && strncasecmp(a.data(), b, bLen) == 0;
}

}  // namespace

bool vqHttpHeaders::set(const char* name, const char* value) {
    if (name == nullptr) {
        return false;
    }
    return setSpan(name, std::strlen(name), value, value == nullptr ? 0 : std::strlen(value));
}

bool vqHttpHeaders::setSpan(const char* name, size_t nameLen, const char* value, size_t valueLen) {
    for (int i = 0; i < entries_.count(); ++i) {
        auto& entry = entries_.at(i);
        if (equalsIgnoreCase(entry.first, name, nameLen)) {
            if (value == nullptr || valueLen == 0) {
                entries_.erase(i);
            } else {
                entry.second.assign(value, valueLen);
            }
            return true;
        }
    }
    if (value == nullptr || valueLen == 0) {
        return true;
    }
    entries_.append(trimmed(name, nameLen), trimmed(value, valueLen));
    return true;
}

void vqHttpHeaders::setKeepAlive(bool on, int timeout) {
    if (on && timeout > 0) {
        set("Connection", "keep-alive");
        set("Keep-Alive", std::to_string(timeout).c_str());
        return;
    }
    set("Keep-Alive", nullptr);
    set("Connection", on ? "keep-alive" : "close");
}

bool vqHttpHeaders::parseLine(const char* line, int len) {
    if (line == nullptr) {
        return false;
    }
    size_t length = len < 1 ? std::strlen(line) : static_cast<size_t>(len);
    const void* colon = std::memchr(line, ':', length);
    if (colon == nullptr) {
        return false;
    }
    size_t nameLen = static_cast<const char*>(colon) - line;
    // A repeated header in a received block must not keep the blank after its colon.
    std::string value = trimmed(line + nameLen + 1, length - nameLen - 1);
    return setSpan(line, nameLen, value.data(), value.size());
}

int vqHttpHeaders::parseBlock(const char* text, int len) {
    if (text == nullptr) {
        return 0;
    }
    size_t length = len < 1 ? std::strlen(text) : static_cast<size_t>(len);
    size_t lineStart = 0;
    while (lineStart < length) {
        const void* feed = std::memchr(text + lineStart, '\n', length - lineStart);
        if (feed == nullptr) {
            parseLine(text + lineStart, static_cast<int>(length - lineStart));
            return static_cast<int>(length);
        }
        size_t feedAt = static_cast<const char*>(feed) - text;
        size_t lineEnd = feedAt;
        while (lineEnd > lineStart && text[lineEnd - 1] == '\r') {
            --lineEnd;
        }
        // A leading empty line (the text starts with a line feed) is skipped rather than taken as the end.
        if (lineEnd == lineStart && feedAt > 0) {
            return static_cast<int>(feedAt + 1);
        }
        if (lineEnd > lineStart) {
            parseLine(text + lineStart, static_cast<int>(lineEnd - lineStart));
        }
        lineStart = feedAt + 1;
    }
    return static_cast<int>(length);
}

const char* vqHttpHeaders::get(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    size_t len = std::strlen(name);
    for (const auto& entry : entries_) {
        if (equalsIgnoreCase(entry.first, name, len)) {
            return entry.second.c_str();
        }
    }
    return nullptr;
}

const char* vqHttpHeaders::getLine(int index) {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    const auto& entry = entries_.at(index);
    line_ = entry.first + ": " + entry.second;
    return line_.c_str();
}

bool vqHttpHeaders::isKeepAlive() const {
    const char* value = get("Connection");
    return value != nullptr && strcasecmp(value, "keep-alive") == 0;
}
