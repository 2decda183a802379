#pragma once

#include "engine/core/CCObject.h"

// The student a homework is answered, submitted or watched for; for a parent's child also the number of
// its homework.
class vqStudentInfo : public cocos2d::CCObject {
public:
    static vqStudentInfo* create();
    virtual bool init() { return true; }

    int uid = 0;
    int classId = 0;
    int schoolId = 0;
    int hwCount = 0;
};
