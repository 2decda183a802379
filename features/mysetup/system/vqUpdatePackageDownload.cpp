#include "features/mysetup/system/vqUpdatePackageDownload.h"

#include "app/public/vqShellApp.h"
#include "app/public/vqShellServices.h"
#include "base/vqFileSystem.h"
#include "features/mysetup/system/vqPackageDownloadView.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"

vqUpdatePackageDownload* vqUpdatePackageDownload::create(vqPackageDownloadView* view) {
    auto* download = new vqUpdatePackageDownload(view);
    download->autorelease();
    return download;
}

void vqUpdatePackageDownload::Attach(vqPackageDownloadView* view) {
    m_pView = view;
    if (!m_pView || !m_bRunning)
        return;
    m_pView->ShowDownloading(GetRscString("@mysetup_downloading", ""));
    m_pView->SetDownloadPercent(m_nPercent);
}

// The address is the server's word: anything but the platform's https (a store's address, plain http, an
// empty one) is not downloaded, and the user is told so rather than left with a button that does nothing.
void vqUpdatePackageDownload::DownloadUpdatePackage() {
    vqShellApp* app = vqApp::GetShellApp();
    if (!app || m_bRunning)
        return;
    // Started from another screen: this page has no progress to show for it.
    if (app->IsAppDownloading(kOwnAppId)) {
        GetDialogServices().ShowMsgBox("@msg_update_downloading", nullptr, kMsgBoxOk, nullptr, nullptr);
        return;
    }
    m_strAddress = GetShellServices().GetInstallUrl();
    if (!app->IsUpdatePackageAddress(m_strAddress)) {
        GetDialogServices().ShowMsgBox("@msg_update_not_available", nullptr, kMsgBoxOk, nullptr, nullptr);
        return;
    }
    if (vq_file_exists(vqApp::GetAppDownloadPath(m_strAddress).c_str())) {
        OfferInstall();
        return;
    }
    if (m_pView)
        m_pView->ShowDownloading(GetRscString("@mysetup_downloading", ""));
    m_bRunning = true;
    m_nPercent = 0;
    if (!app->DownloadApp(kOwnAppId, m_strAddress, this,
                          appdownload_selector(vqUpdatePackageDownload::OnDownloadEvent)))
        OnDownloadEvent(kOwnAppId, vqShellApp::kDownloadFailed, -1);
}

void vqUpdatePackageDownload::Resume() {
    vqShellApp* app = vqApp::GetShellApp();
    if (!m_bInterrupted || m_bRunning || !app || app->IsAppDownloading(kOwnAppId))
        return;
    m_bInterrupted = false;
    DownloadUpdatePackage();
}

void vqUpdatePackageDownload::OfferInstall() {
    GetDialogServices().ShowMessageBoxFor(
        "@msg_mysetup_download_package_success",
        {{"@mysetup_setup_package", kInstallButton}, {"@mysetup_setup_later", kLaterButton}}, this,
        msgbox_selector(vqUpdatePackageDownload::OnInstallBoxButton));
}

void vqUpdatePackageDownload::OnDownloadEvent(int, int state, int percent) {
    if (state == vqShellApp::kDownloadProgress) {
        m_nPercent = percent;
        if (m_pView)
            m_pView->SetDownloadPercent(percent);
        return;
    }
    m_bRunning = false;
    m_bInterrupted = state != vqShellApp::kDownloadDone;
    if (!m_pView)
        return;
    m_pView->HideDownloading();
    if (state == vqShellApp::kDownloadDone)
        OfferInstall();
    else
        GetDialogServices().ShowMsgBox("@msg_mysetup_download_package_failed", nullptr, kMsgBoxOk, nullptr,
                                       nullptr);
}

// Installers are not started from the client on this computer: the user is told the package was kept.
void vqUpdatePackageDownload::OnInstallBoxButton(int, int buttonId, void*, void*) {
    if (buttonId != kInstallButton)
        return;
    GetDialogServices().ShowMsgBox(vqApp::DownloadSavedText(m_strAddress).c_str(), nullptr, kMsgBoxOk,
                                   nullptr, nullptr);
}
