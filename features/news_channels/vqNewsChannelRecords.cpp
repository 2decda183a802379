/*
 * Turns the news service's JSON into plain records. The Read functions build on the small helpers
 * at the top, which decide how a missing, mistyped or oversized value reads. Picture sets and
 * start pictures arrive as texts with JSON inside; the item and channel records keep those texts
 * unparsed, and vqNewsTitleImages and vqNewsStartEntry parse them when asked.
 */
#include "features/news_channels/vqNewsChannelRecords.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Names, titles and addresses longer than this are cut; the content JSON has its own bound.
constexpr int kLargestTextChars = 4096;
// 4 MiB, compared with the byte length, so text outside ASCII reaches it with fewer characters.
constexpr size_t kLargestDetailBytes = 4u << 20;
// 65,536 bytes, shared by the article's title image, the channel's start image and the parse of a
// picture set.
constexpr size_t kLargestTitleImageBytes = 64u << 10;
constexpr int kTitlePictures = 3;

// A number outside the int range is no id the service hands out, and a text is no number: both read as
// missing.
int intOf(vqJson* data, const char* key) {
    vqJsonNode* node = data->findNode(key, false);
    if (!node)
        return 0;
    const int64_t value = node->getNumberAsInt64();
    // The range is tested before the cast, because narrowing could turn 4294967297 into 1, which
    // looks like a real id.
    return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : 0;
}

bool flagOf(vqJson* data, const char* key) {
    return intOf(data, key) == 1;
}

std::string textOf(vqJson* data, const char* key) {
    vqJsonNode* node = data->findNode(key, false);
    // A value of another JSON type is not converted: a "news_id" sent as the number 15 reads as
    // empty.
    if (!node || node->kind != vqJsonNode::kString || !node->text)
        return std::string();
    const char* text = node->text;
    // The cut follows the helper's byte count and not a fixed one, since a cut inside a multi-byte
    // character would leave invalid UTF-8.
    return std::string(text, static_cast<size_t>(vq_utf8_prefix_bytes(text, kLargestTextChars)));
}

// A long text that is cut would no longer parse: it reads as empty.
std::string wholeTextOf(vqJson* data, const char* key, size_t largest) {
    vqJsonNode* node = data->findNode(key, false);
    if (!node || node->kind != vqJsonNode::kString || !node->text)
        return std::string();
    std::string text(node->text);
    // A text of exactly the largest size passes; one byte more gives an empty text.
    return text.size() <= largest ? text : std::string();
}

// A missing side and a negative one both give 0, so callers have one value to test for.
int pictureSide(vqJson& set, const char* key) {
    const int side = intOf(&set, key);
    return side > 0 ? side : 0;
}

}  // namespace

vqNewsItemInfo vqNewsItemInfo::Read(vqJson* data, Reply reply) {
    vqNewsItemInfo item;
    // Null data and an empty object differ: null leaves defaults such as channelId -1, while an
    // object without the key sets it to 0.
    if (!data)
        return item;
    item.channelId = intOf(data, "channel_id");
    item.channelName = textOf(data, "channel_name");
    item.columnId = intOf(data, "column_id");
    item.columnName = textOf(data, "column_name");
    item.newsId = textOf(data, "news_id");
    item.title = textOf(data, "news_title");
    // Read whole or not at all, as a picture set cut short would fail to parse and then be taken
    // for an address.
    item.titleImage = wholeTextOf(data, "title_img", kLargestTitleImageBytes);
    item.source = textOf(data, "news_source");
    item.abstract = textOf(data, "news_abstract");
    item.creatorId = intOf(data, "creator_userid");
    item.creatorName = textOf(data, reply == Reply::List ? "creator_uname" : "creator_username");
    item.creatorZoneId = intOf(data, "creator_zoneid");
    item.creatorZoneName = textOf(data, "creator_zonename");
    item.creatorZoneFullName = textOf(data, "creator_zonefullname");
    item.auditorId = intOf(data, "audit_userid");
    item.releaseDate = vq_parse_json_date(data->getString("release_date", ""));
    item.readCount = intOf(data, "read_cnt");
    item.collectCount = intOf(data, "collect_pcnt");
    item.delStatus = intOf(data, "del_status");
    item.newsStatus = intOf(data, "news_status");
    item.failCause = textOf(data, "fail_cause");
    item.newsType = intOf(data, "news_type");
    item.detail = wholeTextOf(data, "news_detail", kLargestDetailBytes);
    item.voteOn = flagOf(data, "tag_vote");
    item.commentCount = intOf(data, "commet_cnt");
    item.goodOn = flagOf(data, "tag_good");
    item.goodCount = intOf(data, "good_pcnt");
    item.collected = flagOf(data, "iscollect");
    item.liked = flagOf(data, "isgood");
    item.range = intOf(data, "range");
    return item;
}

vqNewsChannelInfo vqNewsChannelInfo::Read(vqJson* data) {
    vqNewsChannelInfo channel;
    if (!data)
        return channel;
    channel.channelId = intOf(data, "channel_id");
    channel.name = textOf(data, "channel_name");
    channel.type = intOf(data, "channel_type");
    channel.image = textOf(data, "channel_img");
    // Holds JSON for vqNewsStartEntry::Read, so unlike the channel image it is never shortened.
    channel.startImage = wholeTextOf(data, "channel_firstimg", kLargestTitleImageBytes);
    channel.synopsis = textOf(data, "channel_synopsis");
    channel.followed = flagOf(data, "attention");
    channel.hasNew = flagOf(data, "hasnew");
    channel.zoneId = intOf(data, "zone_id");
    channel.province = intOf(data, "province");
    channel.city = intOf(data, "city");
    channel.county = intOf(data, "county");
    return channel;
}

vqNewsColumnInfo vqNewsColumnInfo::Read(vqJson* data) {
    vqNewsColumnInfo column;
    if (!data)
        return column;
    column.channelId = intOf(data, "channel_id");
    column.columnId = intOf(data, "column_id");
    column.name = textOf(data, "column_name");
    column.type = intOf(data, "column_type");
    column.visible = flagOf(data, "if_visible");
    column.contribute = flagOf(data, "if_contribute");
    column.range = intOf(data, "range");
    column.hasNew = flagOf(data, "hasnew");
    return column;
}

vqNewsReporterInfo vqNewsReporterInfo::Read(vqJson* data) {
    vqNewsReporterInfo reporter;
    if (!data)
        return reporter;
    reporter.userId = intOf(data, "user_id");
    reporter.name = textOf(data, "uname");
    reporter.gender = intOf(data, "gender");
    reporter.loginName = textOf(data, "login_name");
    reporter.channelId = intOf(data, "channel_id");
    vqJson ids;
    const std::string text = textOf(data, "column_ids");
    // The array is a text inside the reply's JSON, so it needs a parse of its own.
    if (!text.empty() && ids.parse(text.c_str()))
        ids.getIntVector("", &reporter.columnIds);
    // Keeps the first 176 ids and drops the rest.
    if (reporter.columnIds.size() > kLargestColumnIds)
        reporter.columnIds.resize(kLargestColumnIds);
    return reporter;
}

vqNewsTitleImages vqNewsTitleImages::Read(const std::string& text) {
    vqNewsTitleImages images;
    if (text.empty())
        return images;
    vqJson set;
    // The brace is tested first, so an ordinary address is not parsed at all. front() needs a text
    // that is not empty, which the return above ensures.
    if (text.front() != '{' || text.size() > kLargestTitleImageBytes || !set.parse(text.c_str())) {
        images.pictures.push_back({text, 0, 0});
        return images;
    }
    // Set before any picture is read, so "{}" gives a set with no pictures.
    images.isSet = true;
    for (int i = 1; i <= kTitlePictures; ++i) {
        const std::string n = std::to_string(i);
        std::string address = textOf(&set, ("name" + n).c_str());
        // An empty place is skipped but the numbering stays: with only "name1" and "name3" filled,
        // the list holds two pictures with slots 1 and 3. Use the slot, not the index, to tell the
        // place.
        if (address.empty())
            continue;
        images.pictures.push_back({std::move(address), pictureSide(set, ("w" + n).c_str()),
                                   pictureSide(set, ("h" + n).c_str()), i});
    }
    return images;
}

// Null elements give an empty list. The result holds the pointers getObject returned; no object is
// copied here.
std::vector<vqJson*> vqNewsObjectsOf(std::vector<vqJsonNode*>* elements, size_t limit) {
    std::vector<vqJson*> objects;
    if (!elements)
        return objects;
    for (vqJsonNode* element : *elements) {
        // The limit counts objects kept, not elements seen: with a limit of 2, a number followed
        // by three objects gives the first two objects.
        if (objects.size() >= limit)
            break;
        if (element && element->kind == vqJsonNode::kObject)
            if (vqJson* object = element->getObject())
                objects.push_back(object);
    }
    return objects;
}

namespace {

// Infinity would pass a plain test for above zero, so finiteness is checked as well.
bool usablePictureSize(float value) {
    return std::isfinite(value) && value > 0;
}

}  // namespace

// The sides are ordered first, so portrait and landscape give the same shape. 2048 by 1536 has
// ratio 1.33 and gives 4x3; 1920 by 1200 has ratio 1.6, about 0.1 from 3:2 and 0.18 from 16:9, and
// gives 3x2.
const char* vqNewsStartEntry::ShapeFor(float width, float height) {
    const float longer = std::max(width, height);
    const float shorter = std::min(width, height);
    // A shorter side of zero cannot be divided by, so the ratio is then taken as 16:9.
    const float ratio = shorter > 0 ? longer / shorter : 16.0f / 9;
    const float wide = std::fabs(ratio - 16.0f / 9);
    const float fourThree = std::fabs(ratio - 4.0f / 3);
    const float threeTwo = std::fabs(ratio - 1.5f);
    if (fourThree < wide && fourThree < threeTwo)
        return "4x3";
    if (threeTwo < wide && threeTwo < fourThree)
        return "3x2";
    return "16x9";
}

// The entry must not be null. The two early returns leave it untouched, but a false from the final
// check comes after its fields were overwritten, so use it only after true.
bool vqNewsStartEntry::Read(const std::string& text, const char* shape, vqNewsStartEntry* entry) {
    vqJson json;
    if (text.empty() || !json.parse(text.c_str()))
        return false;
    vqJson* found = json.getObject(shape, false);
    if (!found)
        return false;
    entry->file = found->getString("file", "");
    entry->x = found->getFloat("x", 0);
    entry->y = found->getFloat("y", 0);
    entry->w = found->getFloat("w", 0);
    entry->h = found->getFloat("h", 0);
    // The corner only has to be finite and may be zero or negative; width and height must also be
    // above zero.
    return !entry->file.empty() && usablePictureSize(entry->w) && usablePictureSize(entry->h) &&
           std::isfinite(entry->x) && std::isfinite(entry->y);
}
