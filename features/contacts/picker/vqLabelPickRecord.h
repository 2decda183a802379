#pragma once

#include <vector>

// The user picker's choice while the friends of one label are picked: the label, the picker's zone (0 or
// below: none) and the chosen ids, which the label member picker edits and the user picker takes back.
struct vqLabelPickRecord {
    int labelId = 0;
    int zoneId = 0;
    std::vector<int> userIds;
};
