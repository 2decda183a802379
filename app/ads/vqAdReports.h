#pragma once

#include <functional>
#include <utility>

class CVQHttpClient;
class vqJson;

// Advert reports to the ad server, fire and forget; nothing is sent without an ad client. Each call
// answers true.
class vqAdReports {
public:
    struct Host {
        // The ad server's shared client; null without one.
        std::function<CVQHttpClient*()> adClient;
        std::function<int()> deviceKind;
    };

    explicit vqAdReports(Host host) : m_host(std::move(host)) {}

    bool ReportAdRecord(int zoneId, int providerId, const char* adId, vqJson* param);
    bool ReportAdAction(bool isView, int zoneId, int pid, const char* adId);
    // A pushed advert's callback; text that is no JSON is not sent.
    bool PostAdPushCallback(const char* jsonText);

private:
    Host m_host;
};
