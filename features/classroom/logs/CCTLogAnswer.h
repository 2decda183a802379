#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// One student's answer to a class-test question: a one-character answer code, or a text.
class CCTLogAnswer : public cocos2d::CCObject {
public:
    static CCTLogAnswer* create();

    // False without a student.
    bool ReadJson(vqJson* json);
    bool WriteJson(vqJson* out);

    int uid = 0;
    // Seconds the student took.
    int s = 0;
    // 0 when the text form is used.
    char a = 0;
    bool r = false;
    std::string answerText;
};
