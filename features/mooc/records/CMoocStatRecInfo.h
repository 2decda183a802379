#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>

class vqJson;

// One line of a course's play summary: an area, school or class ("flag"), its learners and the sum of their
// progress percents.
class CMoocStatRecInfo : public cocos2d::CCObject {
public:
    static CMoocStatRecInfo* create();

    // False for no object or a line without a positive "flag"; counts out of range read as 0.
    bool ParseJson(vqJson* json);
    // The learners' average percent, 0 without learners, never above 100.
    int AverageProgress() const { return AverageOf(progress, members); }
    static int AverageOf(int64_t progressSum, int64_t memberCount);

    int flag = 0;
    int members = 0;
    int64_t progress = 0;
};
