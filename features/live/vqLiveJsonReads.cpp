/*
 * Turns loosely typed server JSON into plain values, giving an empty or zero result where a member
 * is absent or of the wrong kind. The list readers share ArrayOf, and the readers for filters,
 * tags and courseware build on LiveObjects and LiveString. SetLiveIntArray goes the other way and
 * writes a list.
 */
#include "features/live/vqLiveJsonReads.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <limits>

namespace vqLiveVideoV2 {
namespace {

// Null stands for a missing document, a missing key and a member that is no array alike, so
// callers need a single test.
std::vector<vqJsonNode*>* ArrayOf(vqJson* json, const char* key) {
    vqJsonNode* node = json ? json->findNode(key, false) : nullptr;
    return node && node->kind == vqJsonNode::kArray ? node->getArray() : nullptr;
}

}  // namespace

std::string LiveString(vqJson* json, const char* key) {
    vqJsonNode* node = json ? json->findNode(key, false) : nullptr;
    // Numbers are tested first and read as 64 bits, so an id of 5000000000 becomes that same text
    // instead of being cut. Other kinds, such as an object, give an empty string.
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
    // Compared as a signed int, before any narrowing: 65535 is kept, while 70000 and -1 become 0.
    return port < 0 || port > std::numeric_limits<uint16_t>::max() ? 0 : port;
}

std::vector<int32_t> LiveIntList(vqJson* json, const char* key) {
    std::vector<int32_t> out;
    if (std::vector<vqJsonNode*>* items = ArrayOf(json, key)) {
        for (vqJsonNode* item : *items) {
            // Skipped entries leave no gap, so [1,"2",3] gives 1 and 3 and positions need not
            // match the source array.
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
            // The null test is needed because a std::string cannot be built from a null pointer.
            if (item && item->kind == vqJsonNode::kString && item->text)
                out.emplace_back(item->text);
        }
    }
    return out;
}

// Hands out pointers to the nodes' objects, not copies, so the results are for use while the
// source document exists.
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

std::string LiveRangeText(vqJson* json) {
    vqJsonNode* range = json ? json->findNode("rec_range", false) : nullptr;
    if (!range || range->kind != vqJsonNode::kArray)
        return {};
    // Wraps the array's own text again: a range of [1,2] becomes {"rec_range":[1,2]}.
    return "{\"rec_range\":" + range->toString() + "}";
}

std::vector<std::pair<std::string, std::string>> LiveAttachmentEntries(const std::string& text) {
    constexpr size_t kMaxAttachText = 1 << 20;
    std::vector<std::pair<std::string, std::string>> out;
    // The size is tested before parsing, so an oversized text costs no parse. The limit is 1048576
    // bytes, and a text of exactly that size is still read.
    if (text.empty() || text.size() > kMaxAttachText)
        return out;
    vqJson json;
    if (!json.parse(text.c_str()))
        return out;
    // The strings are copied out while the local document is alive. An entry lacking a member is
    // kept, with an empty string in its place.
    for (vqJson* file : LiveObjects(&json, "attach"))
        out.emplace_back(LiveString(file, "unique"), LiveString(file, "name"));
    return out;
}

void SetLiveIntArray(vqJson* json, const char* key, const std::vector<int32_t>& values) {
    // addIntVector takes a pointer to a vector of int, hence the copy. The json pointer is not
    // tested here and must not be null.
    std::vector<int> copy(values.begin(), values.end());
    if (copy.empty())
        json->setEmptyArray(key);
    else
        json->addIntVector(key, &copy);
}

bool ReadLiveRights(vqJson* payload, bool* super, bool* newLive, bool* newMeeting, bool* black) {
    vqJson* rights = payload ? payload->getObject("v2", false) : nullptr;
    // Returns before the first write, which is what leaves the caller's flags unchanged. Once the
    // object exists, a missing flag reads as false.
    if (!rights)
        return false;
    *super = rights->getInt("super", 0) != 0;
    *newLive = rights->getInt("newlive", 0) != 0;
    *newMeeting = rights->getInt("newmeeting", 0) != 0;
    *black = rights->getInt("isblack", 0) != 0;
    return true;
}

void ReadLiveFilterTexts(vqJson* payload, std::map<int32_t, std::map<int32_t, std::string>>* texts) {
    constexpr size_t kMaxOptionsPerGroup = 500;
    constexpr size_t kMaxOptionText = 256;
    for (vqJson* option : LiveObjects(payload, "v1")) {
        // Creates the group even if its option is then dropped, so a type can end up with no
        // texts.
        std::map<int32_t, std::string>& group = (*texts)[option->getInt("filter_type", 0)];
        std::string text = LiveString(option, "filter_value");
        // A group of 500 takes nothing more, not even a new text for a key it has. Below that, a
        // repeated key takes the later text. 256 bytes pass, 257 do not.
        if (group.size() >= kMaxOptionsPerGroup || text.size() > kMaxOptionText)
            continue;
        group[option->getInt("filter_key", 0)] = std::move(text);
    }
}

// Introductions are overwritten, so the last matching entry wins, while courseware is appended
// across entries. An output whose types do not occur keeps its earlier content.
void ReadLiveAttTags(vqJson* json, std::string* detail, std::string* teacherDetail,
                     std::vector<std::pair<std::string, std::string>>* attach) {
    for (vqJson* entry : LiveObjects(json, "att_tag")) {
        const int type = entry->getInt("att_type", 0);
        if (type == 2 || type == 6) {
            *detail = LiveString(entry, "att_value");
        } else if (type == 3) {
            *teacherDetail = LiveString(entry, "att_value");
        } else if (type == 4 || type == 7) {
            // The value is itself JSON held in a string, so it goes through a second parse.
            for (auto& file : LiveAttachmentEntries(LiveString(entry, "att_value")))
                attach->push_back(std::move(file));
        }
    }
}

}  // namespace vqLiveVideoV2
