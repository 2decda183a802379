#pragma once

namespace cocos2d {
class CCNode;
}
class vqJson;

// The rating totals of one criterion ("star", "effect", "teacher", "environment"): a value inside the
// records that hold it.
struct CTrainingScoreInfo {
    // "score_sum_<criterion>" (its low 32 bits) and "score_cnt_<criterion>", both 0 when missing.
    void Load(vqJson* json, const char* criterion);
    // "<caption> <v>" with v = (sum / count - 1) * 2; null when nothing was rated or v is below 1.
    cocos2d::CCNode* CreateScoreLabel(const char* caption) const;
    // The value the label shows; below 1 when there is none.
    float LabelValue() const;

    int sum = 0;
    int count = 0;
};
