/*
 * Turns one JSON element of the statistics reply into a sub-area with its counts, and holds the
 * one right-rate formula that rows and total row share.
 */
#include "features/homework_v1/wrongbook/CHWWrongStatInfo.h"

#include "base/vqJson.h"

#include <algorithm>
#include <climits>

namespace {

// Read as 64 bits and clamped before the cast, so 3000000000 becomes INT_MAX instead of wrapping.
int Count(vqJson* json, const char* key) {
    return static_cast<int>(std::clamp<int64_t>(json->getInt64(key, 0), 0, INT_MAX));
}

}  // namespace

CHWWrongStatInfo* CHWWrongStatInfo::create() {
    auto* info = new CHWWrongStatInfo();
    info->autorelease();
    return info;
}

bool CHWWrongStatInfo::ParseJson(vqJson* json) {
    if (json == nullptr)
        return false;
    area.areaId = json->getInt("area_id", 0);
    if (area.areaId == 0)
        return false;
    area.areaType = json->getInt("area_type", 0);
    area.areaName = json->getString("area_name", "");
    area.openDetail = false;
    area.userId = 0;
    publishedCount = Count(json, "cnt_pub");
    submittedCount = Count(json, "cnt_sub");
    rightCount = Count(json, "cnt_right");
    wrongCount = Count(json, "cnt_wrong");
    return true;
}

// Leaves *rate untouched when it returns false, so callers must test the result first.
bool CHWWrongStatInfo::RightRate(int64_t right, int64_t submitted, double* rate) {
    if (submitted <= 0)
        return false;
    *rate = static_cast<double>(right) * 100 / static_cast<double>(submitted);
    return true;
}
