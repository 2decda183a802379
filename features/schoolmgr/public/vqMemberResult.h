#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// One member's result of a group member import: 0 imported, other values the platform's refusal codes.
class vqMemberResult : public cocos2d::CCObject {
public:
    // An autoreleased record; null for a null object.
    static vqMemberResult* create(vqJson* json);

    int userId = 0;
    std::string phone;
    int result = 0;
    std::string message;
};
