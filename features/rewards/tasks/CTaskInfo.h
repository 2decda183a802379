#pragma once

#include <string>

class vqJson;

// One task of the task centre as the platform lists it.
struct CTaskInfo {
    enum Status { kUnknown = 0, kNotFinished = 1, kUncollected = 100, kCollected = 200 };
    enum AwardType { kRmb = 1, kVexCoin = 2, kGoldCoin = 3, kExperience = 4 };
    static constexpr size_t kMaxTextBytes = 1024;

    int taskId = 0;
    // A picture reference; an "ico" holding a JSON text gives its own "ico".
    std::string icon;
    std::string name;
    std::string note;
    int awardType = kGoldCoin;
    int awardCount = 0;
    std::string awardText;
    std::string detail;
    int status = kCollected;

    // True for a task with an id, a name and a link.
    bool initFromJson(vqJson* json);
    // A status the rows know.
    static bool IsKnownStatus(int status);
    // "common_award", then the text or the amount with the currency's name.
    std::string AwardLine() const;
};
