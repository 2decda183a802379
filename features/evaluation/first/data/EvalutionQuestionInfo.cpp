/*
 * Reads a question and its options from JSON and answers lookups on them. The options vector holds
 * one reference to each option, taken in AddOption and given back in ClearOptions, which the
 * destructor also calls.
 */
#include "features/evaluation/first/data/EvalutionQuestionInfo.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/evaluation/first/data/TOptionInfo.h"

#include <cstdio>

EvalutionQuestionInfo::~EvalutionQuestionInfo() {
    ClearOptions();
}

bool EvalutionQuestionInfo::ParseJson(vqJson* object) {
    if (!object)
        return true;
    title = object->getString("title", "");
    // The current value is the fallback, so a missing "id" or "no" keeps what the question had.
    id = object->getInt("id", id);
    number = object->getInt("no", number);
    std::vector<vqJsonNode*>* elements = object->getArray("options");
    if (!elements)
        return true;
    bool dropped = false;
    for (vqJsonNode* element : *elements) {
        vqJson* option = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!option)
            continue;
        // Options from an earlier call count as well, since parsing appends: with 20 present, only
        // 6 more fit. Call ClearOptions first to replace them.
        if (options.size() >= kMaxOptions) {
            dropped = true;
            break;
        }
        AddOption(option->getInt("id", 1), option->getString("no", ""), option->getString("content", ""),
                  option->getInt("score", 0));
    }
    if (dropped)
        std::fprintf(stderr, "evaluation: question %d keeps its first %zu options\n", id, kMaxOptions);
    return true;
}

TOptionInfo* EvalutionQuestionInfo::FindOption(int optionId) const {
    for (TOptionInfo* option : options) {
        // The first match wins; options read without an "id" all get 1, so only the first of them
        // is found.
        if (option->id == optionId)
            return option;
    }
    return nullptr;
}

void EvalutionQuestionInfo::ClearOptions() {
    for (TOptionInfo* option : options)
        option->release();
    options.clear();
}

TOptionInfo* EvalutionQuestionInfo::AddOption(int optionId, const std::string& label, const std::string& content,
                                              int score) {
    // The reference from new is the one the vector keeps, so there is no retain here.
    auto* option = new TOptionInfo();
    option->id = optionId;
    option->label = label;
    option->content = content;
    option->score = score;
    option->question = this;
    options.push_back(option);
    return option;
}

int EvalutionQuestionInfo::HighestScore() const {
    // Starting at 0 means that scores of -3 and -1 give 0.
    int highest = 0;
    for (const TOptionInfo* option : options)
        highest = option->score > highest ? option->score : highest;
    return highest;
}
