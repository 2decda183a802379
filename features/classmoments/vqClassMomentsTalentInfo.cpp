/*
 * Converts one talent record into a feed item with the fields a post has. AppendToPage parses the
 * record into a temporary object, and only a record that passes is written to the page. The
 * record's content is JSON held in a string; it becomes a work object, which adds the item's
 * object entry and asks its record whether a plain work is a voice with a picture.
 */
#include "features/classmoments/vqClassMomentsTalentInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kArtShowKind = 4;
// Types 103, 105, 106, 110 and 111 are valid but not listed, so their plain works become ordinary
// voice entries.
constexpr int kVoiceImageTypes[] = {101, 102, 104, 107, 108, 109, 112, 199};

bool IsValidType(int type) {
    return (type >= 101 && type <= 112) || type == 199;
}

}  // namespace

vqClassMomentsTalentInfo::vqClassMomentsTalentInfo() = default;
vqClassMomentsTalentInfo::~vqClassMomentsTalentInfo() = default;

bool vqClassMomentsTalentInfo::parseJson(vqJson* record) {
    talentId = record->getInt("talent_id", 0);
    userId = record->getInt("user_id", 0);
    proxyUserId = record->getInt("proxy_user_id", 0);
    classId = record->getInt("class_id", 0);
    schoolId = record->getInt("school_id", 0);
    commentCount = record->getInt("cnt_comment", 0);
    type = record->getInt("type", 104);
    const int64_t stamp = record->getInt("in_time", 0);
    inTime = stamp == 0 ? 0 : vq_sub_local_offset(stamp);
    star = record->getInt("star", 0);
    starCount = record->getInt("cnt_star", 0);
    awardFlag = record->getInt("is_award", 0);
    if (talentId == 0 || userId == 0 || !IsValidType(type))
        return false;
    vqJson content;
    if (!content.parse(record->getString("talent_content", "")))
        return false;
    // The work keeps a plain pointer to this record, which holds because the record owns the work.
    work = std::make_unique<vqClassMomentsTalentWork>(this);
    return work->parseJson(&content);
}

bool vqClassMomentsTalentInfo::showsVoiceWithPicture() const {
    return std::find(std::begin(kVoiceImageTypes), std::end(kVoiceImageTypes), type) !=
           std::end(kVoiceImageTypes);
}

void vqClassMomentsTalentInfo::appendFeedItem(vqJson* page) const {
    auto item = std::make_unique<vqJson>();
    // Every item carries row id 1, so works can be told apart only by talent_id.
    item->setInt("row_id", 1);
    item->setInt("user_id", userId);
    item->setInt("class_id", classId);
    item->setInt("talent_id", talentId);
    item->setInt("seltype", kArtShowKind);
    char time[kVqDateTextSize];
    vq_format_date_time(time, &inTime, true);
    item->setString("publish_time", time);
    item->setInt("thumb_up_num", star);
    item->setInt("cnt_comment", commentCount);
    if (work)
        work->buildObjectEntry(item.get());
    if (!page->getArray("list"))
        page->setEmptyArray("list");
    // The page takes over the released item.
    page->appendObjectToArray("list", item.release(), true);
}

int vqClassMomentsTalentInfo::AppendToPage(vqJson* record, vqJson* page) {
    vqClassMomentsTalentInfo info;
    if (!record || !info.parseJson(record))
        return 0;
    info.appendFeedItem(page);
    return info.talentId;
}
