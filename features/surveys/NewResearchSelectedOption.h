#pragma once

#include <string>
#include <vector>

// One answer condition of the statistics: only respondents who chose this option are counted. `question`
// is the question's one-based number in the survey, `option` the option's zero-based position.
struct NewResearchSelectedOption {
    int question = 0;
    int option = 0;
    std::string text;

    bool operator==(const NewResearchSelectedOption&) const = default;
};

using NewResearchConditions = std::vector<NewResearchSelectedOption>;
