#include "SyncScreenSvr/input/vqInputBaseDeviceObject.h"

#include "SyncScreenSvr/media/vqBaseFilter.h"
#include "SyncScreenSvr/media/vqReferenceClock.h"

extern "C" {
#include <libavutil/dict.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
}

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::string trimmed(const std::string& text) {
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// Pieces of text between separators; empty pieces are dropped, as a tokenizer does.
std::vector<std::string> pieces(const std::string& text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            out.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

// An optional sign and only decimal digits; a lone sign counts (as 0).
bool isIntegerText(const std::string& text) {
    size_t digits = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (text.empty()) {
        return false;
    }
    for (size_t i = digits; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

// A number beyond 32 bits is held at the nearest end of the range.
int64_t toInt32(const std::string& text) {
    errno = 0;
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return value;
}

}  // namespace

vqInputBaseDeviceObject::~vqInputBaseDeviceObject() {
    if (privData_) {
        av_opt_free(privData_);
        av_free(privData_);
    }
}

bool vqInputBaseDeviceObject::enumDevices(vqInputDeviceDescList*) { return false; }

bool vqInputBaseDeviceObject::open(const char* params, AVDictionary** options) {
    params_ = params ? params : "";
    if (options) {
        *options = parseOptions(params_.c_str());
    }
    return true;
}

bool vqInputBaseDeviceObject::setOwner(vqBaseFilter* owner) {
    owner_ = owner;
    return true;
}

AVDictionary* vqInputBaseDeviceObject::parseOptions(const char* text) {
    AVDictionary* dictionary = nullptr;
    for (const std::string& pair : pieces(text ? text : "", '&')) {
        std::vector<std::string> parts = pieces(pair, '=');
        if (parts.size() < 2) {
            continue;
        }
        std::string key = trimmed(parts[0]);
        std::string value = trimmed(parts[1]);
        if (key.empty()) {
            continue;
        }
        if (isIntegerText(value)) {
            av_dict_set_int(&dictionary, key.c_str(), toInt32(value), 0);
        } else {
            av_dict_set(&dictionary, key.c_str(), value.c_str(), 0);
        }
    }
    return dictionary;
}

int vqInputBaseDeviceObject::readHeader(AVFormatContext* context, AVDictionary** options) {
    const AVClass* optionClass = getOptionClass();
    int size = getPrivDataSize();
    if (privData_ || !context || !optionClass || size < static_cast<int>(sizeof(vqInputOptionBlock))) {
        return AVERROR(EINVAL);
    }
    auto* block = static_cast<vqInputOptionBlock*>(av_mallocz(static_cast<size_t>(size)));
    if (!block) {
        return AVERROR(ENOMEM);
    }
    block->avClass = optionClass;
    av_opt_set_defaults(block);
    int set = options ? av_opt_set_dict(block, options) : 0;
    if (set < 0) {
        av_opt_free(block);
        av_free(block);
        return set;
    }
    block->context = context;
    privData_ = block;
    return onReadHeader();
}

AVFormatContext* vqInputBaseDeviceObject::context() const {
    return privData_ ? static_cast<vqInputOptionBlock*>(privData_)->context : nullptr;
}

bool vqInputBaseDeviceObject::ownerIdle() const { return !owner_ || owner_->isIdle(); }

int64_t vqInputBaseDeviceObject::ownerTime() const {
    vqReferenceClock* clock = owner_ ? owner_->getClock() : nullptr;
    return clock ? clock->time() : 0;
}
