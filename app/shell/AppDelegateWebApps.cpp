// Starting an app as its tile does, and the web apps that come as packages.

#include "app/shell/AppDelegate.h"
#include "app/public/CAppInfo.h"
#include "app/shell/vqWebAppPackage.h"
#include "app/public/vqApiSvr.h"
#include "base/vqFile.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqMemFileManager.h"
#include "base/vqUrl.h"
#include "engine/core/CCCommon.h"
#include "runtime/CURI.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqUrlKinds.h"
#include "runtime/vqWebViewServices.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

// A box with the exclamation icon and OK; a table text ("@" and a key) is formatted with the app's name
// and a number, any other text (a block message from the server) is shown as it is, never as a format.
void showAppBox(const char* text, const std::string& name, int number) {
    std::string shown = text;
    if (text[0] == '@')
        FormatMsgString(&shown, text, name.c_str(), number);
    GetDialogServices().ShowMsgBox(shown.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

constexpr int kPartnerAppKind = 3;
// Offline, files are read from disk and everything written stays in memory.
constexpr int kOfflineFileMode = 2;
constexpr const char* kOpenPrefix = "open://";
constexpr const char* kAutoDownload = "_autodownload_=1";
constexpr size_t kMaxQueryCopy = 2047;

}  // namespace

bool AppDelegate::OnGridViewEvent(int appId, const char* query) {
    CAppInfo* record = FindAppInfo(appId);
    if (!record)
        return false;
    if (const char* reason = record->GetBlockedReason()) {
        showAppBox(reason, record->m_strName, 0);
        return true;
    }
    if (GetClientVersion() < record->m_nMinShellVersion) {
        showAppBox("@msg_startapp_appneedhigerversion", record->m_strName, record->m_nMinShellVersion);
        return true;
    }
    if (record->m_bDownloading || m_appDownloads.IsDownloading(appId))
        return true;
    const std::string uri = record->GetRawLaunchURI();
    if (record->m_bInShell) {
        const int state = record->CheckPackage();
        if (state == CAppInfo::kPackageMissing) {
            DownloadAppPackage(appId, query);
            return true;
        }
        if (state == CAppInfo::kPackageNotLocal)
            GetDialogServices().ShowMsgBox("@msg_tips_reactappnolocal", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                           nullptr, nullptr);
        if (state != CAppInfo::kPackageReady && state != CAppInfo::kNoPackage)
            return true;
    } else if (!IsWebUrl(uri.c_str())) {
        const int installed = uri.rfind(kOpenPrefix, 0) == 0 ? 0 : GetInstalledAppVersion(uri);
        if (installed < record->m_nVersion)
            return OfferProgramDownload(*record, query ? query : "");
    }
    if (!record->m_bInShell && record->m_nAppType == kPartnerAppKind)
        return OpenThirdPartyApp(appId, query);
    return RunURIFrom(WithQuery(uri.c_str(), query).c_str(), vqUriOrigin::AppList);
}

std::string AppDelegate::StripAutoDownload(const std::string& query) {
    std::string copy = query.substr(0, kMaxQueryCopy);
    const size_t at = copy.find(kAutoDownload);
    if (at != std::string::npos) {
        const size_t end = at + std::strlen(kAutoDownload);
        copy.erase(at, end < copy.size() && copy[end] == '&' ? end + 1 - at : end - at);
    }
    return copy == "?" || copy == "&" ? std::string() : copy;
}

// A program below the record's version is downloaded: at once when the tile asks for it, else once the user
// agrees.
bool AppDelegate::OfferProgramDownload(CAppInfo& record, const std::string& query) {
    if (query.find(kAutoDownload) != std::string::npos) {
        DownloadAppPackage(record.m_nAppId, StripAutoDownload(query).c_str());
        return true;
    }
    m_nOfferedApp = record.m_nAppId;
    m_strOfferedQuery = query;
    std::string text;
    FormatMsgString(&text, "@msg_startapp_needdownload", record.m_strName.c_str());
    GetDialogServices().CloseMsgBoxOf(this);
    GetDialogServices().ShowMessageBoxFor(
        text.c_str(), {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
        msgbox_selector(AppDelegate::OnDownloadOfferAnswer));
    return true;
}

void AppDelegate::OnDownloadOfferAnswer(int, int buttonId, void*, void*) {
    const int appId = std::exchange(m_nOfferedApp, 0);
    const std::string query = std::exchange(m_strOfferedQuery, std::string());
    if (buttonId == vqAnswers::kOk)
        DownloadAppPackage(appId, query.c_str());
}

bool AppDelegate::DownloadAppPackage(int appId, const char* query) {
    CAppInfo* record = FindAppInfo(appId);
    return record && DownloadApp(appId, record->m_strInstallURI, true, query ? query : "");
}

std::string AppDelegate::DownloadTargetOf(CAppInfo* record, const std::string& address) {
    const std::string package = record ? record->GetPackageResName() : std::string();
    return address.empty() ? std::string() : package.empty() ? address : package;
}

bool AppDelegate::PreloadAppById(int appId) {
    CAppInfo* record = FindAppInfo(appId);
    if (!record || !GetLaunchQuestions().CanStartApps() || !record->m_bInShell || !record->m_nReactWeb ||
        record->m_bDownloading || record->CheckPackage() != CAppInfo::kPackageReady)
        return false;
    const int outer = std::exchange(m_nStartingAppId, appId);
    m_bPreloading = true;
    m_bPreloadOpened = false;
    RunURIFrom(record->GetRawLaunchURI().c_str(), vqUriOrigin::AppList);
    m_bPreloading = false;
    m_nStartingAppId = outer;
    return m_bPreloadOpened;
}

bool AppDelegate::StartAppById(int appId, bool allowDownload) {
    CAppInfo* record = FindAppInfo(appId);
    if (!record || !GetLaunchQuestions().CanStartApps() || !record->m_bInShell || !record->m_nReactWeb ||
        record->m_bDownloading)
        return false;
    const int state = record->CheckPackage();
    if (state == CAppInfo::kPackageReady) {
        const int outer = std::exchange(m_nStartingAppId, appId);
        RunURIFrom(record->GetRawLaunchURI().c_str(), vqUriOrigin::AppList);
        m_nStartingAppId = outer;
        return true;
    }
    if (state != CAppInfo::kPackageMissing || !allowDownload)
        return false;
    record->m_bDownloading = true;
    auto ended = [this, appId](int downloadState, int) {
        CAppInfo* started = FindAppInfo(appId);
        if (downloadState == vqAppDownloads::kProgress || !started)
            return;
        started->m_bDownloading = false;
        if (downloadState == vqAppDownloads::kDone)
            StartAppById(appId, false);
    };
    if (!m_appDownloads.Start(appId, DownloadTargetOf(record, record->m_strInstallURI), ended))
        record->m_bDownloading = false;
    return false;
}

// The record's package reference names the file when it has one; a downloaded program is kept and never run
// here, and the user is shown where it is.
bool AppDelegate::DownloadApp(int appId, const std::string& address, bool showBox, const std::string& query) {
    CAppInfo* record = FindAppInfo(appId);
    const std::string package = record ? record->GetPackageResName() : std::string();
    const std::string target = DownloadTargetOf(record, address);
    if (target.empty())
        return false;
    if (showBox) {
        m_nBoxAppId = appId;
        GetDialogServices().CloseMsgBoxOf(this);
        GetDialogServices().ShowMessageBoxFor("@msg_downloadingnotmalapp",
                                              {{"@btntxt_cancel", vqAnswers::kCancel}}, this,
                                              msgbox_selector(AppDelegate::OnDownloadBoxEvent));
    }
    auto report = [this, appId, showBox, target, query, hasPackage = !package.empty()](int state, int percent) {
        if (showBox && state == vqAppDownloads::kProgress) {
            std::string text;
            FormatMsgString(&text, "@msg_downloadingnotmalapp_percent", percent);
            GetDialogServices().SetMsgBoxText(this, text.c_str());
            return;
        }
        if (!showBox || state == vqAppDownloads::kProgress)
            return;
        GetDialogServices().CloseMsgBoxOf(this);
        m_nBoxAppId = 0;
        OnAppDownloadEnded(appId, state == vqAppDownloads::kDone, hasPackage, target, query);
    };
    return m_appDownloads.Start(appId, target, report);
}

bool AppDelegate::DownloadApp(int appId, const std::string& address, cocos2d::CCObject* caller,
                              SEL_AppDownloadEvent callback) {
    if (!caller)
        return false;
    caller->retain();
    std::shared_ptr<cocos2d::CCObject> held(caller, [](cocos2d::CCObject* object) { object->release(); });
    auto report = [appId, held, callback](int state, int percent) {
        if (callback && !held->isSingleReference())
            (held.get()->*callback)(appId, state, percent);
    };
    return m_appDownloads.Start(appId, DownloadTargetOf(FindAppInfo(appId), address), report);
}

void AppDelegate::OnAppDownloadEnded(int appId, bool done, bool hasPackage, const std::string& target,
                                     const std::string& query) {
    CAppInfo* record = FindAppInfo(appId);
    if (!done) {
        if (hasPackage && GetStartUris().GetStartUriState().GetWaitingScene())
            GetStartUris().SetWaitResult(-1, R"({"code":-1,"msg":"error"})");
        return;
    }
    if (hasPackage && record) {
        RunURIFrom(WithQuery(record->GetRawLaunchURI().c_str(), query.c_str()).c_str(), vqUriOrigin::AppList);
        return;
    }
    GetDialogServices().ShowMessageBox(vqApp::DownloadSavedText(target).c_str(),
                                       {{"@btntxt_ok", vqAnswers::kOk}});
}

void AppDelegate::OnDownloadBoxEvent(int, int buttonId, void*, void*) {
    const int appId = std::exchange(m_nBoxAppId, 0);
    if (buttonId != vqAnswers::kCancel || appId == 0)
        return;
    RemoveAppDownload(appId);
    OnAppDownloadEnded(appId, false, true, std::string(), std::string());
}

int AppDelegate::RemoveAppDownload(int appId) {
    return m_appDownloads.Remove(appId);
}

std::string& AppDelegate::InstallWebAppPackage(std::string* out, const char* uri) {
    out->clear();
    CURI parsed(uri ? uri : "");
    CAppInfo* record = FindAppInfoByUri(parsed.GetLocation().c_str());
    if (!record)
        return *out;
    const vqWebAppPackage::Result result =
        vqWebAppPackage::Install(*record, GetShareDir(), parsed.GetLocation(), parsed.GetQuery());
    // The app being started by id tells its caller by its answer, not by a box.
    if (record->m_nAppId == m_nStartingAppId && result.outcome != vqWebAppPackage::Outcome::kOpened)
        return *out;
    switch (result.outcome) {
        case vqWebAppPackage::Outcome::kOpened:
            *out = result.folder.empty() ? result.url : GetWebAppURL(*record, result.folder, parsed.GetQuery());
            if (out->empty())
                showAppBox("@msg_react_app_noserver", record->m_strName, 0);
            break;
        case vqWebAppPackage::Outcome::kNoPackage:
            break;
        case vqWebAppPackage::Outcome::kNotLocal:
            showAppBox("@msg_react_app_needdownload", record->m_strName, 0);
            break;
        case vqWebAppPackage::Outcome::kBadFolder:
            RefuseUri(uri);
            break;
        case vqWebAppPackage::Outcome::kUnzipFailed:
            showAppBox("@msg_react_app_unziperror", record->m_strName, 0);
            break;
        case vqWebAppPackage::Outcome::kNoMainPage:
            showAppBox("@msg_react_app_renameerror", record->m_strName, 0);
            break;
    }
    return *out;
}

// Offline, what the client writes stays in the file store, which a file:// page cannot read: the unpacked
// folder is served by the local web-app server instead, under the app's own prefix. "" when it cannot be.
std::string AppDelegate::GetWebAppURL(const CAppInfo& record, const std::string& folder, const std::string& query) {
    if (!m_bOfflineMode)
        return vqWebAppPackage::FileUrl(folder + "/" + record.m_strReactMD5 + ".html", query);
    vqWebViewServices& views = GetWebViewServices();
    const int port = views.StartLocalServer();
    if (port <= 0 || !views.ServeLocalFolder(vqWebAppPackage::ServedPrefix(record.m_nAppId), folder)) {
        cocos2d::CCLog("Mini HttpServer start error!!!!");
        return std::string();
    }
    return vqWebAppPackage::ServedUrl(port, record.m_nAppId, record.m_strReactMD5, query,
                                      views.GetLocalServerTokenParam());
}

// Leaving offline mode gives the file store back the mode it had before.
void AppDelegate::SetOfflineMode(bool on) {
    if (on != m_bOfflineMode) {
        m_bOfflineMode = on;
        vq_mem_file_init();
        if (on)
            m_nOnlineFileMode = vq_mem_file_manager()->mode();
        vq_set_file_mode(on ? kOfflineFileMode : m_nOnlineFileMode);
    }
    StopAllHttpClients(true);
}

bool AppDelegate::OpenThirdPartyApp(int appId, const char* query) {
    return RequestAuthorization(appId, query, false);
}

bool AppDelegate::OpenThirdPartyAppFromHome(int appId) {
    return RequestAuthorization(appId, "", true);
}

// The login token goes in the form of a request marked hide-data, so no trace shows it.
bool AppDelegate::RequestAuthorization(int appId, const char* query, bool fromHome) {
    CVQHttpClient* client = GetApiSvr() ? GetApiSvr()->GetApiSocket() : nullptr;
    CUserLoginInfo* user = GetLoginUserInfo();
    if (!client || !user)
        return true;
    auto* request = new vqHttpRequest();
    request->setUrl(AuthorizeUrlOf(GetServerEntries().Get(kOpenServer)).c_str());
    request->method = vqHttpRequest::POST;
    request->hideData = true;
    request->addFormInt("app_id", appId);
    request->addFormInt("device_type", GetDeviceKind());
    request->addFormParam("token", user->m_strLoginToken.c_str());
    m_authorizeWaits[appId] = {query ? query : "", fromHome};
    if (!client->Enqueue(request, this, httpresponse_selector(AppDelegate::OnAuthorizeReply),
                         reinterpret_cast<void*>(static_cast<intptr_t>(appId)), 0, false)) {
        m_authorizeWaits.erase(appId);
        return true;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    return true;
}

void AppDelegate::OnAuthorizeReply(int, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    const int appId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    auto saved = m_authorizeWaits.find(appId);
    if (saved == m_authorizeWaits.end())
        return;
    const AuthorizeWait wait = saved->second;
    m_authorizeWaits.erase(saved);
    vqJson reply;
    int length = 0;
    const char* body = response ? response->getBody(&length) : nullptr;
    vqJson* data = body && length > 0 && reply.parse(std::string(body, length).c_str())
                       ? reply.getObject("data", false)
                       : nullptr;
    CAppInfo* record = FindAppInfo(appId);
    if (reply.getInt("code", 0) != 0 || !data || !record || !*data->getString("Code", "")) {
        const char* message = reply.getString("message", "");
        GetDialogServices().ShowMessageBox(*message ? message : "@msg_3tp_authorize_failed",
                                           {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    std::string uri = record->GetRawLaunchURI();
    const std::string code = vq_url_encode_rfc3986(data->getString("Code", ""));
    const std::string macro = "%authcode%";
    for (size_t at = uri.find(macro); at != std::string::npos; at = uri.find(macro, at + code.size()))
        uri.replace(at, macro.size(), code);
    const bool ran = RunURIFrom(WithQuery(uri.c_str(), wait.query.c_str()).c_str(), vqUriOrigin::AppList);
    if (!wait.fromHome)
        return;
    if (ran) {
        ReportAppClick("enterapp", appId, nullptr);
        SetCurrentApp(appId);
    }
    record->Reset();
}
