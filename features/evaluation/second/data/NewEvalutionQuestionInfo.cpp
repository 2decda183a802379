/*
 * Turns one reply element into a multiple-choice question with scored options. Parse fills the
 * question's own fields and passes each new item to AddOption, which labels it and puts it in the
 * list. The list holds the reference each option is created with, and the destructor gives them
 * back.
 */
#include "features/evaluation/second/data/NewEvalutionQuestionInfo.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/evaluation/second/data/TOptionInfoEva.h"

#include <algorithm>

NewEvalutionQuestionInfo::~NewEvalutionQuestionInfo() {
    for (TOptionInfoEva* option : options)
        option->release();
}

bool NewEvalutionQuestionInfo::Parse(vqJson* question, vqJson* element) {
    std::vector<vqJsonNode*>* items = element ? element->getArray("items") : nullptr;
    if (!question || !items)
        return true;
    content = question->getString("content", "");
    questionId = question->getInt("question_id", 0);
    number = question->getInt("No", 0);
    for (vqJsonNode* node : *items) {
        vqJson* item = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (!item)
            continue;
        const int itemId = item->getInt("item_id", 0);
        // Tested before the bound, so a repeated id after 26 kept options is skipped without
        // reporting a cut.
        if (FindOption(itemId))
            continue;
        if (options.size() >= kMaxOptions)
            return false;
        AddOption(itemId, item->getString("content", ""), item->getInt("score", 0));
    }
    return true;
}

TOptionInfoEva* NewEvalutionQuestionInfo::FindOption(int itemId) const {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [itemId](const TOptionInfoEva* option) { return option->itemId == itemId; });
    return found == options.end() ? nullptr : *found;
}

TOptionInfoEva* NewEvalutionQuestionInfo::AddOption(int itemId, const std::string& text, int score) {
    auto* option = new TOptionInfoEva();
    option->itemId = itemId;
    // The letter follows the number kept so far: with two options kept, 'A' + 2 gives "C.", and a
    // skipped duplicate leaves no gap.
    option->label = std::string(1, static_cast<char>('A' + options.size() % 26)) + ".";
    option->content = text;
    option->score = score;
    option->question = this;
    options.push_back(option);
    return option;
}

int NewEvalutionQuestionInfo::HighestScore() const {
    int best = 0;
    for (const TOptionInfoEva* option : options)
        best = std::max(best, option->score);
    return best;
}
