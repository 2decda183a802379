#pragma once

#include "platform/vqWebPageAppServices.h"
#include "runtime/vqAppLaunchServices.h"
#include "ui/common/vqAppDispatchServices.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vqtest {

// Stands in for the application object as web pages reach it: own app URIs start with "vqshell://", the
// URIs pages run, the pending switches and wait results are recorded, and the trusted places are the
// test's.
class RecordingWebPageApp : public vqWebPageAppServices,
                            public vqAppDispatchServices,
                            public vqAppLaunchServices {
public:
    struct Switch {
        std::string uri;
        int64_t browserId;
        bool wait;
    };
    bool IsOwnAppUri(const std::string& uri) override { return uri.rfind("vqshell://", 0) == 0; }
    bool RunPageUri(const std::string& uri) override {
        ran.push_back(uri);
        return true;
    }
    void SetPendingRunUri(const std::string& uri, int64_t browserId, bool wait) override {
        switches.push_back({uri, browserId, wait});
    }
    void SetWaitResult(int code, const std::string& text) override {
        waitResults.push_back(std::to_string(code) + " " + text);
    }
    void OnWebViewClosed(int64_t browserId, int) override { closedViews.push_back(browserId); }
    void SetInWebView(bool covered) override { inWebView = covered; }
    bool IsUserLoggedIn() override { return loggedIn; }
    bool CanStartApps() override { return true; }
    bool StartAppById(int appId, bool preload) override {
        started.push_back(appId);
        return startApp && startApp(appId, preload);
    }
    vqTrustedWebPlaces GetTrustedWebPlaces() override { return trusted; }
    void QuitApp() override { ++quits; }

    std::vector<std::string> ran;
    std::vector<Switch> switches;
    std::vector<std::string> waitResults;
    std::vector<int64_t> closedViews;
    int quits = 0;
    vqTrustedWebPlaces trusted;
    bool loggedIn = true;
    // What starting an app does; without it no app starts.
    std::function<bool(int appId, bool preload)> startApp;
    std::vector<int> started;
    // The engine stops drawing while a painted page covers the window.
    bool inWebView = false;
};

}  // namespace vqtest
