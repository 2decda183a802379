#include "base/vqHttpParams.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

bool vqHttpParams::add(const char* name, const char* value) {
    pairs_.append(name == nullptr ? "" : name, value == nullptr ? "" : value);
    return true;
}

bool vqHttpParams::addInt(const char* name, int value) {
    return add(name, std::to_string(value).c_str());
}

bool vqHttpParams::addUInt(const char* name, unsigned value) {
    return add(name, std::to_string(value).c_str());
}

bool vqHttpParams::addInt64(const char* name, int64_t value) {
    return add(name, std::to_string(value).c_str());
}

bool vqHttpParams::addIntList(const char* name, const std::vector<int>& values) {
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(values[i]);
    }
    text += ']';
    return add(name, text.c_str());
}

bool vqHttpParams::addJson(const char* name, vqJson* object) {
    if (object == nullptr) {
        return false;
    }
    std::string text;
    object->toString(&text);
    return add(name, text.c_str());
}

bool vqHttpParams::addJsonFields(vqJson* object) {
    if (object == nullptr) {
        return false;
    }
    char number[64];
    for (int i = 0; vqJsonNode* node = object->getNodeAt(i); ++i) {
        const char* name = node->key == nullptr ? "" : node->key;
        switch (node->kind) {
            case vqJsonNode::kInt:
            case vqJsonNode::kInt64:
                add(name, std::to_string(node->value.i64).c_str());
                break;
            case vqJsonNode::kBool:
                add(name, node->value.b ? "1" : "0");
                break;
            case vqJsonNode::kFloat:
                snprintf(number, sizeof number, "%f", static_cast<double>(node->getFloat()));
                add(name, number);
                break;
            case vqJsonNode::kDouble:
                snprintf(number, sizeof number, "%f", node->value.d);
                add(name, number);
                break;
            case vqJsonNode::kString:
                add(name, node->text == nullptr ? "" : node->text);
                break;
            case vqJsonNode::kObject:
                addJson(name, node->getObject());
                break;
            case vqJsonNode::kArray:
                add(name, node->toString().c_str());
                break;
            default:
                break;
        }
    }
    return true;
}

const char* vqHttpParams::get(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    for (const auto& pair : pairs_) {
        if (strcasecmp(pair.first.c_str(), name) == 0) {
            return pair.second.c_str();
        }
    }
    return nullptr;
}

bool vqHttpParams::parse(const char* text, int len, bool decode) {
    const char separators[] = {separator_, '\0'};
    return parseWith(text, len, decode, separators, separators);
}

bool vqHttpParams::parseCookies(const char* text, int len, bool decode) {
    return parseWith(text, len, decode, ";", " ;");
}

bool vqHttpParams::parseWith(const char* text, int len, bool decode, const char* skipped,
                             const char* valueEnds) {
    if (text == nullptr) {
        return true;
    }
    std::string all(text, len < 1 ? std::strlen(text) : static_cast<size_t>(len));
    auto part = [decode](const std::string& raw) { return decode ? vq_url_decode(raw) : raw; };
    size_t at = 0;
    while (at < all.size()) {
        while (at < all.size() && (all[at] == ' ' || std::strchr(skipped, all[at]) != nullptr)) {
            ++at;
        }
        size_t equals = all.find('=', at);
        if (equals == std::string::npos) {
            break;
        }
        std::string name = all.substr(at, equals - at);
        size_t valueStart = all.find_first_not_of(' ', equals + 1);
        if (valueStart == std::string::npos) {
            break;
        }
        size_t valueEnd = all.find_first_of(valueEnds, valueStart);
        if (valueEnd == std::string::npos) {
            valueEnd = all.size();
        }
        add(part(name).c_str(), part(all.substr(valueStart, valueEnd - valueStart)).c_str());
        at = valueEnd;
    }
    return true;
}

const char* vqHttpParams::toString(bool encode) {
    joined_.clear();
    for (int i = 0; i < pairs_.count(); ++i) {
        if (i > 0) {
            joined_ += separator_;
        }
        const auto& [name, value] = pairs_.at(i);
        joined_ += encode ? vq_url_encode_component(name) : name;
        joined_ += '=';
        joined_ += encode ? vq_url_encode_component(value) : value;
    }
    return joined_.c_str();
}
