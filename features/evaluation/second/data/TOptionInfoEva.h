#pragma once

#include "engine/core/CCObject.h"

#include <string>

class NewEvalutionQuestionInfo;

// One scored option of a second-design question.
class TOptionInfoEva : public cocos2d::CCObject {
public:
    int itemId = 1;
    std::string content;
    std::string label;
    int selected = 0;
    int score = 0;
    // The owning question, not retained.
    NewEvalutionQuestionInfo* question = nullptr;
};
