#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

// The pupils who gave one answer text, in answer order.
class CMultiSelectAnswerGroup : public cocos2d::CCObject {
public:
    static CMultiSelectAnswerGroup* create(const std::string& answer);

    std::string answer;
    std::vector<int> users;

protected:
    CMultiSelectAnswerGroup() = default;
};
