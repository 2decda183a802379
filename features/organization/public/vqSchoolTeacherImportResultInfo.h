#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// One row of a teacher import's result: who, and the server's result code and message for the row. Other
// features (school management's import request) read it too.
class vqSchoolTeacherImportResultInfo : public cocos2d::CCObject {
public:
    // An autoreleased record filled from the object; null for a null object.
    static vqSchoolTeacherImportResultInfo* create(vqJson* json);
    // Reads "user_id", "name", "gender", "phone", "code" and "msg"; false for a null object.
    bool initFromJson(vqJson* json);

    int userId = 0;
    std::string name;
    int gender = 0;
    std::string phone;
    int code = 0;
    std::string msg;
};
