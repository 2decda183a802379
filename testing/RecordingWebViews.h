#pragma once

#include "base/vqJson.h"
#include "runtime/vqWebViewServices.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

// Stands in for the web views: records the ids it is asked to close (0: every one), the launch commands it
// opens, the results handed to waiting pages, the events sent to the topmost page, the permissions asked
// for, the native page-event listeners, the web-app domains set and whether page audio is paused; the
// local server answers the port the test chose.
class RecordingWebViews : public vqWebViewServices {
public:
    struct WaitResult {
        int64_t pageId;
        int code;
        std::string text;
    };
    void CloseWebView(int64_t id) override { closed.push_back(id); }
    bool OpenWebPage(const vqWebPageRequest& request) override {
        pages.push_back(request);
        return true;
    }
    std::vector<vqWebPageRequest> pages;
    bool OpenWebView(const char* launchCommand) override {
        opened.emplace_back(launchCommand);
        return true;
    }
    void SendWaitResult(int64_t pageId, int code, const char* text) override {
        results.push_back({pageId, code, text});
    }
    void SendEventToTopPage(const char* eventName, vqJson* data) override {
        pageEvents.push_back(eventName);
        std::string text;
        if (data)
            data->toString(&text);
        pageEventData.push_back(text);
    }
    void RequestNativePermission(const char* name, int requestId) override {
        permissionAsks.push_back(std::string(name) + " " + std::to_string(requestId));
    }
    // A native screen's ask, refused as without the permission manager.
    void RequestPermission(const char* name, std::function<void(bool granted)> answer) override {
        screenPermissions.emplace_back(name);
        answer(false);
    }
    int StartLocalServer() override {
        ++localServerStarts;
        return localServerPort;
    }
    void StopLocalServer() override { ++localServerStops; }
    bool ServeLocalFolder(const std::string& prefix, const std::string& folder) override {
        servedFolders.emplace_back(prefix, folder);
        return localServerPort > 0;
    }
    std::string GetLocalServerTokenParam() override { return "_vqtoken=test-token"; }
    std::vector<std::pair<std::string, std::string>> servedFolders;
    void CheckLocalServer() override { ++localServerChecks; }
    void SetWebAppDomain(const char* host) override { webAppDomains.emplace_back(host ? host : ""); }
    void PauseAllAudio() override { audioPaused = true; }
    void ResumeAllAudio() override { audioPaused = false; }
    void SetPreloadedApps(const std::vector<int>& appIds) override { preloadedApps = appIds; }
    void ListenToPageEvent(const char* eventName, vqPageEventListener listener) override {
        listeners[eventName] = std::move(listener);
    }
    std::vector<int64_t> closed;
    std::vector<int> preloadedApps;
    std::vector<std::string> opened;
    std::vector<WaitResult> results;
    std::vector<std::string> pageEvents;
    // The data of each page event as JSON text ("" without data).
    std::vector<std::string> pageEventData;
    std::vector<std::string> permissionAsks;
    std::vector<std::string> screenPermissions;
    std::vector<std::string> webAppDomains;
    std::map<std::string, vqPageEventListener> listeners;  // the last one of each event
    bool audioPaused = false;
    int localServerPort = 0;
    int localServerStarts = 0;
    int localServerStops = 0;
    int localServerChecks = 0;
};

}  // namespace vqtest
