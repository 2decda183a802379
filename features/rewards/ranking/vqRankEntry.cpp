/*
 * Reads ranking entries and class pupils out of parsed JSON replies or a loaded zone into plain
 * int-based lists. The JSON readers share one pattern: a missing array gives an empty list, ids
 * are read in 64 bits and checked before they are narrowed, and a set of seen ids drops repeats
 * while the reply's order is kept.
 */
#include "features/rewards/ranking/vqRankEntry.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace {

// Pupils carry edu-role bit 1 or 4; bit 2 marks parents, who are members of their child's class too.
constexpr int kPupilBits = 5;

}  // namespace

std::vector<vqRankEntry> vqRankEntry::ListFromArray(vqJson* holder, const char* arrayKey, const char* userKey,
                                                    const char* countKey) {
    std::vector<vqRankEntry> entries;
    std::unordered_set<int> seen;
    std::vector<vqJsonNode*>* items = holder ? holder->getArray(arrayKey) : nullptr;
    for (vqJsonNode* node : items ? *items : std::vector<vqJsonNode*>()) {
        // The limit counts entries kept, not elements read, so skipped elements do not use it up.
        if (entries.size() >= kMaxEntries)
            break;
        vqJson* item = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        const int64_t user = item ? item->getInt64(userKey, 0) : 0;
        // The insert stands last so that only ids already known to fit an int are narrowed and
        // remembered.
        if (user <= 0 || user > std::numeric_limits<int>::max() || !seen.insert(static_cast<int>(user)).second)
            continue;
        // A count beyond the int range is held at its limit instead of wrapping to a wrong sign.
        const int64_t count = std::clamp<int64_t>(item->getInt64(countKey, 0), std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max());
        entries.push_back({static_cast<int>(user), static_cast<int>(count)});
    }
    return entries;
}

// Unlike PupilsOfReply this neither drops repeated users nor applies kMaxMembers.
std::vector<int> vqClassMemberCache::PupilsOf(const CGroupInfo& zone) {
    std::vector<int> pupils;
    for (CGroupUserInfo* member : zone.Members())
        if (member && (member->m_nEduRole & kPupilBits) && member->m_nUserId > 0)
            pupils.push_back(member->m_nUserId);
    return pupils;
}

std::vector<int> vqClassMemberCache::PupilsOfReply(vqJson* reply) {
    std::vector<int> pupils;
    std::unordered_set<int> seen;
    std::vector<vqJsonNode*>* members = reply ? reply->getArray("zm") : nullptr;
    for (vqJsonNode* node : members ? *members : std::vector<vqJsonNode*>()) {
        if (pupils.size() >= kMaxMembers)
            break;
        vqJson* member = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        const int64_t id = member ? member->getInt64("user_id", 0) : 0;
        // The mask accepts a member with either pupil bit: role 3 (1 + 2) passes through bit 1,
        // role 2 alone gives 0 and is left out.
        if (id > 0 && id <= std::numeric_limits<int>::max() && (member->getInt("edu_role", 0) & kPupilBits) &&
            seen.insert(static_cast<int>(id)).second)
            pupils.push_back(static_cast<int>(id));
    }
    return pupils;
}
