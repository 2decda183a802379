/*
 * Turns reply arrays into row objects for the teacher's views. Both readers walk a JSON array
 * through one helper that passes on its object elements, and a set of user ids keeps a pupil's
 * second entry out. Adding pupils extends a row, while reading answers starts the list afresh. The
 * lookup scans the results the record already holds.
 */
#include "features/homework_v1/teacher/HWReplyRows.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/public/CHWItemAnswer.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "features/homework_v1/records/CHWInfo.h"
#include "features/homework_v1/teacher/CHWItemShowInfo.h"

#include <unordered_set>

namespace {

// A null reply or an absent array ends in no visit at all, so the visitors need no checks of their
// own.
template <class Visit>
void ForEachObject(vqJson* reply, const char* key, Visit visit) {
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray(key) : nullptr;
    if (elements == nullptr)
        return;
    for (vqJsonNode* element : *elements)
        if (element != nullptr && element->kind == vqJsonNode::kObject && element->getObject() != nullptr)
            visit(element->getObject());
}

}  // namespace

int HWReplyRows::AddPupils(CHWClassStatInfo* row, vqJson* reply) {
    std::unordered_set<int> held;
    for (cocos2d::CCObject* object : *row->pupils)
        held.insert(static_cast<CHWStudentStatInfo*>(object)->user_id);
    int added = 0;
    ForEachObject(reply, "stu_stat_array", [&](vqJson* json) {
        CHWStudentStatInfo* pupil = CHWStudentStatInfo::create();
        pupil->ParseJson(json);
        // insert reports false for an id already held: ids 7, 7 and 0 read into an empty row add
        // one pupil and return 1.
        if (pupil->user_id <= 0 || !held.insert(pupil->user_id).second)
            return;
        row->pupils->addObject(pupil);
        ++added;
    });
    return added;
}

void HWReplyRows::ReadAnswers(vqJson* reply, cocos2d::CCArray* answers) {
    // Emptied before the reply is looked at, so a null reply leaves no old answers behind.
    answers->removeAllObjects();
    std::unordered_set<int> held;
    ForEachObject(reply, "stu_array", [&](vqJson* json) {
        CHWStuAnswer* answer = CHWStuAnswer::create();
        answer->ParseJson(json);
        if (answer->user_id > 0 && held.insert(answer->user_id).second)
            answers->addObject(answer);
    });
}

CHWItemShowInfo* HWReplyRows::FindShown(CHWInfo* record, const void* item) {
    for (cocos2d::CCObject* object : *record->itemShows)
        if (static_cast<CHWItemShowInfo*>(object)->item == item)
            return static_cast<CHWItemShowInfo*>(object);
    return nullptr;
}
