#pragma once

#include "engine/core/CCObject.h"

#include <memory>
#include <string>
#include <vector>

class vqJson;

// One question of a survey: its kind, text, whether it must be answered, the least length of a fill-in
// answer, its choice options and its attachment (content JSON text).
class NewResearchProblemInfo : public cocos2d::CCObject {
public:
    enum Kind { kSingleChoice = 1, kMultipleChoice = 2, kFillIn = 3 };
    // More options than this in one question are not read.
    static constexpr size_t kMaxOptions = 1000;

    struct Option {
        int index = 0;
        std::string text;
    };

    NewResearchProblemInfo() = default;
    ~NewResearchProblemInfo() override;

    // Reads one question object of the server or the draft form; always true. Options are appended.
    bool FromJson(vqJson* json);
    // Writes the question form; false only without a target.
    bool ToJson(vqJson* json) const;
    bool IsFillIn() const { return type == kFillIn; }

    int number = 0;
    int type = 1;
    std::string describe;
    bool required = true;
    int minimum = 1;
    std::vector<std::unique_ptr<Option>> options;
    std::string attachment;
};
