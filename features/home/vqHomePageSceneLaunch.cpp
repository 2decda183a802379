// Opening an app from the home page once the platform has answered: the launch decision, the downloads of
// packages and installers on their tiles, the install prompts and the client's own update.

#include "features/home/vqHomePageScene.h"

#include "features/home/vqAppListScene.h"
#include "features/home/vqNewAppCell.h"
#include "app/public/vqAppDispatch.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqMallServices.h"
#include "app/public/vqShellServices.h"
#include "app/public/vqShellApp.h"
#include "app/public/CAppInfo.h"
#include "base/vqEdition.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CURI.h"
#include "runtime/vqAppLaunchServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqUrlKinds.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kPartnerAppKind = 3;
constexpr int kButtonInstall = vqAnswers::kOk;
constexpr int kButtonManual = vqAnswers::kBack;
constexpr int kButtonNextTime = vqAnswers::kContinue;
constexpr int kButtonQuit = vqAnswers::kQuit;
constexpr const char* kOpenPrefix = "open://";
constexpr int kTagShownInMall = 0x40;

// The text of a block reason: a key of the client's own table with the app's name for its "%s", or the
// server's note as plain text with a literal "%s" standing for the name. Nothing is ever a printf format.
std::string BlockedText(const char* reason, const std::string& name) {
    std::string text = reason[0] == '@' ? GetMsgString(reason, "") : reason;
    if (size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

// A native app listed with its own tile address as launch URI: running that address would only come back
// to the tile, so its entry opens directly.
bool NamesItsOwnTile(CAppInfo& info) {
    CURI launch(info.GetRawLaunchURI().c_str());
    return info.m_bInShell && launch.GetScheme() == GetAppLaunchServices().GetOwnAppScheme() &&
           launch.GetAddress() == "vqapp" && launch.GetParamInt("appid", 0) == info.m_nAppId;
}

bool OpenEntry(vqShellApp& app, int appId) {
    int handled = 0;
    CCScene* scene = app.OpenApp(appId, true, nullptr, &handled);
    if (scene && scene != vqShellApp::HandledWithoutScene())
        CCDirector::sharedDirector()->pushScene(scene);
    return scene || handled == 1;
}

void ShowText(const std::string& text) {
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, 0x4001, nullptr, nullptr);
}

void ShowExclamation(const std::string& text) {
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

// The download page of the share server for an installer: https unless the setting names http.
std::string ManualDownloadUrl(const std::string& shareServer, const std::string& installUri) {
    const bool plain = shareServer.rfind("http://", 0) == 0;
    const size_t scheme = shareServer.find("://");
    std::string host = shareServer.substr(scheme == std::string::npos ? 0 : scheme + 3);
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return (plain ? "http://" : "https://") + host + "/enginedl/index.html?url=" +
           vq_url_encode_rfc3986(installUri);
}

// The installer of the client version the platform offers, else the client record's own.
std::string ClientInstaller(const CAppInfo* client) {
    // The parent program takes its own entry's address like any other app's.
    if (vqEdition::IsParent())
        return client ? client->m_strInstallURI : std::string();
    const std::string offered = GetShellServices().GetInstallUrl();
    return offered.empty() && client ? client->m_strInstallURI : offered;
}

}  // namespace

// The route's answer is in the record. Native apps and web packages open here; an app that is too new
// for the client, whose package is missing or whose program is missing or old is offered what it needs.
void vqHomePageScene::LaunchApp(CAppInfo* info) {
    vqShellApp* app = vqApp::GetShellApp();
    if (!app || !info)
        return;
    if (const char* reason = info->GetBlockedReason()) {
        GetDialogServices().ShowMsgBox(BlockedText(reason, info->m_strName).c_str(), nullptr, 0x4001, this,
                                       msgbox_selector(vqHomePageScene::OnBlockedMessageClosed));
        return;
    }
    if (vqApp::IsClassBoardMode() && info->m_nMode != 0 && (info->m_nMode & 1) == 0) {
        ShowExclamation(BlockedText("@msg_error_classshow_nosupport", info->m_strName));
        return;
    }
    if (info->m_bInShell) {
        LaunchShellApp(*info);
        return;
    }
    if (info->m_bDownloading) {
        ShowDownloadingPrompt();
        return;
    }
    if (!IsProgram(*info)) {
        if (info->m_nMinShellVersion > vqApp::GetClientVersion()) {
            PromptNewShell();
            return;
        }
        if (info->m_nAppType == kPartnerAppKind)
            app->OpenThirdPartyAppFromHome(info->m_nAppId);
        else
            app->RunURIFrom(info->GetRawLaunchURI().c_str(), vqUriOrigin::AppList);
        info->Reset();
        return;
    }
    LaunchProgram(*info);
}

bool vqHomePageScene::IsProgram(CAppInfo& info) {
    return !IsWebUrl(info.GetRawLaunchURI().c_str());
}

// A web app opens once its package is here; a missing one downloads on the tile first.
void vqHomePageScene::LaunchShellApp(CAppInfo& info) {
    // A start under way: its scene is about to come over the page. The all-apps screen has its own taps.
    if (launching && !vqAppListScene::Current())
        return;
    if (info.m_nMinShellVersion > vqApp::GetClientVersion()) {
        PromptNewShell();
        return;
    }
    if (info.m_nReactWeb) {
        if (info.m_bDownloading) {
            ShowDownloadingPrompt();
            return;
        }
        const int state = info.CheckPackage();
        if (state == CAppInfo::kPackageMissing) {
            StartAppDownload(info.m_nAppId);
            return;
        }
        if (state == CAppInfo::kPackageNotLocal)
            ShowExclamation("@msg_tips_reactappnolocal");
        if (state != CAppInfo::kPackageReady)
            return;
    }
    RunAndCount(info);
}

// A program older than the app's version is offered for download; the first open of a missing one
// downloads it without asking.
void vqHomePageScene::LaunchProgram(CAppInfo& info) {
    vqShellApp* app = vqApp::GetShellApp();
    const std::string uri = info.GetRawLaunchURI();
    const int installed = uri.rfind(kOpenPrefix, 0) == 0 ? 0 : vqApp::GetInstalledAppVersion(uri);
    if (installed >= info.m_nVersion) {
        if (info.m_nMinShellVersion > vqApp::GetClientVersion())
            PromptNewShell();
        else if (info.m_nAppType == kPartnerAppKind)
            app->OpenThirdPartyAppFromHome(info.m_nAppId);
        else
            RunAndCount(info);
        return;
    }
    forcedUpdate = false;
    if (installed < 1 && info.m_bAutoInstall) {
        info.m_bAutoInstall = false;
        StartAppDownload(info.m_nAppId);
        return;
    }
    std::vector<vqMsgBoxButton> buttons = {{"@btntxt_autoinstall", kButtonInstall}};
    if (!info.m_strInstallURI.empty() && vqApp::AllowsManualInstall())
        buttons.push_back({"@btntxt_manual", kButtonManual});
    const char* text = "@msg_apphasnewversion";
    if (installed < 1) {
        text = "@msg_appnotinstalled";
    } else if (installed < info.m_nMinVersion) {
        text = "@msg_appversiontoolower";
        forcedUpdate = true;
    }
    buttons.push_back(installed < 1 || forcedUpdate ? vqMsgBoxButton{"@btntxt_cancel", vqAnswers::kCancel}
                                                    : vqMsgBoxButton{"@btntxt_nextprompt", kButtonNextTime});
    GetDialogServices().ShowMessageBoxFor(BlockedText(text, info.m_strName).c_str(), buttons, this,
                                          msgbox_selector(vqHomePageScene::OnInstallPromptButton));
}

// The launching flag holds further starts back until the page is entered again. A start that brought no
// scene over the page (a box, a program, a page in the browser) never enters it again, so it clears the
// flag at once: otherwise every later tap would be lost. A started app is the app in front from then on.
void vqHomePageScene::RunAndCount(CAppInfo& info) {
    vqShellApp* app = vqApp::GetShellApp();
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* below = director->getSceneStackTopScene();
    launching = true;
    const int told = vqAppEntryFactories::ToldCount();
    const bool ran = NamesItsOwnTile(info)
                         ? OpenEntry(*app, info.m_nAppId)
                         : app->RunURIFrom(info.GetRawLaunchURI().c_str(), vqUriOrigin::AppList);
    if (!ran || director->getSceneStackTopScene() == below)
        launching = false;
    if (!ran) {
        // The app's entry may have told the user why already.
        if (vqAppEntryFactories::ToldCount() == told)
            ShowText(BlockedText("@app_no_launched", info.m_strName));
        return;
    }
    app->ReportAppClick("enterapp", info.m_nAppId, nullptr);
    vqApp::SetCurrentApp(info.m_nAppId);
    if (!GetGlobalParam("Manual_Reset_AppReminder"))
        info.Reset();
    RemoveGlobalParam("Manual_Reset_AppReminder");
}

// An app the mall shows may be looked at there once the user has read why it does not open.
void vqHomePageScene::OnBlockedMessageClosed(int, int, void*, void*) {
    vqShellApp* app = vqApp::GetShellApp();
    CAppInfo* info = app && pendingAppId != 0 ? app->FindAppInfo(pendingAppId) : nullptr;
    if (!info || (info->m_nTagOpen & kTagShownInMall) == 0)
        return;
    SetGlobalParam("appid", GlobalParamInt(info->m_nAppId));
    CCScene* detail = GetMallServices().CreateAppInfoScene();
    RemoveGlobalParam("appid");
    if (detail)
        CCDirector::sharedDirector()->pushScene(detail);
}

void vqHomePageScene::ShowDownloadingPrompt() {
    GetDialogServices().ShowMsgBox("@msg_downloading", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(vqHomePageScene::OnDownloadingPromptButton));
}

// OK stops the download of the app last tapped.
void vqHomePageScene::OnDownloadingPromptButton(int, int buttonId, void*, void*) {
    vqShellApp* app = vqApp::GetShellApp();
    if (buttonId != kButtonInstall || !app || pendingAppId == 0)
        return;
    app->RemoveAppDownload(pendingAppId);
    if (vqNewAppCell* cell = tilePending ? FindTileCell(pendingAppId) : nullptr)
        cell->OnDownloadEvent(vqShellApp::kDownloadFailed, -1, true);
    tilePending = false;
    if (CAppInfo* info = app->FindAppInfo(pendingAppId))
        info->m_bDownloading = false;
}

void vqHomePageScene::OnInstallPromptButton(int, int buttonId, void*, void*) {
    vqShellApp* app = vqApp::GetShellApp();
    CAppInfo* info = app && pendingAppId != 0 ? app->FindAppInfo(pendingAppId) : nullptr;
    if (!info || buttonId == vqAnswers::kCancel)
        return;
    switch (buttonId) {
    case kButtonQuit:
        if (forcedUpdate && !tilePending && vqApp::AllowsSelfQuit())
            vqApp::QuitApp();
        break;
    case kButtonManual:
        GetPlatformInterface().ShellOpen(ManualDownloadUrl(vqApp::GetShareServer(), info->m_strInstallURI));
        break;
    case kButtonNextTime:
        if (tilePending)
            RunAndCount(*info);
        break;
    default:
        StartAppDownload(pendingAppId);
        break;
    }
}

// The launch URI goes to the clipboard as the platform gave it, before its macros are filled: no token
// leaves the client that way.
void vqHomePageScene::StartAppDownload(int appId) {
    vqShellApp* app = vqApp::GetShellApp();
    CAppInfo* info = app ? app->FindAppInfo(appId) : nullptr;
    if (!info)
        return;
    app->CopyUriToClipboard(info->GetRawLaunchURI().c_str());
    if (info->m_bDownloading)
        return;
    // The settings may be downloading the program's own package already: one download per package.
    if (appId == kPageAppId && app->IsAppDownloading(appId)) {
        GetDialogServices().ShowMsgBox("@msg_update_downloading", nullptr, kMsgBoxOk, nullptr, nullptr);
        return;
    }
    // The parent program downloads every app, its own too, from the entry's address.
    const bool parent = vqEdition::IsParent();
    const std::string address = appId == kPageAppId ? ClientInstaller(info) : info->m_strInstallURI;
    if (appId == kPageAppId && parent && !app->IsUpdatePackageAddress(address)) {
        CCLog("client update from an address that is not the platform's https: not downloaded");
        GetDialogServices().ShowMsgBox("@msg_update_not_available", nullptr, kMsgBoxOk, nullptr, nullptr);
        return;
    }
    info->m_bDownloading = true;
    if (appId == kPageAppId && !parent) {
        // An app store's address: the platform's store would take it; there is none here.
        if (address.size() > 4 && address.rfind("http", 0) != 0) {
            CCLog("client update through a store address is not available: %s", address.c_str());
            info->m_bDownloading = false;
            return;
        }
    }
    if (!app->DownloadApp(appId, address, this, appdownload_selector(vqHomePageScene::OnAppDownloadEvent)))
        info->m_bDownloading = false;
}

// The tile of the app shows the download here and on the all-apps screen; a web app opens once its package
// has arrived. Whatever the tiles are now, the app is no longer downloading once it ended.
void vqHomePageScene::OnAppDownloadEvent(int appId, int state, int percent) {
    if (pendingAppId == 0)
        return;
    if (appId == kPageAppId) {
        OnSelfUpdateEvent(state, percent);
        return;
    }
    vqShellApp* app = vqApp::GetShellApp();
    CAppInfo* info = app ? app->FindAppInfo(appId) : nullptr;
    const bool packageArrived = state == vqShellApp::kDownloadDone && info && info->m_nReactWeb;
    // Both tiles show the download; only the first says that it failed.
    bool told = false;
    if (vqNewAppCell* cell = FindTileCell(appId)) {
        cell->OnDownloadEvent(state, percent, false);
        told = true;
        if (packageArrived && isRunning())
            LaunchWhenInstalled(appId);
    }
    vqAppListScene* all = vqAppListScene::Current();
    if (vqNewAppCell* cell = all ? all->FindCellByAppId(appId) : nullptr) {
        cell->OnDownloadEvent(state, percent, told);
        if (packageArrived && all->isRunning())
            LaunchWhenInstalled(appId);
    }
    if (info && state != vqShellApp::kDownloadProgress)
        info->m_bDownloading = false;
}

vqNewAppCell* vqHomePageScene::FindTileCell(int appId) const {
    for (unsigned i = 0; gridTiles && i < gridTiles->count(); ++i) {
        auto* cell = static_cast<vqNewAppCell*>(gridTiles->objectAtIndex(i));
        if (cell->GetApp() && cell->GetApp()->m_nAppId == appId)
            return cell;
    }
    return nullptr;
}

// The check runs on the next frame, after the download's report; the page may have gone by then.
void vqHomePageScene::LaunchWhenInstalled(int appId) {
    installWaitAppId = appId;
    retain();
    std::shared_ptr<vqHomePageScene> self(this, [](vqHomePageScene* page) { page->release(); });
    CCDirector::sharedDirector()->runOnUIThread([self] {
        if (!self->isSingleReference())
            self->OnInstalledCheck();
    });
}

void vqHomePageScene::OnInstalledCheck() {
    vqShellApp* app = vqApp::GetShellApp();
    CAppInfo* info = app ? app->FindAppInfo(std::exchange(installWaitAppId, 0)) : nullptr;
    if (!info || !info->m_nReactWeb)
        return;
    info->m_bDownloading = false;
    // The package was just fetched: one that does not check out fails here rather than downloading again
    // and again.
    const int state = info->CheckPackage();
    if (state == CAppInfo::kPackageReady) {
        RunAndCount(*info);
    } else if (state == CAppInfo::kPackageMissing || state == CAppInfo::kPackageNotLocal) {
        std::string text;
        FormatMsgString(&text, "@msg_downloadfail", info->m_strName.c_str());
        GetDialogServices().ShowMessageBox(text.c_str(), {{"@btntxt_ok", kButtonInstall}});
    }
}

void vqHomePageScene::PromptNewShell() {
    GetDialogServices().ShowMsgBox("@msg_appneednewshell", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(vqHomePageScene::OnNewShellPromptButton));
}

void vqHomePageScene::OnNewShellPromptButton(int, int buttonId, void*, void*) {
    if (buttonId != kButtonInstall)
        return;
    pendingAppId = kPageAppId;
    tilePending = false;
    StartAppDownload(kPageAppId);
}

void vqHomePageScene::ShowForcedUpdatePrompt() {
    vqShellApp* app = vqApp::GetShellApp();
    CAppInfo* client = app ? app->FindAppInfo(kPageAppId) : nullptr;
    pendingAppId = kPageAppId;
    tilePending = false;
    forcedUpdate = true;
    const char* own = app ? app->GetAppNameById(kPageAppId) : nullptr;
    const std::string name = client ? client->m_strName : std::string(own ? own : "");
    GetDialogServices().ShowMessageBoxFor(BlockedText("@msg_appversiontoolower", name).c_str(),
                                          {{"@btntxt_download", kButtonInstall}, {"@btntxt_quit", kButtonQuit}},
                                          this, msgbox_selector(vqHomePageScene::OnInstallPromptButton));
}

void vqHomePageScene::CheckOwnUpdate() {
    ReloadAppGrid();
    vqShellApp* app = vqApp::GetShellApp();
    CAppInfo* client = app ? app->FindAppInfo(kPageAppId) : nullptr;
    if (!client)
        return;
    const int installed = InstalledOwnVersion(*client);
    if (installed < client->m_nVersion && client->m_bAutoInstall && !std::exchange(updatePromptShown, true))
        PromptOwnUpdate(*client, installed);
}

// An entry started through "open://" names no program of its own; any other is this program.
int vqHomePageScene::InstalledOwnVersion(const CAppInfo& client) {
    return client.GetRawLaunchURI().rfind("open://", 0) == 0 ? 0 : vqApp::GetClientVersion();
}

void vqHomePageScene::PromptOwnUpdate(const CAppInfo& client, int installed) {
    pendingAppId = kPageAppId;
    tilePending = false;
    forcedUpdate = installed < client.m_nMinVersion;
    const vqMsgBoxButton second = forcedUpdate ? vqMsgBoxButton{"@btntxt_quit", kButtonQuit}
                                               : vqMsgBoxButton{"@btntxt_nextprompt", kButtonNextTime};
    const char* text = forcedUpdate ? "@msg_appversiontoolower" : "@msg_apphasnewversion";
    GetDialogServices().ShowMessageBoxFor(BlockedText(text, client.m_strName).c_str(),
                                          {{"@btntxt_download", kButtonInstall}, second}, this,
                                          msgbox_selector(vqHomePageScene::OnInstallPromptButton));
}

// The client's own installer downloads in a box with its progress. It is kept, never run here: the user
// is shown where it is, and a forced update still ends the program where the launch mode lets it quit.
void vqHomePageScene::OnSelfUpdateEvent(int state, int percent) {
    vqShellApp* app = vqApp::GetShellApp();
    CAppInfo* client = app ? app->FindAppInfo(kPageAppId) : nullptr;
    if (!app)
        return;
    if (percent < 0 || percent == 100 || state != vqShellApp::kDownloadProgress) {
        if (std::exchange(downloadBoxShown, false))
            GetDialogServices().CloseMsgBoxOf(this);
        if (client)
            client->m_bDownloading = false;
    }
    if (state == vqShellApp::kDownloadDone) {
        GetDialogServices().ShowMessageBoxFor(vqApp::DownloadSavedText(ClientInstaller(client)).c_str(),
                                              {{"@btntxt_ok", kButtonInstall}}, this,
                                              msgbox_selector(vqHomePageScene::OnInstallerSavedButton));
        return;
    }
    if (state == vqShellApp::kDownloadProgress && client && client->m_bDownloading) {
        if (!downloadBoxShown)
            downloadBoxShown = GetDialogServices().ShowProgressBoxFor(
                "@msg_downloadinglobby", {{"@btntxt_cancel", vqAnswers::kCancel}}, this,
                msgbox_selector(vqHomePageScene::OnSelfUpdateBoxButton));
        GetDialogServices().SetMsgBoxProgress(this, percent);
    }
    if (state == vqShellApp::kDownloadFailed && forcedUpdate && vqApp::AllowsSelfQuit())
        vqApp::QuitApp();
}

void vqHomePageScene::OnInstallerSavedButton(int, int, void*, void*) {
    vqShellApp* app = vqApp::GetShellApp();
    // The parent program stays: its user runs the saved installer when it suits.
    if (app && vqApp::AllowsSelfQuit() && !vqEdition::IsParent())
        vqApp::QuitApp();
}

void vqHomePageScene::OnSelfUpdateBoxButton(int, int buttonId, void*, void*) {
    downloadBoxShown = false;
    vqShellApp* app = vqApp::GetShellApp();
    if (buttonId != vqAnswers::kCancel || !app)
        return;
    app->RemoveAppDownload(kPageAppId);
    OnAppDownloadEvent(kPageAppId, vqShellApp::kDownloadFailed, -1);
}
