#pragma once

#include "engine/core/CCObject.h"

#include <string>

class EvalutionQuestionInfo;

// One option of a template question and its score.
class TOptionInfo : public cocos2d::CCObject {
public:
    int id = 1;
    std::string content;
    std::string label;
    bool selected = false;
    int rowIndex = 0;
    int score = 0;
    // The owning question, not retained.
    EvalutionQuestionInfo* question = nullptr;
};
