/*
 * Turns the JSON of a chosen library resource into question objects appended to the caller's
 * array. An item that has no object, does not convert or yields no question is skipped while the
 * rest still come in, and conversion and creation both run under the outside-content scope.
 */
#include "features/homework/authoring/vqResourceQuestions.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "features/homework/topics/vqTopicObject.h"
#include "ui/scene/vqRscServices.h"
#include "ui/widgets/base/CLCContentOrigin.h"

#include <vector>

bool vqResourceQuestions::Import(const vqSelectedRsc& record, cocos2d::CCArray* out) {
    vqJson content, details;
    if (!out || !content.parse(record.content.c_str()))
        return false;
    details.parse(record.details.c_str());
    vqJson* homework = content.getObject("zuoye", false);
    std::vector<vqJsonNode*>* items = homework ? homework->getArray("item_array") : nullptr;
    CLCContentOriginScope outside(vqContentOrigin::Outside);
    int imported = 0;
    for (size_t j = 0; items && j < items->size(); ++j) {
        vqJson* item = (*items)[j] ? (*items)[j]->getObject() : nullptr;
        vqJson form;
        if (!item || !vqTopicObject::ConvertResourceItem(item, &form))
            continue;
        if (imported == kMaxImported) {
            cocos2d::CCLog("homework: a resource's questions past %d are left out", kMaxImported);
            break;
        }
        vqTopicObject* question = vqTopicObject::CreateFromJson(&form);
        if (!question)
            continue;
        question->referId = details.getInt("template_id", 0);
        // The index counts skipped items too: if item 1 of 0 to 2 fails to convert, the questions
        // get 0 and 2.
        question->referIndex = static_cast<int>(j);
        out->addObject(question);
        ++imported;
    }
    return true;
}
