#pragma once

#include "features/live/vqLiveSubInfo.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vqLiveVideoV2 {

// Two spans conflict when one starts before the other ends and ends after the other starts: touching
// ends do not, a span lying inside another does.
bool LiveSpansOverlap(int64_t aBegin, int64_t aEnd, int64_t bBegin, int64_t bEnd);
// The first sub-lesson other than except whose span conflicts with begin..end; null for none.
const SubLiveInfo* FindOverlappingSubLesson(const std::vector<SubLiveInfo>& subs, const SubLiveInfo* except,
                                            int64_t begin, int64_t end);
// Inserts after every sub-lesson that starts no later, and answers the new index.
size_t InsertSubLesson(std::vector<SubLiveInfo>* subs, const SubLiveInfo& sub);
// By start, equal starts keeping their order.
void SortSubLessons(std::vector<SubLiveInfo>* subs);

}  // namespace vqLiveVideoV2
