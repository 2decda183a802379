#pragma once

#include <cstdint>
#include <string>

namespace vqLiveVideoV2 {

class vqLiveItemInfo;

// Whether the receiver range text holds a "rec_range" array: a text that is not JSON, or holds none,
// counts as no range at all.
bool HasReceiverRange(const std::string& scope);

// The checks a lesson passes before it is previewed or saved: the message key of the first failure, ""
// when it passes. A series takes its begin and end from its sub-lessons (written into the record).
std::string CheckLiveBeforeRelease(vqLiveItemInfo* record, int64_t now);

}  // namespace vqLiveVideoV2
