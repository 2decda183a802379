/*
 * Writes a lesson record as the JSON form for publishing. WriteLivePublishForm collects the fields
 * in a local object and passes them to the caller's form as text at the very end, so a failing
 * writeBasicTag leaves that form untouched. Meetings go without the teacher, grade and live price
 * fields; a series adds its single prices and sub-lessons but no is_rec or rec_url. Empty lists,
 * details and scopes are left out rather than written as empty values.
 */
#include "features/live/vqLivePublishForm.h"

#include "base/vqJson.h"
#include "features/live/vqLiveItemInfo.h"

#include <string>
#include <vector>

namespace vqLiveVideoV2 {
namespace {

void AddTexts(vqJson* form, const char* key, const std::vector<std::string>& texts) {
    if (texts.empty())
        return;
    std::vector<const char*> values;
    // The pointers borrow from texts, so texts must stay unchanged until the vector has been
    // added.
    for (const std::string& text : texts)
        values.push_back(text.c_str());
    form->addStringVector(key, &values);
}

}  // namespace

// Each call appends one more entry to "att_tag", so details and courseware can stand side by side
// under different types.
void AddLiveAttachment(vqJson* form, int type, const std::string& value) {
    auto* entry = new vqJson();
    entry->setInt("att_type", type);
    entry->setStdString("att_value", value);
    form->appendObjectToArray("att_tag", entry, true);
}

std::string LiveCoursewareText(const std::vector<LiveAttachment>& files) {
    vqJson courseware;
    // Set up front so that the text has an "attach" list even when there are no files.
    courseware.setEmptyArray("attach");
    for (const LiveAttachment& file : files) {
        auto* entry = new vqJson();
        entry->setStdString("name", file.name);
        entry->setStdString("unique", file.unique);
        courseware.appendObjectToArray("attach", entry, true);
    }
    std::string text;
    courseware.toString(&text);
    return text;
}

void AddLiveRange(vqJson* form, const std::string& scope) {
    vqJson range;
    // The scope is itself JSON text; one that is empty or does not parse adds no range and does
    // not fail the form.
    if (scope.empty() || !range.parse(scope.c_str()))
        return;
    std::vector<vqJsonNode*>* entries = range.getArray("rec_range");
    for (size_t i = 0; entries && i < entries->size(); ++i)
        if (vqJson* entry = (*entries)[i] ? (*entries)[i]->getObject() : nullptr) {
            // The entries belong to the local range, which is gone on return, so each is copied
            // through its text. Null entries and those that are not objects are skipped.
            auto* copy = new vqJson();
            std::string text;
            entry->toString(&text);
            copy->parse(text.c_str());
            form->appendObjectToArray("rec_range", copy, true);
        }
}

bool WriteLivePublishForm(const vqLiveItemInfo& item, vqJson* form) {
    vqJson built;
    if (!item.writeBasicTag(&built))
        return false;
    const bool meeting = item.liveType == vqLiveItemInfo::kMeeting;
    const bool series = item.liveType == vqLiveItemInfo::kSeries;
    if (!meeting) {
        built.setStdString("teacher_name", item.teacherName);
        built.setInt("subject", item.subject);
        const std::vector<int> grades(item.grade.begin(), item.grade.end());
        built.addIntVector("grade", &grades);
        built.setInt("liver", item.owner);
        built.setInt("live_price", item.livePrice);
        if (series)
            built.setInt("live_price_one", item.livePriceOne);
    }
    const std::vector<int> roles(item.recRole.begin(), item.recRole.end());
    built.addIntVector("rec_role", &roles);
    built.setInt("is_review", item.isReview ? 1 : 0);
    if (!series) {
        built.setInt("is_rec", item.isRec ? 1 : 0);
        built.setStdString("rec_url", item.recUrl);
    }
    // is_review is written in either case, but the replay prices only when replays are offered.
    if (item.isReview) {
        built.setInt("review_price", item.reviewPrice);
        if (series)
            built.setInt("review_price_one", item.reviewPriceOne);
    }
    if (series)
        item.writeSubLives(&built);
    AddTexts(&built, "liver_bak", item.liverBak);
    AddTexts(&built, "aides", item.aides);
    AddLiveRange(&built, item.scope);
    if (!item.detail.empty())
        AddLiveAttachment(&built, meeting ? kMeetingDetail : kCourseDetail, item.detail);
    if (!meeting && !item.teacherDetail.empty())
        AddLiveAttachment(&built, kTeacherDetail, item.teacherDetail);
    // The courseware goes in as JSON text inside a string value, so it has to be parsed a second
    // time when read.
    if (!item.attach.empty())
        AddLiveAttachment(&built, meeting ? kMeetingCourseware : kCourseCourseware,
                          LiveCoursewareText(item.attach));
    std::string text;
    built.toString(&text);
    // The result is that of this last parse, so true means the form took the whole text.
    return form->parse(text.c_str());
}

}  // namespace vqLiveVideoV2
