/*
 * Keeps the sub-lessons of a series in order of their start and finds clashes between their time
 * spans.
 */
#include "features/live/vqLiveSeriesRules.h"

#include <algorithm>

namespace vqLiveVideoV2 {
namespace {

bool StartsBefore(const SubLiveInfo& a, const SubLiveInfo& b) {
    return a.beginT < b.beginT;
}

}  // namespace

// With 10..20 and 20..30 the second test, 20 > 20, fails, so back-to-back lessons are allowed.
bool LiveSpansOverlap(int64_t aBegin, int64_t aEnd, int64_t bBegin, int64_t bEnd) {
    return aBegin < bEnd && aEnd > bBegin;
}

const SubLiveInfo* FindOverlappingSubLesson(const std::vector<SubLiveInfo>& subs, const SubLiveInfo* except,
                                            int64_t begin, int64_t end) {
    // The exception is matched by address, so it must point into subs; a copy would clash with its
    // own original.
    for (const SubLiveInfo& sub : subs)
        if (&sub != except && LiveSpansOverlap(sub.beginT, sub.endT, begin, end))
            return &sub;
    return nullptr;
}

size_t InsertSubLesson(std::vector<SubLiveInfo>* subs, const SubLiveInfo& sub) {
    // The binary search needs the list already sorted by start. The index is taken before
    // insert(), which invalidates the iterator.
    const auto at = std::upper_bound(subs->begin(), subs->end(), sub, StartsBefore);
    const size_t index = static_cast<size_t>(at - subs->begin());
    subs->insert(at, sub);
    return index;
}

void SortSubLessons(std::vector<SubLiveInfo>* subs) {
    std::stable_sort(subs->begin(), subs->end(), StartsBefore);
}

}  // namespace vqLiveVideoV2
