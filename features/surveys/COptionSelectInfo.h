#pragma once

#include "engine/core/CCObject.h"

#include <string>

// What one option check box of the condition picker stands for: the question's one-based number, the
// option's zero-based position and its text.
class COptionSelectInfo : public cocos2d::CCObject {
public:
    COptionSelectInfo(int question, int option, std::string text)
        : question(question), option(option), text(std::move(text)) {}

    const int question;
    const int option;
    const std::string text;
};
