#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// One question as the class test hands it and as a class-test log record carries it: what the log
// records read, write and show of a question. The homework subsystem owns the whole record; this holds
// the part the classroom logs use.
class CHWItemInfo : public cocos2d::CCObject {
public:
    static CHWItemInfo* create();

    // False when the object names no item.
    bool ReadJson(vqJson* json);

    // True/false questions and choice questions keep their answers as option digits.
    bool IsTrueFalse() const { return itemType == 3; }
    bool HasOptionDigits() const { return itemType <= 5; }

    int hwId = 0;
    std::string itemId;
    std::string itemMd5;
    int itemType = 0;
    // The question's content: JSON text with an array "list" of content controls.
    std::string itemContext;
    int optionsCount = 0;
    std::string correctAnswer;
    std::string explain;
    // Set once a log record was made for the question, so that it is logged once.
    int loggedByUserId = 0;
    // Written before the question's controls are built for display.
    float designScale = 1.0f;
    int fontSize = 0;
};
