#pragma once

#include "features/rewards/ranking/vqRankEntry.h"

#include <vector>

// Completes a class ranking from the server with the class's pupils and cuts it for the one who looks.
class vqClassRanking {
public:
    // Who looks at a ranking: pupils and parents see the top part only, always with themselves and their
    // children; teachers and star rankings see every pupil.
    struct Viewer {
        bool cut = false;
        int selfId = 0;
        std::vector<int> children;
    };
    // Pupils and parents keep at least this many entries, or 40 in a hundred of the class.
    static constexpr int kMinKept = 10;

    // Entries of users who are not pupils of the class go; pupils without an entry follow with 0, lowest id
    // first; then the cut of the viewer.
    static void MergeWithMembers(std::vector<vqRankEntry>* entries, const std::vector<int>& pupils,
                                 const Viewer& viewer);
    static int KeptCount(int pupilCount);
};
