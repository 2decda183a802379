#pragma once

#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCObject;
}

// The places whose pages may call the client's modules: web origins ("https://host[:port]") and folders
// of local web-app packages.
struct vqTrustedWebPlaces {
    std::vector<std::string> origins;
    std::vector<std::string> folders;
};

// What the local web-app server serves from. Folders are absolute and may end with '/'.
struct vqLocalServerPlaces {
    std::string rootDir;  // the canned replies' folder and the base of relative local-file folders
    std::string appInfo;  // the application information object, as JSON text
    // Local files are served only from inside these folders (and the mapped web-app folders).
    std::vector<std::string> localRoots;
    // Never served, whatever the roots say: folders and files (the browser profile, the saved accounts,
    // the log folder, ...).
    std::vector<std::string> deniedPaths;
    // Origins whose pages may read the server's answers across origins.
    std::vector<std::string> allowedOrigins;
};

// What the app list tells a page of one of the user's apps.
struct vqPageAppStatus {
    std::string name;
    int type = 0;  // the entry's kind
    bool installed = false;
    int localVersion = 0;
    int webKind = 0;  // 2 a packaged web app this client opens, 1 a web address, 0 otherwise
};

// What web pages ask of the application object (UI thread): the program's own URIs, the apps a page may
// start, the web view state and the places the local web-app server serves from.
class vqWebPageAppServices {
public:
    static constexpr const char* kServiceName = "vqWebPageAppServices";
    virtual ~vqWebPageAppServices() = default;

    // Whether the text is one of this program's own app URIs.
    virtual bool IsOwnAppUri(const std::string& /*uri*/) { return false; }
    // Keeps an app switch of a page as the pending start URI, with the page's browser id and whether the
    // page waits for the started app's result.
    virtual void SetPendingRunUri(const std::string& /*uri*/, int64_t /*browserId*/, bool /*wait*/) {}
    // The result a closing web view hands to whoever waits for it.
    virtual void SetWaitResult(int /*code*/, const std::string& /*text*/) {}
    // Whether a user is signed in and the launch mode lets apps start (web apps are preloaded then).
    virtual bool IsUserLoggedIn() { return false; }
    virtual bool CanStartApps() { return false; }
    // Starts an app as its tile does; with preload its web page opens hidden for a later opening. False
    // when the app is not installed, may not start, or is no web app.
    virtual bool StartAppById(int /*appId*/, bool /*preload*/) { return false; }
    // Whether the launch mode lets a permission explanation offer the system's settings.
    virtual bool CanOpenSystemSettings() { return true; }
    // A web view's page covers the window: the engine stops drawing while it does.
    virtual void SetInWebView(bool /*inWebView*/) {}
    // Told when a web view's window is gone.
    virtual void OnWebViewClosed(int64_t /*browserId*/, int /*appId*/) {}
    virtual vqTrustedWebPlaces GetTrustedWebPlaces() { return {}; }
    // Whether the host and port name a server of the platform's server table (the login cookie may go
    // there).
    virtual bool IsServerTableHost(const std::string& /*host*/, int /*port*/) { return false; }
    // The folders, denials and application information of the local web-app server.
    virtual vqLocalServerPlaces GetLocalServerPlaces() { return {}; }
    // Uploads a picture as the user's own logo for a page: answer(flag, userData, {"result","msg"}) comes
    // once on the target, which is held until then. False, and no answer, when the file is no picture.
    typedef void (cocos2d::CCObject::*SEL_PageAnswer)(int flag, void* userData, const char* json);
    virtual bool UploadPageLogo(int /*userId*/, const std::string& /*picture*/, cocos2d::CCObject* /*target*/,
                                SEL_PageAnswer /*answer*/, void* /*userData*/) {
        return false;
    }
    // What the app list knows of the user's app; false when the list has no such app.
    virtual bool GetPageAppStatus(int /*appId*/, vqPageAppStatus* /*out*/) { return false; }
    // The app's comment configuration as JSON text; "" when it has none.
    virtual std::string GetAppCommentConfig(int /*appId*/) { return std::string(); }
};

inline vqWebPageAppServices& GetWebPageAppServices() {
    return vqServiceSlot<vqWebPageAppServices>::get();
}
