/*
 * Loads, bounds and writes back the three settings of a dictation; without settings, loading gives
 * the defaults and saving does nothing.
 */
#include "features/classroom/dictation/CDictationOptions.h"

#include "base/vqJson.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "dictation";
constexpr int kMaxTimes = 5;

}  // namespace

void CDictationOptions::Clamp() {
    // Anything other than the random order counts as the book's order.
    order = order == kRandomOrder ? kRandomOrder : kBookOrder;
    times = std::clamp(times, 1, kMaxTimes);
    // The last entry of kDurations is the upper limit, so the table must stay ascending. Values
    // between entries are kept: 7 stays 7, 90 becomes 40.
    duration = std::clamp(duration, 0, kDurations[std::size(kDurations) - 1]);
}

CDictationOptions CDictationOptions::Load(vqJson* settings) {
    CDictationOptions options;
    if (settings) {
        options.order = settings->getChildInt(kSection, "order", options.order);
        options.times = settings->getChildInt(kSection, "times", options.times);
        options.duration = settings->getChildInt(kSection, "duration", options.duration);
    }
    options.Clamp();
    return options;
}

void CDictationOptions::Save(vqJson* settings) const {
    if (!settings)
        return;
    settings->setChildInt(kSection, "order", order);
    settings->setChildInt(kSection, "times", times);
    settings->setChildInt(kSection, "duration", duration);
}
