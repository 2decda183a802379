/*
 * Edits the caller's list in place and keeps its order, so entries must arrive best first for the
 * cut to keep the top.
 */
#include "features/rewards/ranking/vqClassRanking.h"

#include <algorithm>
#include <unordered_set>

// The division rounds down before the minimum applies: 24 pupils give 9 and so 10, while 30 give
// 12.
int vqClassRanking::KeptCount(int pupilCount) {
    return std::max(kMinKept, pupilCount * 40 / 100);
}

void vqClassRanking::MergeWithMembers(std::vector<vqRankEntry>* entries, const std::vector<int>& pupils,
                                      const Viewer& viewer) {
    const std::unordered_set<int> members(pupils.begin(), pupils.end());
    std::erase_if(*entries, [&](const vqRankEntry& entry) { return members.count(entry.userId) == 0; });
    std::unordered_set<int> ranked;
    for (const vqRankEntry& entry : *entries)
        ranked.insert(entry.userId);
    std::vector<int> missing;
    for (int pupil : members)
        if (ranked.count(pupil) == 0)
            missing.push_back(pupil);
    // The hash set has no fixed order; sorting gives the added entries a repeatable one.
    std::sort(missing.begin(), missing.end());
    for (int pupil : missing)
        entries->push_back({pupil, 0});
    if (!viewer.cut)
        return;
    const size_t keep = static_cast<size_t>(KeptCount(static_cast<int>(members.size())));
    const auto own = [&](const vqRankEntry& entry) {
        return entry.userId == viewer.selfId ||
               std::find(viewer.children.begin(), viewer.children.end(), entry.userId) != viewer.children.end();
    };
    // Going from the back keeps the indexes still to visit valid after an erase. Own entries past
    // the cut stay, so the list can end longer than keep.
    for (size_t i = entries->size(); i > keep; --i)
        if (!own((*entries)[i - 1]))
            entries->erase(entries->begin() + static_cast<std::ptrdiff_t>(i - 1));
}
