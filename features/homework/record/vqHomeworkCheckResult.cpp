/*
 * Applies one pupil's checked work to the questions already loaded and sets the record's correct
 * rate. fromJson resets that rate and may replace the questions, so it has to run first.
 */
#include "features/homework/record/vqHomework.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/homework/topics/vqTopicObject.h"

#include <algorithm>
#include <string>
#include <vector>

bool vqHomework::ApplyCheckResult(vqJson* result) {
    if (!result)
        return false;
    avgCorrectRate = std::max(0.0f, result->getFloat("percent", 0));
    std::vector<vqJsonNode*>* info = result->getArray("info");
    for (size_t i = 0; info && i < info->size(); ++i) {
        vqJson* entry = (*info)[i] ? (*info)[i]->getObject() : nullptr;
        if (!entry)
            continue;
        const int itemId = entry->getInt("item_id", 0);
        // An id of 0, like an empty md5 below, means that no key was sent; looking it up could hit
        // a question that has none either.
        vqTopicObject* question = itemId != 0 ? findItemById(itemId) : nullptr;
        const std::string md5 = entry->getString("md5", "");
        if (!question && !md5.empty())
            question = findItemByMd5(md5);
        if (!question)
            continue;
        const int type = question->GetItemType();
        question->SetResult(entry->getInt("check_result", 0));
        if (type == vqTopicObject::kFill && entry->findNode("check_item", false))
            question->SetBlankResults(entry->getString("check_item", ""));
        // Without a new value the score and mastery stay, whereas a missing check_result sets 0.
        question->score = entry->getInt("check_score", question->score);
        question->masterState = entry->getInt("master_status", question->masterState);
        const bool body = type == vqTopicObject::kSubject || type == vqTopicObject::kFill;
        const std::string answer = entry->getString(body ? "answer_body" : "answer_options", "");
        // An entry without an answer keeps the one loaded before.
        if (!answer.empty())
            question->LoadAnswer(answer.c_str());
    }
    return true;
}
