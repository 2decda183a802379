#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// One star reward of a pupil from a sign-in task: how many stars, when, for what.
struct vqStarRewardRecord {
    static constexpr size_t kMaxTextBytes = 2048;

    int stuUserId = 0;
    int rewardType = 0;
    // Held within 0 and the int range: a negative count shows no star.
    int rewardNumber = 0;
    // Seconds; 0 for a text that is no "/Date(...)/".
    int64_t rewardTime = 0;
    std::string rewardName;
    std::string reason;
    std::string remark;
    std::string subkey;

    static bool FromJson(vqJson* item, vqStarRewardRecord* out);
    // The objects of "detailed_inf", at most max of them.
    static std::vector<vqStarRewardRecord> ListFromJson(vqJson* data, size_t max);
};
