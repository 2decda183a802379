#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class TOptionInfoEva;
class vqJson;

// One multiple-choice question of a title, owning its options.
class NewEvalutionQuestionInfo : public cocos2d::CCObject {
public:
    // Options past this many are dropped when a question is read.
    static constexpr size_t kMaxOptions = 26;
    static constexpr int kRemoved = -1;
    static constexpr int kUnchanged = 0;
    static constexpr int kChanged = 1;
    static constexpr int kAdded = 2;

    ~NewEvalutionQuestionInfo() override;

    // Reads the "question" object and its "items": options with an item id already kept are skipped, labels
    // run "A.", "B.", ... over the kept ones. False when options had to be dropped for the bound.
    bool Parse(vqJson* question, vqJson* element);
    TOptionInfoEva* FindOption(int itemId) const;
    TOptionInfoEva* AddOption(int itemId, const std::string& content, int score);
    // The highest option score, 0 without a positive one.
    int HighestScore() const;

    int questionId = 1;
    int number = 0;
    int chosenScore = 0;
    int chosenItemId = -1;
    int titleId = 0;
    std::string content;
    std::vector<TOptionInfoEva*> options;
    int modState = kUnchanged;
    std::string localKey;
};
