#include "features/rewards/ranking/vqRankEntry.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

std::vector<vqRankEntry> vqRankEntry::ListFromArray(vqJson* holder, const char* arrayKey, const char* userKey,
                                                    const char* countKey) {
    std::vector<vqRankEntry> entries;
    std::unordered_set<int> seen;
    std::vector<vqJsonNode*>* items = holder ? holder->getArray(arrayKey) : nullptr;
    for (vqJsonNode* node : items ? *items : std::vector<vqJsonNode*>()) {
        if (entries.size() >= kMaxEntries)
            break;
        vqJson* item = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        const int64_t user = item ? item->getInt64(userKey, 0) : 0;
        if (user <= 0 || user > std::numeric_limits<int>::max() || !seen.insert(static_cast<int>(user)).second)
            continue;
        const int64_t count = std::clamp<int64_t>(item->getInt64(countKey, 0), std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max());
        entries.push_back({static_cast<int>(user), static_cast<int>(count)});
    }
    return entries;
}
