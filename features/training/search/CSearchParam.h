#pragma once

#include <string>

// What the search screen hands back to its opener: the opener sets it up, the screen writes the result.
struct CSearchParam {
    enum Result { kNotAnswered = 0, kCancelled = 1, kSearch = 2 };

    // Result 0, the training hint and category; the text stays, so a second search starts from the last.
    void InitForTraining();

    int result = kNotAnswered;
    std::string text;
    std::string category;
    std::string hint;
};
