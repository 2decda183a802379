#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

// Brings an ordered id list in line with the set of selected ids while the ids that stay keep their
// order: ids the set lacks and repeated ids leave the list, then the set's ids the list lacks are appended
// in ascending order. True when the list changed. The range selectors keep their chip lists this way.
inline bool SyncIdList(const std::set<int32_t>& ids, std::vector<int32_t>& list) {
    const std::vector<int32_t> before = list;
    std::set<int32_t> kept;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](int32_t id) { return ids.count(id) == 0 || !kept.insert(id).second; }),
               list.end());
    for (int32_t id : ids) {
        if (kept.count(id) == 0)
            list.push_back(id);
    }
    return list != before;
}
