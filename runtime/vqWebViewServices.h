#pragma once

#include "runtime/CVQHttpClient.h"
#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class vqJson;

// A native listener of an event that web pages raise: gets the page's browser id and the event's data (may
// be null) and gives the answer (JSON text) that the page's callback receives.
using vqPageEventListener = std::function<std::string(int64_t browserId, vqJson* data)>;

// A page to show in an in-app web window, with the window's options.
struct vqWebPageRequest {
    std::string url;
    // The window's title; empty for the page's own.
    std::string title;
    bool h5Mode = false;
    bool header = true;
    int embedType = 0;
    bool openAlways = true;
    int popPosition = 0;
    int popSize = 0;
    // The web app the page belongs to (0: a plain web window); its open window is reused unless
    // newWindow asks for one that replaces it.
    int appId = 0;
    bool newWindow = false;
    // The app is started to be preloaded: its page opens hidden for a later opening.
    bool preload = false;
};

// The embedded browser's services: its web views and the bridge's fixed reply handler. The browser
// registers them at start-up; until then there are no web views.
class vqWebViewServices {
public:
    static constexpr const char* kServiceName = "vqWebViewServices";
    virtual ~vqWebViewServices() = default;

    // Closes the web view with that id; 0 closes every open one and empties the registry.
    virtual void CloseWebView(int64_t /*id*/) {}
    // True when the topmost web view is shown over the client window.
    virtual bool WebViewCoversWindow() { return false; }
    // True when the top web view takes the back key itself.
    virtual bool WebViewTakesBackKey() { return false; }
    // Opens a web view, active and shown, with a launch command (no app id, no title); false when none
    // opened.
    virtual bool OpenWebView(const char* /*launchCommand*/) { return false; }
    // Opens the page in an in-app web window; false when none opened.
    virtual bool OpenWebPage(const vqWebPageRequest& /*request*/) { return false; }
    // Hands a waited run's result to the page that waits for it, when that page is still open.
    virtual void SendWaitResult(int64_t /*pageId*/, int /*code*/, const char* /*text*/) {}
    // Sends a page event with its data (may be null) to the topmost web page.
    virtual void SendEventToTopPage(const char* /*eventName*/, vqJson* /*data*/) {}
    // The topmost web page may take a result handed back to the UI thread; true when it did.
    virtual bool OfferResultToTopPage(int /*type*/, int /*id*/, int /*code*/, int /*value*/, const char* /*data*/,
                                      int /*length*/) {
        return false;
    }
    // Every page's audio pauses while the window is in the background.
    virtual void PauseAllAudio() {}
    virtual void ResumeAllAudio() {}
    // The web views' periodic work, once a frame.
    virtual void Step() {}
    // The native permission manager asks the user for a permission ("camera", ...); the answer comes back
    // as a return buffer of type 8 with the request id.
    virtual void RequestNativePermission(const char* /*name*/, int /*requestId*/) {}
    // A native screen's ask for a device permission ("camera", "video", "record_audio",
    // "write_external_storage"): answer(granted) runs on the UI thread, at once or later, once. Without the
    // permission manager nothing is granted.
    virtual void RequestPermission(const char* /*name*/, std::function<void(bool granted)> answer) {
        answer(false);
    }
    // A result for the permission manager itself (return buffer of type 4000).
    virtual void OnNativePermissionResult(int /*id*/, const char* /*data*/) {}
    // The web apps the server lists for caching: preloaded in hidden web views while a user is signed in.
    virtual void SetPreloadedApps(const std::vector<int>& /*appIds*/) {}
    // Listens for an event that web pages raise.
    virtual void AddPageEventListener(const char* /*eventName*/) {}
    // Listens for an event that web pages raise with a native listener; listeners are held per event name.
    virtual void ListenToPageEvent(const char* /*eventName*/, vqPageEventListener /*listener*/) {}
    // The local web server that web apps are served from: started once, its port (0 when it could not
    // start); stopped at the end of a session.
    virtual int StartLocalServer() { return 0; }
    virtual void StopLocalServer() {}
    // The local server serves the folder's files under the URL path prefix ("/reactapp/<id>/"), starting
    // first when needed; false when it cannot.
    virtual bool ServeLocalFolder(const std::string& /*prefix*/, const std::string& /*folder*/) { return false; }
    // The query pair ("name=value") that lets a page of this client into the local server; "" while the
    // server has none.
    virtual std::string GetLocalServerTokenParam() { return std::string(); }
    // The local server asks itself whether it still answers (after the window was in the background).
    virtual void CheckLocalServer() {}
    // Opens every web app at "http://" and that host (a diagnostic override) instead of its own address;
    // an empty text gives the apps their own addresses again. Closing every web view clears it too.
    virtual void SetWebAppDomain(const char* /*host*/) {}
    // The speech-recognition bridge's reply handler; without one the request still runs and nobody is
    // answered.
    virtual SEL_HttpResponse GetSpeechRecognitionHandler() { return nullptr; }
};

inline vqWebViewServices& GetWebViewServices() {
    return vqServiceSlot<vqWebViewServices>::get();
}
