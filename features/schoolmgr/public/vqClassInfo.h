#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// One class of a school.
class vqClassInfo : public cocos2d::CCObject {
public:
    // An autoreleased record read from the object; null for a null object.
    static vqClassInfo* create(vqJson* json);
    bool parse(vqJson* json);

    int zoneId = 0;
    std::string name;
};
