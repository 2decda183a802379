#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqPackageDownloadView;

// The system settings page's download of the new version's package, from the address of the application's
// update information. A package is taken only from the platform's https hosts and is kept in the download
// folder, never run: the install answer says where it is. One download of the program's own app runs at a
// time, whichever screen started it.
class vqUpdatePackageDownload : public cocos2d::CCObject {
public:
    static constexpr int kOwnAppId = 11;
    static constexpr int kInstallButton = 1000;
    static constexpr int kLaterButton = 1001;

    // view: the page's, kept until Detach.
    static vqUpdatePackageDownload* create(vqPackageDownloadView* view);
    // A page that opens while this download runs shows it at once, at the percent reached.
    void Attach(vqPackageDownloadView* view);
    // The page goes; a running download goes on and its reports are dropped.
    void Detach() { m_pView = nullptr; }
    bool IsRunning() const { return m_bRunning; }

    void DownloadUpdatePackage();
    // Back in the foreground: a download that ended without its package starts again; nothing starts while
    // one of the program's own app runs, here or elsewhere, so that one cache file never has two writers.
    void Resume();

private:
    explicit vqUpdatePackageDownload(vqPackageDownloadView* view) : m_pView(view) {}
    void OfferInstall();
    void OnDownloadEvent(int appId, int state, int percent);
    void OnInstallBoxButton(int eventId, int buttonId, void* box, void* sender);

    vqPackageDownloadView* m_pView;
    std::string m_strAddress;
    bool m_bRunning = false;  // this object's download, whose progress its page shows
    bool m_bInterrupted = false;  // the last download ended without its package
    int m_nPercent = 0;
};
