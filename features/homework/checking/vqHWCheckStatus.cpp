/*
 * Turns the "hwstu" object into id lists and answers questions from them. Read fills all lists
 * through DistinctIds, then derives the late-student sets and removes readers from the unread
 * list, so the getters and Total describe the last Read. CorrectClassCounts is independent of that
 * state and works on the JSON objects it is given.
 */
#include "features/homework/checking/vqHWCheckStatus.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <algorithm>
#include <climits>

namespace {

// Indexed by the List enum, so the order here must match it: "readArray" at index 1 fills kRead.
constexpr const char* kKeys[vqHWCheckStatus::kListCount] = {
    "stuArray",        "readArray",         "ReadNotSubmit",    "submitArray",
    "normalreadArray", "normalsubmitArray", "overduereadArray", "overduesubmitArray"};

// The upper bound makes the later cast to int lossless; strings, zero and negative numbers are
// rejected.
bool IsStudentId(const vqJsonNode* node) {
    return node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64) &&
           node->value.i64 > 0 && node->value.i64 <= INT_MAX;
}

// Writes min(size, n) into the count when it exceeds it.
bool Raise(vqJson* entry, const char* key, int distinct) {
    // With "cnt_stu" 40, 45 distinct ids and a stored 38, this writes 40. A stored 40 or more
    // stays as it is.
    const int size = entry->getInt("cnt_stu", 0);
    const int raised = std::min(size, distinct);
    if (raised <= entry->getInt(key, 0))
        return false;
    entry->setInt(key, raised);
    return true;
}

}  // namespace

std::vector<int> vqHWCheckStatus::DistinctIds(vqJson* object, const char* key) {
    std::vector<int> ids;
    const std::vector<vqJsonNode*>* elements = object ? object->getArray(key) : nullptr;
    if (!elements)
        return ids;
    std::unordered_set<int> seen;
    for (const vqJsonNode* element : *elements) {
        if (!IsStudentId(element))
            continue;
        const int id = static_cast<int>(element->value.i64);
        // insert reports whether the id was new, so the first occurrence fixes the position: 7, 3,
        // 7 becomes 7, 3.
        if (seen.insert(id).second)
            ids.push_back(id);
    }
    return ids;
}

bool vqHWCheckStatus::Read(vqJson* data) {
    // Cleared before the reply is looked at, so a failed read leaves nothing of the previous one.
    for (std::vector<int>& list : lists)
        list.clear();
    lateReaders.clear();
    lateSubmitters.clear();
    vqJson* hwstu = data ? data->getObject("hwstu", false) : nullptr;
    if (!hwstu)
        return false;
    for (int i = 0; i < kListCount; ++i)
        lists[i] = DistinctIds(hwstu, kKeys[i]);
    // An id in both arrays counts as read: unread 1, 2, 3 with reader 2 leaves 1, 3. Otherwise
    // Total would count that student twice.
    const std::unordered_set<int> readers(lists[kRead].begin(), lists[kRead].end());
    std::vector<int>& notRead = lists[kNotRead];
    notRead.erase(
        std::remove_if(notRead.begin(), notRead.end(), [&](int id) { return readers.count(id) != 0; }),
        notRead.end());
    lateReaders.insert(lists[kOverdueRead].begin(), lists[kOverdueRead].end());
    lateSubmitters.insert(lists[kOverdueSubmit].begin(), lists[kOverdueSubmit].end());
    return true;
}

int vqHWCheckStatus::Total() const {
    const size_t total = lists[kNotRead].size() + lists[kRead].size();
    return total == 0 ? 1 : static_cast<int>(std::min<size_t>(total, INT_MAX));
}

bool vqHWCheckStatus::CorrectClassCounts(vqJson* classEntry, vqJson* hwstu) {
    if (!classEntry || !hwstu)
        return false;
    // Both results are stored before they are combined; calling Raise inside the || would skip
    // "cnt_submit" whenever "cnt_read" changed.
    const bool read = Raise(classEntry, "cnt_read", static_cast<int>(DistinctIds(hwstu, "readArray").size()));
    const bool submitted =
        Raise(classEntry, "cnt_submit", static_cast<int>(DistinctIds(hwstu, "submitArray").size()));
    return read || submitted;
}
