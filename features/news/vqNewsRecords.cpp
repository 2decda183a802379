/*
 * Turns replies of the news service into plain records and writes the carousel back as text. The
 * parsers of object lists share objectsOf, which takes a null reply and drops entries that are not
 * objects, so a damaged reply gives a shorter or empty list instead of an error. Lengths and
 * counts are limited in most of them, since the values come from outside.
 */
#include "features/news/vqNewsRecords.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <set>

namespace {

// These limits count bytes, so a caption in a multi-byte encoding reaches its limit with fewer
// characters.
constexpr size_t kLargestIdBytes = 256;
constexpr size_t kLargestLinkBytes = 4096;
constexpr size_t kLargestCaptionBytes = 1024;
// A list reply names a page of ids; far more is not a page.
constexpr size_t kLargestIdList = 1000;

// The nodes still belong to the reply and must not be used after it is gone.
std::vector<vqJsonNode*> objectsOf(vqJson* reply, const char* key) {
    std::vector<vqJsonNode*> objects;
    std::vector<vqJsonNode*>* array = reply ? reply->getArray(key) : nullptr;
    if (!array)
        return objects;
    for (vqJsonNode* node : *array)
        if (node->kind == vqJsonNode::kObject && node->getObject())
            objects.push_back(node);
    return objects;
}

// A text over the limit becomes empty rather than shortened, as part of a link or id would point
// elsewhere. With a limit of 4096, a text of 4096 bytes is kept and one of 4097 gives "".
std::string cut(const char* text, size_t largest) {
    std::string value = text ? text : "";
    if (value.size() > largest)
        value.clear();
    return value;
}

}  // namespace

std::vector<vqNewsColumn> vqNewsColumn::ParseList(vqJson* reply) {
    std::vector<vqNewsColumn> columns;
    std::set<int> seen;
    for (vqJsonNode* node : objectsOf(reply, "data")) {
        vqJson* data = node->getObject();
        vqNewsColumn column;
        column.columnid = data->getInt("columnid", -1);
        // The first entry of an id wins. An entry without an id reads as -1, so at most one of
        // those is kept.
        if (!seen.insert(column.columnid).second)
            continue;
        column.name = data->getString("name", "");
        column.synopsis = data->getString("synopsis", "");
        column.creator = data->getInt("creator", -1);
        column.createtime = vq_parse_json_date(data->getString("createtime", ""));
        column.identity = data->getInt("identity", -1);
        column.contribute = data->getChildInt("contribute", "value", 0);
        columns.push_back(std::move(column));
    }
    return columns;
}

std::vector<vqNewsCarouselItem> vqNewsCarouselItem::ParseText(const std::string& text) {
    std::vector<vqNewsCarouselItem> items;
    vqJson carousel;
    if (text.empty() || !carousel.parse(text.c_str()))
        return items;
    for (vqJsonNode* node : objectsOf(&carousel, "ScrollImage")) {
        if (items.size() == kLargestCarousel)
            break;
        vqJson* data = node->getObject();
        vqNewsCarouselItem item;
        // Numbered by the items kept, not by the place in the array: if the second of three
        // entries is not an object, the others get 0 and 1.
        item.index = static_cast<int>(items.size());
        item.img = cut(data->getString("img", ""), kLargestLinkBytes);
        item.text = cut(data->getString("text", ""), kLargestCaptionBytes);
        item.url = cut(data->getString("url", ""), kLargestLinkBytes);
        items.push_back(std::move(item));
    }
    return items;
}

std::string vqNewsCarouselItem::MakeText(const std::vector<vqNewsCarouselItem>& items) {
    if (items.empty())
        return "{}";
    vqJson carousel;
    carousel.setEmptyArray("ScrollImage");
    // The index is not written; ParseText gives it again from the order of the entries.
    for (const vqNewsCarouselItem& item : items) {
        auto* entry = new vqJson();
        entry->setStdString("img", item.img);
        entry->setStdString("text", item.text);
        entry->setStdString("url", item.url);
        carousel.appendObjectToArray("ScrollImage", entry, true);
    }
    std::string text;
    carousel.toString(&text);
    return text;
}

std::vector<vqNewsRecommendedId> vqNewsRecommendedId::ParseList(vqJson* reply) {
    std::vector<vqNewsRecommendedId> ids;
    for (vqJsonNode* node : objectsOf(reply, "data")) {
        // The limit counts the ids kept, so skipped entries do not use it up.
        if (ids.size() == kLargestIdList)
            break;
        vqJson* data = node->getObject();
        std::string id = cut(data->getString("informationid", ""), kLargestIdBytes);
        // An id that was missing or too long is empty by now, and its entry is dropped. Repeated
        // ids are kept.
        if (!id.empty())
            ids.push_back({std::move(id), data->getInt("rate", 0)});
    }
    return ids;
}

std::vector<vqNewsSegment> vqNewsSegment::ParseReply(vqJson* reply) {
    std::vector<vqNewsSegment> segments;
    // A reply without "result" reads as -1 and is refused like a failed one.
    if (!reply || reply->getInt("result", -1) != 0)
        return segments;
    vqJson* data = reply->getObject("data", false);
    for (vqJsonNode* node : objectsOf(data, "segments")) {
        vqJson* segment = node->getObject();
        // A name that is too long becomes empty, but its segment stays in the list.
        segments.push_back(
            {segment->getInt("id", 0), cut(segment->getString("name", ""), kLargestCaptionBytes)});
    }
    return segments;
}

std::vector<std::string> vqNewsParseIdList(vqJson* reply) {
    std::vector<std::string> ids;
    std::vector<vqJsonNode*>* array = reply ? reply->getArray("data") : nullptr;
    if (!array)
        return ids;
    for (vqJsonNode* node : *array) {
        if (ids.size() == kLargestIdList)
            break;
        // These entries are bare texts, so objectsOf does not fit. An id that is too long is
        // skipped here, not kept as an empty one.
        if (node->kind == vqJsonNode::kString && node->text && *node->text &&
            std::char_traits<char>::length(node->text) <= kLargestIdBytes)
            ids.push_back(node->text);
    }
    return ids;
}
