#pragma once

#include "testing/ScopedService.h"
#include "ui/widgets/vqReportServices.h"

#include <string>
#include <vector>

namespace vqtest {

// Records the reports of what the user did: pages' stay times, client actions and watched video parts (each
// taken as queued when watchLogsQueued).
class RecordingReports : public vqReportServices {
public:
    struct Stay {
        int appId, subId;
        std::string desc;
        int seconds;
        bool operator==(const Stay&) const = default;
    };
    struct WatchLog {
        std::string id;
        std::string progress;
        bool first;
        bool final;
        int lastSeconds;
    };

    void RecordPageStayTime(int appId, int subId, const char* desc, int seconds) override {
        stays.push_back({appId, subId, desc, seconds});
    }
    bool QueueVideoWatchLog(const std::string& id, const std::string& progress, bool first, bool final,
                            int lastSeconds) override {
        watchLogs.push_back({id, progress, first, final, lastSeconds});
        return watchLogsQueued;
    }

    std::vector<Stay> stays;
    std::vector<WatchLog> watchLogs;
    bool watchLogsQueued = false;

private:
    ScopedService<vqReportServices> registration_{this};
};

}  // namespace vqtest
