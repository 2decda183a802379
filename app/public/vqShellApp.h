#pragma once

#include "app/public/vqUriOrigin.h"

#include <string>

namespace cocos2d {
class CCNode;
class CCObject;
class CCScene;
}  // namespace cocos2d
class CAppInfo;
class CURI;

// A download's reports to whoever started it: (app id, 1 progress / 2 done / 3 failed, percent; -1 on
// failure).
typedef void (cocos2d::CCObject::*SEL_AppDownloadEvent)(int appId, int state, int percent);
#define appdownload_selector(_SELECTOR) (SEL_AppDownloadEvent)(&_SELECTOR)

// What the home tabs ask of the shell's application object, the student client's: the tabs, the usage
// reports of the home page, the app list's records and the starts and downloads of its apps. The shell's
// application object implements it; another program's has none.
class vqShellApp {
public:
    enum AppDownloadState { kDownloadProgress = 1, kDownloadDone = 2, kDownloadFailed = 3 };

    virtual ~vqShellApp() = default;

    // What OpenApp answers for an app that needed no scene.
    static cocos2d::CCScene* HandledWithoutScene() { return reinterpret_cast<cocos2d::CCScene*>(1); }

    // Home tabs: 0 home page, 1 chat, 2 contacts, 3 "me".
    virtual bool SwitchHomeTab(int tab) = 0;
    // Gives the node a badge that follows a home counter: 1 chat, 2 contacts, 3 moment feed.
    virtual bool AttachReminderNode(cocos2d::CCNode* node, int kind) = 0;
    // Usage events for the platform's statistics: an app named by the text, its record's name or its id;
    // a button by the page's id and its name.
    virtual void ReportAppClick(const char* eventName, int appId, const char* text) = 0;
    virtual void ReportButtonClick(int pageId, const char* buttonName) = 0;

    // The record of the user's app with that id; null when the list has none.
    virtual CAppInfo* FindAppInfo(int appId) = 0;
    virtual const char* GetAppNameById(int appId) = 0;
    virtual bool IsOwnAppURI(const char* text) = 0;
    virtual bool RunURIFrom(const char* uri, vqUriOrigin origin) = 0;
    // The entry scene of an app (not pushed), null when nothing is to be pushed, or HandledWithoutScene();
    // outHandled is 1 when the user was told why nothing opens or the id needed no scene.
    virtual cocos2d::CCScene* OpenApp(int appId, bool noParams, CURI* params, int* outHandled) = 0;
    // A partner app started from the home page, with the platform's code for the user.
    virtual bool OpenThirdPartyAppFromHome(int appId) = 0;
    virtual bool CopyUriToClipboard(const char* uri) = 0;
    // Downloads the app's package or installer, reporting to the caller, which is held until the download
    // ends and told only while someone else holds it too.
    virtual bool DownloadApp(int appId, const std::string& address, cocos2d::CCObject* caller,
                             SEL_AppDownloadEvent callback) = 0;
    // Drops the app's first download; answers how many remain.
    virtual int RemoveAppDownload(int appId) = 0;
    virtual bool IsAppDownloading(int appId) = 0;
    // An update package may come only from this address: https, from a host of the server table.
    virtual bool IsUpdatePackageAddress(const std::string& address) = 0;
};

namespace vqApp {

// The shell's application object; null without one or for another program's.
vqShellApp* GetShellApp();
// Where a download of that target (a resource reference or an address) lands.
std::string GetAppDownloadPath(const std::string& target);
// The downloaded file's own name: the last part of the target's path, without query; empty without one.
std::string GetAppDownloadName(const std::string& target);
// The message that a program's download of that target was kept and not run. It names the file as the
// target does, never the cache file it lands in.
std::string DownloadSavedText(const std::string& target);

}  // namespace vqApp
