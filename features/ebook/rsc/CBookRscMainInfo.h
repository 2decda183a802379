#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>

class vqJson;

// Where a book resource came from: a record of the school resource centre or of a lesson preparation.
class CBookRscMainInfo : public cocos2d::CCObject {
public:
    static CBookRscMainInfo* create();

    // The record in its resource-centre form, or with fromLessonPreparation in the lesson-preparation
    // form; false when it names no resource.
    virtual bool ParseJson(vqJson& json, bool fromLessonPreparation);
    // The stored form, read back in the resource-centre form.
    virtual bool ToJson(vqJson& out) const;

    bool fromLessonPreparation = false;
    int resourceId = 0;
    int useCount = 0;
    int viewCount = 0;
    int scoreCount = 0;
    int averageScore = 0;
    int resourceState = 0;
    int downloadCount = 0;
    int authorId = 0;
    int authorSchoolId = 0;
    int areaId = 0;
    int64_t recordTime = 0;  // seconds

private:
    CBookRscMainInfo() = default;
};
