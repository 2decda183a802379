/*
 * Turns a lesson record into the JSON form sent when publishing. The writer fills the form from
 * top to bottom and asks once whether the record is a meeting; that answer decides which fields
 * and which attachment kinds are written. Introductions pass through the path cleaner first, so
 * paths on the author's computer do not leave with the form.
 */
#include "features/live/legacy/vqLegacyLivePublishForm.h"

#include "base/vqJson.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLivePublishForm.h"

#include <vector>

namespace {

constexpr int kVideoItem = 30;

std::vector<vqLiveVideoV2::LiveAttachment> AsFiles(const std::vector<vqLegacyAttachment>& attach) {
    std::vector<vqLiveVideoV2::LiveAttachment> files;
    for (const vqLegacyAttachment& file : attach)
        files.push_back({file.unique, file.name, false});
    return files;
}

// The record stores int32_t lists while the form takes a vector of int, so the values are copied
// into that type first.
void AddInts(vqJson* form, const char* key, const std::vector<int32_t>& values) {
    const std::vector<int> ints(values.begin(), values.end());
    form->addIntVector(key, &ints);
}

}  // namespace

// Empty or unparsable text comes back untouched. Text that parses is written out again from the
// parsed JSON even when it has no "list" or no video item, so its spacing may differ from the
// input.
std::string LegacyContentWithoutLocalPaths(const std::string& content, bool keepEmptyLocal) {
    vqJson json;
    if (content.empty() || !json.parse(content.c_str()))
        return content;
    std::vector<vqJsonNode*>* items = json.getArray("list");
    for (size_t i = 0; items && i < items->size(); ++i) {
        // An entry may be null or not an object; both are passed over, as are items whose type is
        // not the video one.
        vqJson* item = (*items)[i] ? (*items)[i]->getObject() : nullptr;
        if (!item || item->getInt("type", 0) != kVideoItem)
            continue;
        if (keepEmptyLocal)
            item->setString("local", "");
        else
            item->remove("local", true);
    }
    std::string text;
    json.toString(&text);
    return text;
}

void WriteLegacyLivePublishForm(const vqLiveItemInfo& item, vqJson* form) {
    using namespace vqLiveVideoV2;
    auto* tag = new vqJson();
    item.writeBasicTag(tag);
    form->setObject("basic_tag", tag, true);
    const bool meeting = item.isMeeting();
    // These fields are left out for a meeting altogether, not sent as zero or empty.
    if (!meeting) {
        form->setStdString("teacher_name", item.teacherName);
        form->setInt("live_price", item.livePrice);
        form->setInt("subject", item.subject);
        AddInts(form, "grade", item.grade);
        AddInts(form, "rec_role", item.recRole);
        form->setInt("liver", item.owner);
    }
    AddLiveRange(form, item.scope);
    // Empty introductions and an empty courseware list add no attachment. The lesson's
    // introduction loses its "local" keys, while the teacher's below keeps them with an empty
    // value.
    if (!item.detail.empty())
        AddLiveAttachment(form, meeting ? kMeetingDetail : kCourseDetail,
                          LegacyContentWithoutLocalPaths(item.detail, false));
    if (!meeting && !item.teacherDetail.empty())
        AddLiveAttachment(form, kTeacherDetail, LegacyContentWithoutLocalPaths(item.teacherDetail, true));
    if (!item.attach.empty())
        AddLiveAttachment(form, meeting ? kMeetingCourseware : kCourseCourseware,
                          LiveCoursewareText(AsFiles(item.attach)));
    if (!meeting) {
        auto* channel = new vqJson();
        channel->setInt("channelAppid", item.appId);
        channel->setInt("subtag", item.subTag);
        form->setObject("additionalContext", channel, true);
    }
}
