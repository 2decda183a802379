#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The order of the classmates' works: by percent (key 0), name (1, the pinyin initials of the display
// names, byte by byte) or submit time (2), ascending or descending. Each key is computed once per sort, and
// equal works keep their arrival order in either direction.
class vqHWWorksOrder {
public:
    enum Key { kPercent = 0, kName = 1, kSubmitTime = 2 };
    struct Work {
        int uid = 0;
        float percent = 0;
        int64_t submitTime = 0;
    };

    // The indices of works in their sorted order.
    static std::vector<size_t> Sort(const std::vector<Work>& works, int key, bool ascending);
    // The display name's pinyin initials, "#" for other characters.
    static std::string InitialsOf(int uid);
};
