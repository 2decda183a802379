#pragma once

#include <cstddef>
#include <vector>

class vqJson;

// One pupil of a class ranking: the user and what he gathered (flowers of a period, or stars).
struct vqRankEntry {
    // More entries than this in a reply are left out.
    static constexpr size_t kMaxEntries = 5000;

    int userId = 0;
    int count = 0;

    bool operator==(const vqRankEntry& other) const = default;
    // The objects of the array with their user under userKey and their count under countKey; elements
    // without a positive user, and a user's later entries, are left out.
    static std::vector<vqRankEntry> ListFromArray(vqJson* holder, const char* arrayKey, const char* userKey,
                                                  const char* countKey);
};

// The pupils of one class (members whose edu role has bit 1, 2 or 4), in member order, read once for the
// life of a screen.
struct vqClassMemberCache {
    int classId = 0;
    std::vector<int> pupils;
};
