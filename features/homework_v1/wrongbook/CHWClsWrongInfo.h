#pragma once

#include "engine/core/CCObject.h"

class CHWClsUserWrongListView;
class vqJson;

// One pupil of a class book: how many of his wrong-question items he answered right, wrongly or without a
// result and how many are in each mastery state, with a small chart on his name. Counts below 0 read as 0.
class CHWClsWrongInfo : public cocos2d::CCObject {
public:
    static CHWClsWrongInfo* create();

    // False for an element without a pupil.
    virtual bool ParseJson(vqJson* json);
    // Appends the pupil's rows under the row id. Always true.
    virtual bool Build(CHWClsUserWrongListView* list, int rowId);
    bool OnNameClicked(int id, void* p1, void* p2, void* userData);

    int64_t Answered() const { return static_cast<int64_t>(rightNum) + wrongNum + undecidedNum; }
    // The chart's bars from the bottom in percent: mastered share, right rate, volume against the class's
    // largest answered count. False (no chart) when nothing was answered right or wrongly.
    bool ChartPercents(int64_t maxAnswered, float percents[3]) const;

    int pupilId = 0;
    int rightNum = 0;
    int wrongNum = 0;
    int undecidedNum = 0;
    int masterCounts[5] = {0, 0, 0, 0, 0};

private:
    CHWClsWrongInfo() = default;
};
