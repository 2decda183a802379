#pragma once

#include "app/logs/vqPageActivity.h"

#include <ctime>
#include <functional>
#include <memory>
#include <string>

class CDirMng;
class CVQHttpClient;
class vqJson;

// Usage reports: the page-activity document with the seconds screens were shown, uploaded every interval
// while a user is logged in, and single client actions. It reaches the API client, the folders, the
// signed-in user and the clock through what its owner hands it. UI thread.
class vqClientReports {
public:
    struct Host {
        // The API server's shared client; null without one.
        std::function<CVQHttpClient*()> apiClient;
        // Null before the folder manager exists.
        std::function<CDirMng*()> dirs;
        // The logged-in user's id, 0 without one.
        std::function<int()> userId;
        std::function<time_t()> now;
    };

    explicit vqClientReports(Host host);
    ~vqClientReports();

    // Reads the document kept in the share folder; a missing file starts an empty one.
    void LoadShareAnalysis(const std::string& path);
    void DropShareAnalysis();
    // Sends the document when the interval is up (data is not taken over).
    void UploadPageActivity();
    bool ReportClientAction(const char* action, vqJson* data);
    // Adds a screen's visible seconds to the statistics of the logged-in user (0 without one).
    void RecordPageStayTime(int appId, int subId, const char* desc, int seconds);
    vqPageActivity& GetPageActivity() { return m_pageActivity; }
    // Null before the document was read.
    vqJson* GetShareAnalysis() { return m_pShareAnalysis.get(); }

private:
    Host m_host;
    std::unique_ptr<vqJson> m_pShareAnalysis;
    vqPageActivity m_pageActivity;
};
