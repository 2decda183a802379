/*
 * Holds the live room's small decisions on chat input, line limits, picture quality and retry
 * delays, apart from any UI. The functions depend on their arguments alone. Only vqLiveServerClock
 * keeps state: set() starts it, and advance() moves it with frame time.
 */
#include "features/live/vqLiveRoomRules.h"

#include <algorithm>
#include <cmath>

namespace vqLiveVideoV2 {
namespace {

constexpr int32_t kRetryStep = 5;
constexpr int32_t kRetryLimit = 30;
constexpr int32_t kChatInputFull = 93;
constexpr int32_t kChatVoice = 2;
constexpr int32_t kSettingRestricted = 0x2;
constexpr int32_t kSettingNoVoice = 0x4;
constexpr int32_t kMaxChatLines = 1000;

}  // namespace

int32_t ChatInputFlags(int32_t settings) {
    const int32_t flags = (settings & kSettingRestricted) ? kChatInputRestricted : kChatInputFull;
    // Settings 0 give 93 + 2 = 95, 2 gives 5 + 2 = 7, 4 gives 93 and 6 gives 5.
    return (settings & kSettingNoVoice) ? flags : flags + kChatVoice;
}

int32_t ChatLineLimit(int32_t configured, bool present) {
    return present ? std::clamp(configured, 1, kMaxChatLines) : kDefaultChatLines;
}

int32_t QualityAfterLowerOption(int32_t quality) {
    // From high this goes straight to low, not to middle.
    return quality == kQualityLow ? kQualityMiddle : kQualityLow;
}

int32_t QualityAfterHigherOption(int32_t quality) {
    return quality == kQualityHigh ? kQualityMiddle : kQualityHigh;
}

const char* QualityTextKey(int32_t quality) {
    switch (quality) {
        case kQualityLow:
            return "@livevideo_quality_low";
        case kQualityHigh:
            return "@livevideo_quality_high";
        default:
            return "@livevideo_quality_mid";
    }
}

int32_t NextStreamRetryDelay(int32_t delay) {
    return std::min(std::max(delay, 0) + kRetryStep, kRetryLimit);
}

bool vqLiveServerClock::advance(float dt) {
    if (dt > 0 && std::isfinite(dt))
        m_gathered += dt;
    // With 2.3 seconds gathered the clock moves by 2 and keeps 0.3; exactly 1.0 still waits.
    if (m_time <= 0 || m_gathered <= 1.0)
        return false;
    const double whole = std::floor(m_gathered);
    m_time += static_cast<int64_t>(whole);
    m_gathered -= whole;
    return true;
}

}  // namespace vqLiveVideoV2
