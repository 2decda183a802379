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

// The publish-time check: a lesson whose end passed while the server still has it waiting cannot go out.
// The message key, "" when it may be published.
std::string CheckLiveReleaseTime(const vqLiveItemInfo& record, int64_t now);

}  // namespace vqLiveVideoV2
