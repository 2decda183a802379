/*
 * Keeps a member's per-lesson percents as the raw text from the reply and parses it only when a
 * caller asks, since the number of lessons comes from the caller.
 */
#include "features/mooc/records/CMoocStatUserInfo.h"

#include "base/vqJson.h"
#include "features/mooc/records/CMoocInfo.h"

#include <algorithm>
#include <climits>

CMoocStatUserInfo* CMoocStatUserInfo::create() {
    auto* line = new CMoocStatUserInfo();
    line->autorelease();
    return line;
}

bool CMoocStatUserInfo::ParseJson(vqJson* json) {
    if (!json)
        return false;
    const int64_t id = json->getInt64("user_id", 0);
    if (id <= 0 || id > INT_MAX)
        return false;
    userId = static_cast<int>(id);
    progress = static_cast<int>(std::clamp<int64_t>(json->getInt64("progress", 0), 0, 100));
    const std::string text = json->getString("attach", "");
    // An oversized text is dropped whole, because JSON cut short would not parse; its lessons then
    // read as 0.
    attach = text.size() <= kMaxAttachBytes ? text : std::string();
    return true;
}

std::vector<int> CMoocStatUserInfo::LessonPercents(int lessonCount) const {
    return ReadAttach(attach, lessonCount);
}

std::vector<int> CMoocStatUserInfo::ReadAttach(const std::string& attach, int lessonCount) {
    // The lesson count alone fixes the result's size: for 3 lessons, a list of [40, 120] gives 40,
    // 100, 0, and entries past the third are ignored.
    std::vector<int> percents(static_cast<size_t>(std::clamp(lessonCount, 0, CMoocInfo::kMaxLessons)), 0);
    vqJson json;
    std::vector<vqJsonNode*>* list =
        attach.size() <= kMaxAttachBytes && json.parse(attach.c_str()) ? json.getArray("list") : nullptr;
    for (size_t i = 0; list && i < list->size() && i < percents.size(); ++i) {
        const vqJsonNode* node = (*list)[i];
        // A skipped entry keeps its 0 and its place, so later percents still belong to their own
        // lessons.
        if (node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64 ||
                     node->kind == vqJsonNode::kFloat || node->kind == vqJsonNode::kDouble))
            percents[i] = static_cast<int>(std::clamp<int64_t>(node->getNumberAsInt64(), 0, 100));
    }
    return percents;
}
