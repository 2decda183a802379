#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class TOptionInfo;
class vqJson;

// One multiple-choice question of a grade's template, owning its options.
class EvalutionQuestionInfo : public cocos2d::CCObject {
public:
    // Options past this many are dropped when a template is read.
    static constexpr size_t kMaxOptions = 26;
    // Modification states of template editing.
    static constexpr int kRemoved = -1;
    static constexpr int kUnchanged = 0;
    static constexpr int kChanged = 1;
    static constexpr int kAdded = 2;

    ~EvalutionQuestionInfo() override;

    // Reads "title", "id", "no" and the "options" array (appended; left alone when absent). Always true.
    bool ParseJson(vqJson* object);
    TOptionInfo* FindOption(int optionId) const;
    void ClearOptions();
    // A new option owned by this question, appended.
    TOptionInfo* AddOption(int optionId, const std::string& label, const std::string& content, int score);
    // The highest option score, 0 without a positive one.
    int HighestScore() const;

    int id = 1;
    int number = 0;
    int chosenScore = 0;
    int rowIndex = 0;
    int chosenOptionId = -1;
    int itemId = 0;
    std::string title;
    std::vector<TOptionInfo*> options;
    int state = kUnchanged;
    int compareRowIndex = -1;
    std::string localKey;
};
