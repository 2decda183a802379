#pragma once

#include <string>
#include <vector>

// The checks a homework passes before it is sent, each answering the message key of the first that fails
// (null when it passes).
struct vqHWSendChecks {
    static constexpr int kMaxSmsChars = 120;
    struct Item {
        bool empty;
        bool valid;
    };

    // In order: a receiver, then the items: none or all empty, any empty, any invalid. A homework without
    // items is refused as an empty one rather than posted with no item.
    static const char* Problem(bool anyReceiver, const std::vector<Item>& items);
    // The text message to parents: not empty, at most kMaxSmsChars characters.
    static const char* SmsTextProblem(const std::string& text);
};
