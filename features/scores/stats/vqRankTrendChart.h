#pragma once

#include "features/scores/stats/vqRankVisibility.h"

#include <cstddef>

namespace cocos2d {
class CCNode;
}
class CLCBase;
class vqJson;

// The rank trend line chart of the pupil screens and the trend chart screen: class and grade rank as the
// share of mates ranked below, 0 to 100 %, one x step per exam.
class vqRankTrendChart {
public:
    // The x range of n exams on a pupil's exam screen, and on the subject and trend screens.
    static float ExamRange(size_t n) { return static_cast<float>(n); }
    static float StepRange(size_t n) { return n <= 1 ? 1.0f : static_cast<float>(n - 1); }

    // Empties the area and draws the chart of the store's "records" a viewer may see; the notice shows
    // when there is no point. The points drawn are returned.
    static vqRankVisibility::Trend Draw(CLCBase* area, cocos2d::CCNode* notice, vqJson* store,
                                        const vqRankVisibility::Viewer& viewer, int shownExamId,
                                        float (*range)(size_t));
};
