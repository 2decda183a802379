#pragma once

#include "base/vqClock.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace vqtest {

// While alive: the local time zone is the servers' zone and "now" comes from `now`; both are put back.
class PinnedLocalTime {
public:
    // 2023-03-28 00:00 in the servers' zone.
    static constexpr int64_t kTodayStart = 1679932800;

    explicit PinnedLocalTime(int64_t (*now)()) {
        if (const char* zone = std::getenv("TZ"))
            savedZone_ = zone;
        setenv("TZ", "Asia/Shanghai", 1);
        tzset();
        vq_set_now_source(now);
    }
    ~PinnedLocalTime() {
        vq_set_now_source(nullptr);
        if (savedZone_)
            setenv("TZ", savedZone_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    PinnedLocalTime(const PinnedLocalTime&) = delete;
    PinnedLocalTime& operator=(const PinnedLocalTime&) = delete;

private:
    std::optional<std::string> savedZone_;
};

}  // namespace vqtest
