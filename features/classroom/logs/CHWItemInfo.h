#pragma once

#include "engine/core/CCObject.h"

#include <string>

namespace cocos2d {
class CCArray;
}
class vqJson;

// One question as the class test hands it and as a class-test log record carries it: what the log
// records read, write and show of a question. The homework subsystem owns the whole record; this holds
// the part the classroom logs use.
class CHWItemInfo : public cocos2d::CCObject {
public:
    static CHWItemInfo* create();

    // False when the object names no item.
    bool ReadJson(vqJson* json);

    // The question's content as display controls, not built, appended to out in order; returns how many.
    // The content comes from the class-log service, so it is read in the restricted mode. Text items that
    // name no size of their own take the question's font size.
    int CreateShowControls(cocos2d::CCArray* out) const;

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
    float fontSize = 0;
};
