#pragma once

#include "engine/core/CCGeometry.h"
#include "runtime/vqLogoListeners.h"
#include "runtime/vqVideoDownload.h"
#include "runtime/vqReturnRecord.h"
#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCObject;
}
class CBSDSocket;
class CVQHttpClient;
class CEasyScene;
class vqJson;

// Where a resource reference is fetched from and where its copy is kept.
struct vqDownloadPlace {
    std::string url;         // the address to fetch; empty when the reference names no server
    std::string remotePath;  // the path on that server
    std::string type;        // the reference's type word ("userlogo", "image", ...)
    std::string localPath;   // the cached copy at the asked size level; empty when refused
};

// Where one size level of an upload's resource lies and is stored.
struct vqUploadPlace {
    std::string type;       // the reference's type word ("image", "video", "userlogo", ...)
    std::string bucket;
    std::string key;        // the object key; empty when the reference names none
    std::string localPath;  // the file the reference names
    std::string cachePath;  // the cached copy at the asked size level
};

// The object store's short-lived keys.
struct vqStorageKeys {
    std::string endpoint;  // a host, or a URL with its scheme
    std::string keyId;
    std::string keySecret;
    std::string securityToken;
};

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
    int type = 0;           // the entry's kind
    bool installed = false;
    int localVersion = 0;
    int webKind = 0;        // 2 a packaged web app this client opens, 1 a web address, 0 otherwise
};

// The window shape the application object found at start-up (at most one of them).
enum class vqScreenShape { Other, Ratio4X3, Ratio3X2, Ratio18X9 };

// What a screen publishes on entry for the layers, boxes and pop-ups to size themselves by.
struct vqPublishedScales {
    float layoutScaleX = 1, layoutScaleY = 1;
    float designScaleX = 1, designScaleY = 1;
    int fontSizes[6] = {45, 45, 40, 35, 30, 25};
};

// The application object's services: its "net" and log settings, its device identity, the window's shape
// and the scales of the current screen, the current-page record, pending requests, temporary names and the
// settings documents. The application object's provider is registered at start-up; the defaults keep every
// scale at 1 and record nothing. The settings readers and the log are called from HTTP worker threads, so
// a provider answers them under its own lock (or from atomic copies); the rest is called on the UI thread.
class vqAppServices {
public:
    static constexpr const char* kServiceName = "vqAppServices";
    virtual ~vqAppServices() = default;

    // Any thread.
    // "net" "timeout": each transfer's total time limit in seconds.
    virtual int GetNetTimeout(int defaultSeconds) { return defaultSeconds; }
    // "net" "maxconnectcount": open connections kept per worker.
    virtual int GetMaxConnectCount() { return 5; }
    // "enablelog".
    virtual bool IsLogEnabled() { return false; }
    // "enablenetlog": 0 traces headers and data, 2 headers only, anything else nothing.
    virtual int GetNetLogMode() { return 0; }
    // Appends trace text to the raw network log.
    virtual void AppendNetLog(const char* /*text*/, int /*length*/) {}
    // Counts a worker thread in (+1) or out (-1) of the application's live worker total.
    virtual void CountLiveWorker(int /*delta*/) {}
    virtual bool IsExiting() { return false; }
    // Appends text to the application's raw log.
    virtual void WriteRawLog(const char* /*text*/, int /*length*/) {}
    // "enabledownloadlog": the download cache traces its connections into the network log.
    virtual bool IsDownloadLogEnabled() { return false; }
    // The per-login temporary folder (ends with '/'); empty before a login.
    virtual std::string GetUserTmpDir() { return std::string(); }
    // The per-login data and download folders (each ends with '/'); empty before a login.
    virtual std::string GetUserDataDir() { return std::string(); }
    virtual std::string GetDownloadDir() { return std::string(); }
    // A reference from outside (a local path in it is never taken), its cache folder (may be empty) and
    // size level (0 the full size). False when the reference is refused.
    virtual bool LocateDownload(const std::string& /*reference*/, const std::string& /*folder*/,
                                int /*sizeLevel*/, vqDownloadPlace* /*place*/) {
        return false;
    }
    // The built-in picture that stands in for a missing "userlogo" or "grouplogo"; empty for other types.
    virtual std::string GetDefaultLogo(const std::string& /*type*/) { return std::string(); }
    // Whether a VIP of kind 11 wears the animated frame around the logo.
    virtual bool IsVipFrameOn() { return false; }
    // Asks the API server to bring an archived object back; file is its path without the leading '/'.
    virtual void RequestArchiveRestore(const std::string& /*file*/) {}
    // Whether the object-storage credentials are still good; asking lets the application renew them in time.
    virtual bool HasValidSts() { return true; }
    // A copy of the object-storage credentials; false when there are none.
    virtual bool CopyStorageKeys(vqStorageKeys* /*out*/) { return false; }
    // An object was stored: the application tells the server on its next tick.
    virtual void QueueUploadNotify(const std::string& /*bucket*/, const std::string& /*key*/) {}
    // Appends the credentials' status report (the secret and the token masked).
    virtual void DumpOssKeyStatus(std::string* /*out*/) {}
    // A program reference (a local path is taken) with its type replaced when typeOverride is given.
    virtual bool LocateUpload(const std::string& /*reference*/, const std::string& /*typeOverride*/,
                              int /*sizeLevel*/, vqUploadPlace* /*place*/) {
        return false;
    }
    // The login setting "var.video.transcode.rate": videos are compressed before upload while it is above 0.
    static constexpr int kDefaultVideoTranscodeRate = 4;
    virtual int GetVideoTranscodeRate() { return kDefaultVideoTranscodeRate; }
    // Compresses a video into target at the given size; events(code, value) come on the UI thread: 1 with
    // the percent while running, 0 when done, anything else on failure. False when it cannot start.
    virtual bool TranscodeVideo(const std::string& /*source*/, const std::string& /*target*/, int /*width*/,
                                int /*height*/, std::function<void(int code, int value)> /*events*/) {
        return false;
    }
    // A socket's worker lists its socket while it runs, so that a logout or a pause can end its traffic.
    virtual void RegisterSocket(CBSDSocket* /*socket*/) {}
    virtual void UnregisterSocket(CBSDSocket* /*socket*/) {}

    // UI thread: identity and the login server.
    virtual std::string GetDeviceName() { return std::string(); }
    virtual int GetDeviceKind() { return 0; }
    virtual std::string GetDeviceToken() { return std::string(); }
    virtual int GetClientType() { return 0; }
    // The external-account login server: host (or DNS-cache address), port and the Host header to send
    // with an address (empty for none). False when there is none.
    virtual bool GetExternalLoginServer(std::string* /*host*/, int* /*port*/, std::string* /*hostHeader*/) {
        return false;
    }
    // Base64 of the small client description sent with a login.
    virtual std::string BuildClientInfo() { return std::string(); }
    // The running application's own URI scheme (the name of its lobby app) and the package id recorded for
    // an app's scheme ("" when none is).
    virtual std::string GetOwnAppScheme() { return "vqshell"; }
    virtual std::string GetPackageIdOfApp(const std::string& /*appName*/) { return std::string(); }
    // Asks the API server for the user's position; the answer comes back as a return buffer of kind 32
    // with the request id, and nothing comes back on failure. False when there is nobody to ask.
    virtual bool RequestMyGps(int /*requestId*/) { return false; }
    // The launch text the program was started with (a start URI or launch options); "" once cleared.
    virtual std::string GetLaunchText() { return std::string(); }
    virtual void ClearLaunchText() {}
    // Any thread: hands a result to the UI thread as a return buffer (the data is copied).
    virtual void PostReturnBuf(int /*type*/, int /*id*/, int /*code*/, int /*value*/, int /*length*/,
                               const void* /*data*/) {}

    // UI thread: the window and the scales of the current screen.
    virtual float GetDpi() { return 96.0f; }
    // The screen's diagonal in inches; 0 when unknown.
    virtual float GetScreenInches() { return 0.0f; }
    // Design units to screen pixels.
    virtual float GetScreenScaleX() { return 1.0f; }
    virtual float GetScreenScaleY() { return 1.0f; }
    virtual bool IsLayoutVariantsOff() { return false; }
    virtual void SetLayoutVariantsOff(bool /*off*/) {}
    virtual vqScreenShape GetScreenShape() { return vqScreenShape::Other; }
    // Computes the layout and design scales for a layout of that design size in the current window.
    virtual void ComputeDesignScales(const cocos2d::CCSize& /*designSize*/) {}
    virtual cocos2d::CCPoint GetLayoutScales() { return cocos2d::CCPoint(1, 1); }
    virtual cocos2d::CCPoint GetDesignScales() { return cocos2d::CCPoint(1, 1); }
    // What a screen publishes on every entry.
    virtual void PublishScales(const vqPublishedScales& /*scales*/) {}
    // The published vertical design scale: sizes, margins, gaps and line widths in design units times this.
    virtual float GetDesignScale() { return 1.0f; }
    // The published horizontal design scale, by which the standard font sizes grow.
    virtual float GetFontScale() { return 1.0f; }
    // The window is turned by 90 or 270 degrees: badges and bars are drawn smaller.
    virtual bool IsRotatedLayout() { return false; }
    // The window mode (screen type); setting it also switches the resource folders.
    virtual int GetScreenType() { return 0; }
    virtual void SetScreenType(int /*mode*/) {}

    // UI thread: pages, requests and documents.
    // The current page: app id, time (seconds) and screen; id 0 and no screen when left.
    virtual void SetCurrentPage(int /*pageAppId*/, int64_t /*time*/, CEasyScene* /*screen*/) {}
    virtual void RecordPageStayTime(int /*pageAppId*/, int /*pageSubId*/, const char* /*pageDesc*/, int /*seconds*/) {}
    // Calls done(code) on the UI thread once the platform delivers the return buffer of this type and id;
    // false when nobody can wait for it.
    virtual bool WaitForReturn(int /*type*/, int /*id*/, std::function<void(int code)> /*done*/) { return false; }
    // Drops the pending server requests whose callbacks target the object.
    virtual void CancelRequestsOf(cocos2d::CCObject* /*target*/) {}
    virtual void ReturnTempName(const std::string& /*name*/) {}
    // A new temporary file name with the extension (".jpg") in the user's temporary folder; "" when unknown.
    virtual std::string MakeTempName(const char* /*extension*/) { return std::string(); }
    // Copies a file into the user's download folder as a resource of the kind ("imfile" for uploads) and
    // writes the copy's resource name; false when it cannot.
    virtual bool DupFileToDownloadDir(const std::string& /*srcPath*/, std::string* /*outName*/, int* /*ioSize*/,
                                      const char* /*kind*/, bool /*useGivenName*/) {
        return false;
    }
    // Muxes the video's picture with the audio (mixed with the background audio when one is given) into an
    // MP4 at the output path; done hears 0 (made) or 2 (failed) on the UI thread, later or at once.
    virtual void CombineAudioVideo(const std::string& /*video*/, const std::string& /*audio*/,
                                   const std::string& /*background*/, const std::string& /*output*/,
                                   std::function<void(int status)> done) {
        done(2);
    }
    // Stores bytes in the download folder under a name made from their content with the extension (".png");
    // outName gets the resource name. False when they cannot be stored.
    virtual bool DupDataToDownloadDir(const std::string& /*bytes*/, const std::string& /*extension*/,
                                      const char* /*kind*/, std::string* /*outName*/) {
        return false;
    }
    // A downloader of a server video into one MP4 file; null where there is none.
    virtual std::unique_ptr<vqVideoDownload> CreateVideoDownload(vqVideoDownload::Events /*events*/) {
        return nullptr;
    }
    // The picture-size settings: whether a picture of this size is to be reduced, and by which factor.
    virtual bool NeedsImageShrink(int /*width*/, int /*height*/) { return false; }
    virtual float GetImageShrinkScale(int /*width*/, int /*height*/) { return 1.0f; }
    // Their maximum picture side.
    virtual int GetImageLimit() { return 1920; }
    // The folder shared by every user of the program; empty when unknown.
    virtual std::string GetShareDir() { return std::string(); }
    // The signed-in user's own folder in it; empty before a login.
    virtual std::string GetUserShareDir() { return std::string(); }
    // The shared settings document (null until it is loaded) and its saving; the logged-in user's own.
    virtual vqJson* GetSettingsDocument() { return nullptr; }
    virtual bool SaveSettingsDocument() { return false; }
    virtual vqJson* GetUserSettingsDocument() { return nullptr; }
    virtual bool SaveUserSettingsDocument() { return false; }
    // A new screen takes touches through the engine's own dispatcher again, whatever document view had
    // swapped in its private one.
    virtual void DropPrivateTouchDispatcher() {}
    // A picture control showing the signed-in user's own picture is told again whenever that changed.
    virtual void AddLogoListener(cocos2d::CCObject* /*image*/, SEL_vqUserLogo /*showLogo*/) {}
    virtual void RemoveLogoListener(cocos2d::CCObject* /*image*/) {}
    // Reads a value of the platform's key-value store for this client; the target is held until the
    // answer (result 0 or -1, userData, text) and hears nothing when only the request still holds it.
    // False when the store cannot be asked.
    typedef void (cocos2d::CCObject::*SEL_ServerValue)(int result, void* userData, const char* text);
    virtual bool GetServerValue(const char* /*key*/, cocos2d::CCObject* /*target*/, SEL_ServerValue /*answer*/,
                                void* /*userData*/) {
        return false;
    }

    // Takes the first result with the request id that nobody took (any kind); false when none came yet.
    virtual bool TakeReturnRecord(int /*id*/, vqReturnRecord* /*out*/) { return false; }
    // Hands every return buffer of the type (id 0: of any id) to take, on the UI thread, until the owner
    // stops watching; the owner is held meanwhile. False when nobody can watch for them.
    virtual bool WatchReturnRecords(int /*type*/, int /*id*/, cocos2d::CCObject* /*owner*/,
                                    std::function<void(const vqReturnRecord&)> /*take*/) {
        return false;
    }
    // False when the owner did not watch for them.
    virtual bool StopWatchingReturnRecords(int /*type*/, int /*id*/, cocos2d::CCObject* /*owner*/) { return false; }
    // A scanned text the application object acts on itself (a login code, one of its own links); false
    // when it leaves the text to the screen.
    virtual bool HandleScanText(const char* /*text*/, int /*length*/) { return false; }
    // Opens a scanned text as a link, under the rules for what a scanner brings in.
    virtual bool OpenScannedText(const char* /*text*/) { return false; }
    // The public site of the platform, "https://host[:port]" without a path; "" when there is none.
    virtual std::string GetPublicSiteAddress() { return std::string(); }
    // Runs a URI and waits for the result of what it started: the id the result comes back with, 0 while
    // another wait is pending, -1 when it did not run.
    virtual int RunURIAndWait(const char* /*uri*/) { return -1; }

    // Writes a value of the platform's key-value store for this client; the answer as for GetServerValue
    // (result 0 when stored). False when the store cannot be asked.
    virtual bool PutServerValue(const char* /*key*/, const char* /*value*/, cocos2d::CCObject* /*target*/,
                                SEL_ServerValue /*answer*/, void* /*userData*/) {
        return false;
    }
    // The HTTP client for pages and pictures outside the platform: it carries no login cookie, no sign
    // and no server-table routing. Null when there is none.
    virtual CVQHttpClient* GetOutsidePageClient() { return nullptr; }
    // Queues a report of the parts of a video the signed-in user watched (progress: the watched blocks in
    // upper-case hex; lastSeconds: the position); a final report goes out at once. False when nothing was
    // queued.
    virtual bool QueueVideoWatchLog(const std::string& /*videoId*/, const std::string& /*progress*/, bool /*first*/,
                                    bool /*final*/, int /*lastSeconds*/) {
        return false;
    }
    // The signed-in session's client for the platform's API server; null without one.
    virtual CVQHttpClient* GetApiClient() { return nullptr; }

    // The school's subjects and school system.
    // The name of a subject of the school's subject table; false when the table has none.
    virtual bool FindSubjectName(int /*subjectId*/, std::string* /*name*/) { return false; }
    // Ones digit: the years of primary school (5 or 6), tens digit: those of junior school; 0 when not set.
    virtual int GetSchoolSystemCode() { return 0; }

    // What web pages ask of the application object (UI thread).
    // Whether the text is one of this program's own app URIs.
    virtual bool IsOwnAppUri(const std::string& /*uri*/) { return false; }
    // Runs a URI that a web page opens; a page is never taken for the program that launched the client.
    virtual bool RunPageUri(const std::string& /*uri*/) { return false; }
    // Runs a link of received content (a message, a post): the rules for text from other users apply.
    virtual bool RunMessageUri(const std::string& /*uri*/) { return false; }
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
    // Reports a client action with its data (JSON text); false when nothing goes out.
    virtual bool ReportClientAction(const std::string& /*action*/, const std::string& /*json*/) { return false; }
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
    // Ends the client as its own quit does.
    virtual void QuitApp() {}
    // Hands {code, text} to the program that launched the client and waits for its result over the
    // single-instance channel (a text of 1,024 bytes or more goes as empty); false when none waits.
    virtual bool ReplyToLaunchingProgram(int /*code*/, const std::string& /*text*/) { return false; }
    // A command of the main window's frame (title-bar buttons, the tray icon, the frame's own messages).
    virtual void OnWindowCommand(int /*message*/, intptr_t /*parameter*/) {}
};

inline vqAppServices& GetAppServices() {
    return vqServiceSlot<vqAppServices>::get();
}
