#pragma once

#include "engine/core/CCObject.h"
#include "features/homework_v1/public/CHWWrongExtraInfo.h"

class vqJson;

// One sub-area of the wrong-question statistics: the area it opens and its counts of published items,
// submitted, right and wrong answers. Counts below 0 read as 0.
class CHWWrongStatInfo : public cocos2d::CCObject {
public:
    static CHWWrongStatInfo* create();
    // False for an element without an area.
    virtual bool ParseJson(vqJson* json);
    // Right answers per hundred submitted; false when nothing was submitted.
    static bool RightRate(int64_t right, int64_t submitted, double* rate);

    CHWWrongExtraInfo area;
    int publishedCount = 0;
    int submittedCount = 0;
    int rightCount = 0;
    int wrongCount = 0;

private:
    CHWWrongStatInfo() = default;
};
