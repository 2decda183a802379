/*
 * Reads one summary line, bringing its counts into range so that the average worked out from them
 * stays within 0 and 100.
 */
#include "features/mooc/records/CMoocStatRecInfo.h"

#include "base/vqJson.h"

#include <algorithm>
#include <climits>

namespace {

// The largest progress sum a line may hold: every learner at 100.
constexpr int64_t kMaxPercent = 100;

}  // namespace

CMoocStatRecInfo* CMoocStatRecInfo::create() {
    auto* line = new CMoocStatRecInfo();
    line->autorelease();
    return line;
}

bool CMoocStatRecInfo::ParseJson(vqJson* json) {
    if (!json)
        return false;
    const int64_t id = json->getInt64("flag", 0);
    if (id <= 0 || id > INT_MAX)
        return false;
    flag = static_cast<int>(id);
    const int64_t count = json->getInt64("members", 0);
    members = count > 0 && count <= INT_MAX ? static_cast<int>(count) : 0;
    const int64_t sum = json->getInt64("progress", 0);
    // The ceiling depends on members, which must therefore be set first: 3 learners allow a sum up
    // to 300, and 0 learners force it to 0.
    progress = std::clamp<int64_t>(sum, 0, members * kMaxPercent);
    return true;
}

int CMoocStatRecInfo::AverageOf(int64_t progressSum, int64_t memberCount) {
    if (memberCount <= 0 || progressSum <= 0)
        return 0;
    // Integer division drops the fraction: a sum of 250 over 3 learners gives 83.
    return static_cast<int>(std::min<int64_t>(progressSum / memberCount, kMaxPercent));
}
