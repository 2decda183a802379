#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// The four filters of the wrong-question book as the user last left them, kept in the user settings
// document's "WrongTopicFilters", and what each choice sends to the homework service. Values that do not
// fit their drop-down are read as the choice the requests would make of them.
class vqWrongFilters {
public:
    static constexpr int kDateChoices = 5;
    static constexpr int kAllDates = 4;
    static constexpr int kRateChoices = 6;
    static constexpr int kDefaultRate = 2;
    static constexpr int kMasteryChoices = 3;
    static constexpr const char* kSettingsKey = "WrongTopicFilters";

    // From the document's object; defaults where it or a member is missing or of another type.
    void Load(vqJson* settings);
    // Replaces the document's object with the four values.
    void Save(vqJson* settings) const;

    // year * 10000 + month * 100 + day of the chosen period around today (all dates: 19700101 to 29700101).
    void DateRange(int64_t* beginDay, int64_t* endDay) const;
    int MaxRate() const { return correctFilter * 20; }
    // 1 not mastered, 2 mastered, 0 all.
    int MasterState() const;

    // The drop-downs' texts, in choice order.
    static std::vector<std::string> DateTexts();
    static std::vector<std::string> RateTexts();
    static std::vector<std::string> MasteryTexts();

    int dateFilter = 0;
    int subjectFilter = 0;
    int wrongFilter = 0;
    int correctFilter = kDefaultRate;
};
