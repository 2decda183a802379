#include "SyncScreenSvr/http/vqHttpHeaderList.h"

#include "base/vqUrl.h"

#include <strings.h>

#include <cstring>

namespace {

std::string trimmed(const char* text, size_t length) {
    size_t begin = 0;
    while (begin < length && (text[begin] == ' ' || text[begin] == '\t')) {
        ++begin;
    }
    while (length > begin && (text[length - 1] == ' ' || text[length - 1] == '\t')) {
        --length;
    }
    return std::string(text + begin, length - begin);
}

}  // namespace

void vqHttpHeaderList::set(const char* name, const char* value) {
    if (!name) {
        return;
    }
    bool empty = !value || !*value;
    for (auto it = pairs_.begin(); it != pairs_.end(); ++it) {
        if (strcasecmp(it->first.c_str(), name) == 0) {
            if (empty) {
                pairs_.erase(it);
            } else {
                it->second = trimmed(value, std::strlen(value));
            }
            return;
        }
    }
    if (!empty) {
        pairs_.emplace_back(trimmed(name, std::strlen(name)), trimmed(value, std::strlen(value)));
    }
}

const char* vqHttpHeaderList::get(const char* name) const {
    for (const auto& [key, value] : pairs_) {
        if (strcasecmp(key.c_str(), name) == 0) {
            return value.c_str();
        }
    }
    return nullptr;
}

bool vqHttpHeaderList::parseLine(const char* line, int length) {
    const char* colon = static_cast<const char*>(std::memchr(line, ':', static_cast<size_t>(length)));
    if (!colon) {
        return false;
    }
    std::string name(line, static_cast<size_t>(colon - line));
    std::string value(colon + 1, static_cast<size_t>(line + length - colon - 1));
    set(name.c_str(), value.c_str());
    return true;
}

int vqHttpHeaderList::parseBlock(const char* text, int length) {
    if (length < 1) {
        length = static_cast<int>(std::strlen(text));
    }
    int position = 0;
    while (position < length) {
        const char* start = text + position;
        const char* end = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(length - position)));
        int lineLength = end ? static_cast<int>(end - start) : length - position;
        std::string line;
        for (int i = 0; i < lineLength; ++i) {
            if (start[i] != '\r') {
                line += start[i];
            }
        }
        position += lineLength + (end ? 1 : 0);
        if (line.empty() && position > 1) {
            break;  // the empty line that ends the block
        }
        parseLine(line.data(), static_cast<int>(line.size()));
    }
    return position;
}

std::string vqHttpHeaderList::toText() const {
    std::string text;
    for (const auto& [name, value] : pairs_) {
        text += name + ": " + value + "\r\n";
    }
    return text + "\r\n";
}

void vqHttpParamList::parse(const char* text, int length) {
    if (!text) {
        return;
    }
    if (length < 1) {
        length = static_cast<int>(std::strlen(text));
    }
    std::string decoded = vq_url_decode(std::string(text, static_cast<size_t>(length)));
    size_t at = 0;
    while (at < decoded.size()) {
        while (at < decoded.size() && (decoded[at] == ' ' || decoded[at] == separator_)) {
            ++at;
        }
        size_t equals = decoded.find('=', at);
        if (at >= decoded.size() || equals == std::string::npos) {
            return;
        }
        std::string name = decoded.substr(at, equals - at);
        at = equals + 1;
        while (at < decoded.size() && decoded[at] == ' ') {
            ++at;
        }
        size_t end = decoded.find(separator_, at);
        if (end == std::string::npos) {
            end = decoded.size();
        }
        add(name, decoded.substr(at, end - at));
        at = end;
    }
}
