#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The receivers picked in a range selector: eight lists of ids, each in the order the items were checked.
// lists[0] areas for teachers, [1] areas for pupils, [2] schools for teachers, [3] schools for pupils,
// [4] classes, [5] other zones, [6] single users, [7] bureau-region codes (1000000 x level + area id; the
// bare base stands for the whole level of the bureau's own region).
struct SelectorRange {
    static constexpr int kLists = 8;
    enum List {
        kTeacherAreas = 0,
        kPupilAreas,
        kTeacherSchools,
        kPupilSchools,
        kClasses,
        kOtherZones,
        kUsers,
        kEduCodes,
    };

    bool IsEmpty() const {
        for (const auto& list : lists) {
            if (!list.empty())
                return false;
        }
        return true;
    }

    std::array<std::vector<int32_t>, kLists> lists;
};
