#include "features/live/vqLiveJsonReads.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <limits>

namespace vqLiveVideoV2 {
namespace {

std::vector<vqJsonNode*>* ArrayOf(vqJson* json, const char* key) {
    vqJsonNode* node = json ? json->findNode(key, false) : nullptr;
    return node && node->kind == vqJsonNode::kArray ? node->getArray() : nullptr;
}

}  // namespace

std::string LiveString(vqJson* json, const char* key) {
    vqJsonNode* node = json ? json->findNode(key, false) : nullptr;
    if (node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64))
        return std::to_string(node->getNumberAsInt64());
    if (!node || node->kind != vqJsonNode::kString)
        return {};
    return json->getString(key, "");
}

int64_t LiveTime32(vqJson* json, const char* key) {
    return json ? static_cast<int64_t>(json->getInt(key, 0)) : 0;
}

int32_t LivePort(vqJson* json, const char* key) {
    const int port = json ? json->getInt(key, 0) : 0;
    return port < 0 || port > std::numeric_limits<uint16_t>::max() ? 0 : port;
}

std::vector<int32_t> LiveIntList(vqJson* json, const char* key) {
    std::vector<int32_t> out;
    if (std::vector<vqJsonNode*>* items = ArrayOf(json, key)) {
        for (vqJsonNode* item : *items) {
            if (item && (item->kind == vqJsonNode::kInt || item->kind == vqJsonNode::kInt64))
                out.push_back(static_cast<int32_t>(item->getNumberAsInt64()));
        }
    }
    return out;
}

std::vector<std::string> LiveStringList(vqJson* json, const char* key) {
    std::vector<std::string> out;
    if (std::vector<vqJsonNode*>* items = ArrayOf(json, key)) {
        for (vqJsonNode* item : *items) {
            if (item && item->kind == vqJsonNode::kString && item->text)
                out.emplace_back(item->text);
        }
    }
    return out;
}

std::vector<vqJson*> LiveObjects(vqJson* json, const char* key) {
    std::vector<vqJson*> out;
    if (std::vector<vqJsonNode*>* items = ArrayOf(json, key)) {
        for (vqJsonNode* item : *items) {
            if (item && item->kind == vqJsonNode::kObject && item->getObject())
                out.push_back(item->getObject());
        }
    }
    return out;
}

}  // namespace vqLiveVideoV2
