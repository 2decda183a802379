#pragma once

#include <string>
#include <vector>

// The banner of a phone's red-flower award: at most five users picked at random from the phone's ids,
// their names, the rest counted, and the reason with the number of flowers given or taken.
struct vqPhoneAward {
    static constexpr size_t kMaxShown = 5;

    std::vector<int> shownIds;
    std::string text;

    static vqPhoneAward Compose(std::vector<int> ids, int count, const char* reason, int (*random)());
};
