/*
 * Converts a notification entry into a flat notice item and formats what a notice row shows.
 * FromEntry checks the plain fields first, then parses the two JSON texts nested in the entry, and
 * SetPreview picks one preview out of the post's content. FirstPicture can split the "image" text
 * that SetPreview stored, and FormatMomentTime takes a time in unshifted seconds, as "timestamp"
 * holds it.
 */
#include "features/moments/records/vqMomentsNotice.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "runtime/vqStringFunctions.h"
#include "runtime/vqTextTables.h"

#include <cstdio>
#include <ctime>
#include <limits>

namespace vqMomentsNotice {
namespace {

// The default of null lets a missing text and one that does not parse end the same way.
std::unique_ptr<vqJson> ParsedText(vqJson* entry, const char* key) {
    const char* text = entry->getString(key, nullptr);
    auto parsed = std::make_unique<vqJson>();
    if (!text || !parsed->parse(text))
        return nullptr;
    return parsed;
}

// Pictures win over a link, and a link over the text, so one kind of preview is set. A non-empty
// link implies that extra is not null, which is why its "key" can be read without another test.
void SetPreview(vqJson* item, vqJson* post) {
    const char* pictures = post->getString("mume", "");
    vqJson* extra = post->getObject("extra", false);
    const char* link = extra ? extra->getString("name", "") : "";
    if (*pictures) {
        item->setString("image", pictures);
    } else if (*link) {
        item->setString("sharelink", link);
        item->setString("sharekey", extra->getString("key", ""));
    } else {
        item->setStdString("text", StripTags(post->getString("cont", "")));
    }
}

std::tm LocalFields(int64_t time) {
    const time_t seconds = static_cast<time_t>(time);
    std::tm fields{};
    localtime_r(&seconds, &fields);
    return fields;
}

}  // namespace

std::unique_ptr<vqJson> FromEntry(vqJson* entry) {
    if (!entry)
        return nullptr;
    const int kind = entry->getInt("msg_type", 0);
    const int postId = entry->getInt("sns_id", 0);
    const int senderId = entry->getInt("from_user_id", 0);
    const int64_t time = GetInTime(entry);
    // A time past 2147483647 is refused along with zero and negative ones.
    if ((kind != kLike && kind != kComment) || postId < 1 || senderId < 1 || time <= 0 ||
        time > std::numeric_limits<int32_t>::max()) {
        cocos2d::CCLog("Invalid data");
        return nullptr;
    }
    std::unique_ptr<vqJson> post = ParsedText(entry, "pyq_cont");
    if (!post)
        return nullptr;
    auto item = std::make_unique<vqJson>();
    item->setInt("type", kind);
    item->setInt("sns_id", postId);
    item->setInt("user_id", senderId);
    item->setInt64("timestamp", time);
    // The comment is optional, unlike the post: without one the notice stays, with an empty
    // "content".
    std::unique_ptr<vqJson> comment = ParsedText(entry, "sns_cont");
    item->setString("content", comment ? comment->getString("cont", "") : "");
    SetPreview(item.get(), post.get());
    return item;
}

bool FirstPicture(const std::string& list, Preview* out) {
    const size_t first = list.find(',');
    // Without a first comma the search must not run: npos + 1 wraps to 0 and would start again at
    // the front.
    const size_t second = first == std::string::npos ? first : list.find(',', first + 1);
    if (second == std::string::npos)
        return false;
    out->path = list.substr(0, first);
    out->width = std::atoi(list.c_str() + first + 1);
    // atoi stops at the "|" of a following entry: "a.jpg,640,480|b.jpg,9,9" gives 640 and 480.
    out->height = std::atoi(list.c_str() + second + 1);
    return out->width > 0 && out->height > 0;
}

std::string FormatMomentTime(int64_t time, int64_t now) {
    // Calendar days of the local zone, not 24-hour spans.
    const int64_t day = vq_day_start(time);
    const int64_t today = vq_day_start(now);
    // One second before today's start lies in yesterday however long that day was; taking off 24
    // hours would miss a 23-hour day.
    const bool yesterday = day == vq_day_start(today - 1);
    const std::tm at = LocalFields(time);
    const std::tm current = LocalFields(now);
    char text[64];
    // Tested before the year, so 31 December seen on 1 January reads as yesterday. A time after
    // today falls through to a date.
    if (day == today || yesterday) {
        const std::string word = GetRscString(day == today ? "@labeltxt_common_today" : "@labeltxt_common_yestoday");
        std::snprintf(text, sizeof text, "%s %02d:%02d", word.c_str(), at.tm_hour, at.tm_min);
    } else if (at.tm_year == current.tm_year) {
        std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d", at.tm_mon + 1, at.tm_mday, at.tm_hour, at.tm_min);
    } else {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", at.tm_year + 1900, at.tm_mon + 1, at.tm_mday,
                      at.tm_hour, at.tm_min);
    }
    return text;
}

}  // namespace vqMomentsNotice
