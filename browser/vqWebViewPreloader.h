#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class vqJson;
class vqWebViewContext;
class vqWebViewManager;

// The window options an app web view is opened with.
struct vqAppWebViewOptions {
    bool h5 = true;
    bool header = true;
    int32_t layoutFlags = 0;
    bool openAlways = false;
    uint32_t position = 0;
    uint32_t size = 0;
};

// Web apps the server lists for caching, opened in advance in hidden web views one pass at a time while a
// user is signed in, so that opening one later only brings its loaded page to the front. UI thread only.
class vqWebViewPreloader {
public:
    // Seconds between passes unless a page announced it has launched.
    static constexpr int64_t kPassSeconds = 10;
    // Starts of one app that may fail before it is passed over for the rest of the login.
    static constexpr int kMaxFailedStarts = 3;

    explicit vqWebViewPreloader(vqWebViewManager& manager);
    ~vqWebViewPreloader();
    vqWebViewPreloader(const vqWebViewPreloader&) = delete;
    vqWebViewPreloader& operator=(const vqWebViewPreloader&) = delete;

    // The server's list replaces the old one; the next pass may start at once.
    void SetAppIds(const std::vector<int32_t>& appIds);
    void AddAppId(int32_t appId);
    // Opens the app hidden at the bottom of the registry; false when no web view opened.
    bool Preload(int32_t appId, const std::string& url, const vqAppWebViewOptions& options);
    // Hands over the app's hidden web view (told the new address's query), or opens one.
    vqWebViewContext* TakeOrOpen(int32_t appId, const std::string& url, const vqAppWebViewOptions& options);
    void OnLaunchEvent(int64_t browserId, vqJson* params, const char* callback);
    // The registry closed the web view: its entry goes, the web view is not closed again.
    void ForgetContext(vqWebViewContext* context);
    void RemoveApp(int32_t appId);
    bool HasApp(int32_t appId) const;
    // Every entry goes, closing its web view; the app list and the failed starts are forgotten.
    void Clear();
    // One pass at most; once per frame.
    void Update();

private:
    struct Entry {
        int32_t appId = 0;
        vqWebViewContext* context = nullptr;  // null: only marks a start that is on its way
        std::string url;
        vqAppWebViewOptions options;
        std::string launchCallback;
        std::string launchParams;
    };
    using Entries = std::vector<std::unique_ptr<Entry>>;

    Entries::iterator Find(int32_t appId);
    int32_t PickNext() const;
    int FailedStarts(int32_t appId) const;

    vqWebViewManager& m_manager;
    Entries m_entries;
    std::vector<int32_t> m_appIds;
    int64_t m_nLastPreloadTime = 0;
    std::vector<std::pair<int32_t, int>> m_failedStarts;  // app id, failed starts in this login
};
