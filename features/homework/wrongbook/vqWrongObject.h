#pragma once

#include "engine/core/CCObject.h"

class vqJson;
class vqTopicObject;

// One question of a class's wrong-question statistics with its answer counts, or, made without an item,
// the empty record a spacer row carries.
class vqWrongObject : public cocos2d::CCObject {
public:
    // Autoreleased; null when the item's "item_type" names no question kind or the question does not read.
    static vqWrongObject* create(vqJson* item);
    ~vqWrongObject() override;

    // Right answers in percent of the right and wrong ones; 0 without answers.
    double CorrectRate() const;

    vqTopicObject* topic = nullptr;  // retained; null in the spacer record
    int cntPub = 0;
    int cntSub = 0;
    int cntRight = 0;
    int cntWrong = 0;
    int course = 0;
    int bookVersion = 0;
    int nodeVol = 0;
    int nodeUnit = 0;
    int nodeSection = 0;
    bool selected = false;
};
