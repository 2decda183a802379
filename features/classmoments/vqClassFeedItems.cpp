/*
 * Helpers that turn server data into what the feed shows and the feed's choices into request
 * values. They keep no state between calls, and malformed input yields an empty, zero or default
 * result instead of an error.
 */
#include "features/classmoments/vqClassFeedItems.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/classmoments/vqClassFeedPost.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace vqClassFeed {
namespace {

// The same eleven codes that options 1 to 8 of AppendPhotoOption give together; a new code belongs
// in both places.
constexpr int kAllPhotoCodes[] = {1, 3, 2, 201, 202, 203, 204, 205, 206, 207, 208};
// The largest picture side a text may name; beyond it the entry is not a picture.
constexpr long kMaxSide = 100000;

bool ParseSide(std::string_view text, int* out) {
    // Six digits at most keep the sum below from overflowing. "100000" passes, while "100001", "0"
    // and "-5" are refused.
    if (text.empty() || text.size() > 6)
        return false;
    long side = 0;
    for (char digit : text) {
        if (digit < '0' || digit > '9')
            return false;
        side = side * 10 + (digit - '0');
    }
    if (side <= 0 || side > kMaxSide)
        return false;
    *out = static_cast<int>(side);
    return true;
}

void AppendPhotoOption(int option, std::vector<int>* codes) {
    switch (option) {
        case 0:
            codes->insert(codes->end(), std::begin(kAllPhotoCodes), std::end(kAllPhotoCodes));
            break;
        case 1:
            codes->push_back(201);
            break;
        case 2:
            codes->push_back(202);
            break;
        case 3:
            codes->push_back(203);
            break;
        case 4:
            codes->insert(codes->end(), {3, 204});
            break;
        case 5:
            codes->push_back(205);
            break;
        case 6:
            codes->push_back(206);
            break;
        case 7:
            codes->push_back(207);
            break;
        case 8:
            codes->insert(codes->end(), {1, 2, 208});
            break;
        default:
            break;
    }
}

}  // namespace

int64_t IdOf(vqJson* object, const char* key) {
    return object ? IdOf(object->findNode(key, false)) : 0;
}

// Accepts an id sent as a number or as text. Text that doesn't start with a number gives 0, the
// same as a missing node.
int64_t IdOf(const vqJsonNode* node) {
    if (!node)
        return 0;
    if (node->kind == vqJsonNode::kString)
        return node->text ? std::strtoll(node->text, nullptr, 10) : 0;
    return node->getNumberAsInt64();
}

std::unique_ptr<vqJson> MakePostItem(vqJson* post) {
    const std::unique_ptr<vqClassFeedPost> read = vqClassFeedPost::Read(post);
    return read ? read->Write() : nullptr;
}

vqFeedPictureList ParsePictures(std::string_view text) {
    vqFeedPictureList pictures;
    // The list keeps 32-bit offsets into its paths; no reply comes near that size.
    if (text.empty() || text.size() > UINT32_MAX)
        return pictures;
    // Where each entry ends, up to the bound; their paths take less than the text before the end of the
    // last one (a huge text keeps no room beyond it).
    size_t ends[kMaxPictures];
    size_t count = 0;
    size_t at = text.find('|');
    // One slot stays free for the end of the last entry. At the bound that end is the next
    // separator, so the entries after it are dropped.
    for (; at != std::string_view::npos && count + 1 < kMaxPictures; at = text.find('|', at + 1))
        ends[count++] = at;
    ends[count++] = at == std::string_view::npos ? text.size() : at;
    pictures.Reserve(count, ends[count - 1]);
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        const std::string_view entry = text.substr(start, ends[i] - start);
        // The sides are split off from the right because a path may contain commas:
        // "a,b.jpg,640,480" gives the path "a,b.jpg", width 640 and height 480. A comma at
        // position 0 is excluded, since second - 1 would wrap around.
        const size_t second = entry.rfind(',');
        const size_t first = second == std::string_view::npos || second == 0 ? std::string_view::npos
                                                                             : entry.rfind(',', second - 1);
        int width = 0;
        int height = 0;
        // The first bad entry ends the list and the pictures before it are kept. A trailing '|'
        // thus does no harm: it only adds an empty last entry.
        if (first == std::string_view::npos || first == 0 ||
            !ParseSide(entry.substr(first + 1, second - first - 1), &width) ||
            !ParseSide(entry.substr(second + 1), &height))
            break;
        pictures.Add(entry.substr(0, first), width, height);
        start = ends[i] + 1;
    }
    return pictures;
}

std::vector<int> CategoryCodes(int kind, int growthLabel, const std::vector<int>* tickedOptions) {
    if (kind == kGrowth)
        return {kGrowth + growthLabel};
    if (kind != kPhotos)
        return {kind};
    std::vector<int> codes;
    // Null and empty differ: without a list every photo code is asked for, while an empty list
    // gives no codes at all.
    if (!tickedOptions) {
        AppendPhotoOption(0, &codes);
        return codes;
    }
    for (int option : *tickedOptions)
        AppendPhotoOption(option, &codes);
    return codes;
}

vqCheckInLook CheckInLookOf(vqJson* record) {
    if (record->getInt("stype", 0) == 10)
        return {"Panel_huodong", 2};
    vqJson* basic = record->getObject("basicinfo", false);
    std::vector<vqJsonNode*>* content = basic ? basic->getArray("content") : nullptr;
    if (!content || content->empty())
        return {};
    const auto typeAt = [content](size_t i) -> std::string {
        vqJsonNode* node = (*content)[i];
        return node && node->kind == vqJsonNode::kObject ? node->getObject()->getString("type", "") : "";
    };
    // A leading "edit" gives way to the item after it: "edit" then "audio" looks like audio, and
    // "edit" alone keeps its own look. A null or non-object node counts as an empty type and ends
    // in the default look.
    std::string type = typeAt(0);
    if (type == "edit" && content->size() >= 2)
        type = typeAt(1);
    struct Look {
        const char* type;
        vqCheckInLook look;
    };
    static constexpr Look kLooks[] = {{"image", {"Panel_huodong", 2}},
                                      {"audio", {"Panel_sp", 3}},
                                      {"video", {"Panel_sp", 6}},
                                      {"document", {"Panel_sp", 8}},
                                      {"edit", {"Panel_huodong", 1}}};
    for (const Look& entry : kLooks) {
        if (type == entry.type)
            return entry.look;
    }
    return {};
}

std::string FormatRequestDate(int64_t time) {
    const time_t seconds = static_cast<time_t>(time);
    struct tm local {};
    localtime_r(&seconds, &local);
    char text[32];
    // The two leading spaces are part of the returned text.
    std::snprintf(text, sizeof(text), "  %04u-%02u-%02u", static_cast<unsigned>(local.tm_year + 1900),
                  static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday));
    return text;
}

std::string FormatCount(int count) {
    // 0 gives an empty text, 99 gives "99" and 100 gives "99+".
    if (count <= 0)
        return std::string();
    return count < 100 ? std::to_string(count) : std::string("99+");
}

}  // namespace vqClassFeed
