#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

// The reports the application object sends of what the user did: pages' stay times, client actions and the
// parts of videos watched. Nothing goes out until a provider is registered.
class vqReportServices {
public:
    static constexpr const char* kServiceName = "vqReportServices";
    virtual ~vqReportServices() = default;

    virtual void RecordPageStayTime(int /*pageAppId*/, int /*pageSubId*/, const char* /*pageDesc*/,
                                    int /*seconds*/) {}
    // Queues a report of the parts of a video the signed-in user watched (progress: the watched blocks in
    // upper-case hex; lastSeconds: the position); a final report goes out at once. False when nothing was
    // queued.
    virtual bool QueueVideoWatchLog(const std::string& /*videoId*/, const std::string& /*progress*/,
                                    bool /*first*/, bool /*final*/, int /*lastSeconds*/) {
        return false;
    }
    // Reports a client action with its data (JSON text); false when nothing goes out.
    virtual bool ReportClientAction(const std::string& /*action*/, const std::string& /*json*/) {
        return false;
    }
};

inline vqReportServices& GetReportServices() {
    return vqServiceSlot<vqReportServices>::get();
}
