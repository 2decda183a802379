#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

class vqJson;

// A user of the foreign-teacher service. Ids stay 64-bit throughout.
class CForeignTeacherUserInfo : public cocos2d::CCObject {
public:
    static CForeignTeacherUserInfo* CreateWithJson(vqJson* json);
    // False for a null object.
    bool InitWithJson(vqJson* json);

    int64_t id = 0;
    std::string nickname;
    std::string number;
    std::string avatar;
    int gender = 0;
    // Whole years on today's local date; 0 without a birthday.
    int age = 0;
};
