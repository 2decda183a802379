/*
 * Turns a bit mask into codes by walking a fixed table from the lowest bit up, so the highest
 * known bit decides the result.
 */
#include "runtime/vqStageCodes.h"

#include <algorithm>

namespace {

struct StageCode {
    int bit;
    int code;
};

constexpr StageCode kStageCodes[] = {{1, 1}, {2, 2}, {4, 3}, {8, 6}, {16, 4}, {32, 8}};

}  // namespace

int GetStageCodeOfMask(int mask, std::vector<int>* codes) {
    int last = 0;
    for (const StageCode& stage : kStageCodes) {
        if ((mask & stage.bit) == 0)
            continue;
        // Mask 20 (4 + 16) appends 3, then 4, and returns 4.
        last = stage.code;
        if (codes && std::find(codes->begin(), codes->end(), stage.code) == codes->end())
            codes->push_back(stage.code);
    }
    return last;
}
