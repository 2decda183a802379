/*
 * Turns the choices held in the struct into the request's form fields. Write first settles the
 * start time, then adds the fields in a fixed order, using BehaviourFlags for the combined options
 * and ItemArray for the items. Options for replies, reminder, text message, confirmation and
 * urgency count only when the range is the user's classes.
 */
#include "features/homework_v1/composing/vqHWNewHomeworkForm.h"

#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"

#include <limits>

namespace {

constexpr int kRangeOfSchool = 4;
constexpr int kRangeOfArea = 100;
constexpr int kRangeOfClasses = 2;

// {1, 2, 7} gives "1,2,7"; an empty list gives "".
std::string Joined(const std::vector<int>& values) {
    std::string text;
    for (int value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

// Numbers the items 0, 1, 2 in list order, writing "priority" into the caller's own objects before
// each is turned into text.
std::string ItemArray(const std::vector<vqJson*>& items) {
    std::string text = "[";
    int priority = 0;
    for (vqJson* item : items) {
        item->setInt("priority", priority);
        std::string one;
        item->toString(&one);
        // The old value of priority is tested, so the first item gets no comma.
        text += (priority++ ? "," : "") + one;
    }
    return text + "]";
}

}  // namespace

// For classes with confirmation, a question, a normal reminder and no text message: 2 + 4 + 8 + 1
// = 15.
int vqHWNewHomeworkForm::BehaviourFlags() const {
    int flags = 2 | 4;
    if (anyQuestion)
        flags |= 8;
    if (rangeKind == kClasses && confirmMode == 1)
        flags |= 1;
    if (rangeKind == kClasses && autoSms < 0)
        flags |= 64;
    if (rangeKind == kClasses && smsChosen && !smsText.empty())
        flags |= 128;
    return flags;
}

bool vqHWNewHomeworkForm::Write(vqHttpParams* form) const {
    const bool delayed = startTime > now;
    const int64_t localStart = delayed ? vq_add_local_offset(startTime) : 0;
    // Checked before any field is added, so a refused form is left untouched. The value is later
    // sent as a 32-bit number, hence the limit of 2147483647; an undelayed homework has 0 here and
    // passes.
    if (localStart < 0 || localStart > std::numeric_limits<int32_t>::max())
        return false;
    if (resource && resource->course >= 0) {
        form->addInt("subject", resource->course);
        form->addInt("bv", resource->bookVersion);
        form->addInt("vol", resource->volume);
        form->addInt("unit", resource->unit);
        form->addInt("section", resource->section);
    }
    if (!title.empty())
        form->add("hw_name", title.c_str());
    form->addInt("hw_type", 1);
    form->addInt("tag_share", 2);
    if (rangeKind == kClasses) {
        form->addInt("tag_comment", replyMode);
        // The urgent value -1 is not sent here; it travels as flag 64 in "tag_behf".
        if (autoSms > 0)
            form->addInt("sms_notify", autoSms);
        if (smsChosen && !smsText.empty())
            form->add("sms_text", smsText.c_str());
    } else {
        form->addInt("tag_comment", 0);
    }
    form->addInt("tag_behf", BehaviourFlags());
    form->addInt("check_score_max", 5);
    form->addInt("recv_range",
                 rangeKind == kSchool ? kRangeOfSchool : rangeKind == kArea ? kRangeOfArea : kRangeOfClasses);
    // For a school or an area "to" is the one place id in brackets, such as "[12]".
    if (rangeKind == kSchool || rangeKind == kArea)
        form->add("to", ("[" + std::to_string(placeId) + "]").c_str());
    if (selectionKind == kGrades)
        form->add("grade", Joined(grades).c_str());
    else if (selectionKind == kClassIds)
        form->addIntList("to", classIds);
    form->add("item_array", ItemArray(items).c_str());
    if (delayed) {
        form->addInt("delay", 1);
        form->addInt("start_time", static_cast<int32_t>(localStart));
    }
    return true;
}
