#pragma once

#include <vector>

// The grade codes a homework may be sent to: every code for an area, the codes of its stages for a school.
struct vqHWGradeCodes {
    // 101 to 104, 1 to 12, 201 to 204.
    static std::vector<int> Area();
    // stageFlags: 1 pre-school, 2 primary, 4 junior, 16 senior, 32 the upper stage; other bits are ignored.
    // primaryYears 6 counts grade 6 in the primary stage, otherwise in the junior one.
    static std::vector<int> School(int stageFlags, int primaryYears);
};
