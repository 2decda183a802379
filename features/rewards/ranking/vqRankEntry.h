#pragma once

#include <cstddef>
#include <vector>

class CGroupInfo;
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

// The pupils of one class (members whose edu role has bit 1 or 4), in member order, read once for the
// life of a screen.
struct vqClassMemberCache {
    // More members than this of a class are left out.
    static constexpr size_t kMaxMembers = 5000;

    int classId = 0;
    std::vector<int> pupils;

    // The pupils among a zone's loaded members.
    static std::vector<int> PupilsOf(const CGroupInfo& zone);
    // The pupils of "zm" of a members reply, each once; members without a user are left out.
    static std::vector<int> PupilsOfReply(vqJson* reply);
};
