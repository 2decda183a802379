// Starting an app as its tile does, and the web apps that come as packages.

#include "app/shell/AppDelegate.h"
#include "app/shell/CAppInfo.h"
#include "app/shell/vqWebAppPackage.h"
#include "app/server/vqApiSvr.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CURI.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqUrlKinds.h"

#include <cctype>
#include <cstdint>
#include <string>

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
constexpr int kButtonOk = 1000;
constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;

// The open platform's sign-in for partner apps: its server entry, https unless the entry says http.
std::string authorizeUrl(const vqHostPort& entry) {
    std::string host;
    int port = 0;
    const bool https = SplitServerAddress(entry, &host, &port) || entry.host.find("://") == std::string::npos;
    if (https && port == kHttpPort)
        port = kHttpsPort;
    std::string url = (https ? "https://" : "http://") + host;
    if (port > 0 && port != (https ? kHttpsPort : kHttpPort))
        url += ":" + std::to_string(port);
    return url + "/authorize";
}

// A value put into a URI's query is encoded on its own.
std::string encodeQueryValue(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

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
    if (record->m_bDownloading)
        return true;
    if (record->m_bInShell) {
        const int state = record->CheckPackage();
        if (state == CAppInfo::kPackageNotLocal)
            GetDialogServices().ShowMsgBox("@msg_tips_reactappnolocal", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                           nullptr, nullptr);
        if (state != CAppInfo::kPackageReady && state != CAppInfo::kNoPackage)
            return true;
    }
    if (!record->m_bInShell && record->m_nAppType == kPartnerAppKind && IsWebUrl(record->GetRawLaunchURI().c_str()))
        return OpenThirdPartyApp(appId, query);
    return RunURIFrom(WithQuery(record->GetRawLaunchURI().c_str(), query).c_str(), vqUriOrigin::AppList);
}

std::string& AppDelegate::InstallWebAppPackage(std::string* out, const char* uri) {
    out->clear();
    CURI parsed(uri ? uri : "");
    CAppInfo* record = FindAppInfoByUri(parsed.GetLocation().c_str());
    if (!record)
        return *out;
    const vqWebAppPackage::Result result =
        vqWebAppPackage::Install(*record, GetShareDir(), parsed.GetLocation(), parsed.GetQuery());
    switch (result.outcome) {
        case vqWebAppPackage::Outcome::kOpened:
            *out = result.url;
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

// The login token goes in the form of a request marked hide-data, so no trace shows it.
bool AppDelegate::OpenThirdPartyApp(int appId, const char* query) {
    CVQHttpClient* client = GetApiSvr() ? GetApiSvr()->GetApiSocket() : nullptr;
    CUserLoginInfo* user = GetLoginUserInfo();
    if (!client || !user)
        return true;
    auto* request = new vqHttpRequest();
    request->setUrl(authorizeUrl(GetServerEntry(kOpenServer)).c_str());
    request->method = vqHttpRequest::POST;
    request->hideData = true;
    request->addFormInt("app_id", appId);
    request->addFormInt("device_type", GetDeviceKind());
    request->addFormParam("token", user->m_strLoginToken.c_str());
    m_authorizeQueries[appId] = query ? query : "";
    if (!client->Enqueue(request, this, httpresponse_selector(AppDelegate::OnAuthorizeReply),
                         reinterpret_cast<void*>(static_cast<intptr_t>(appId)), 0, false)) {
        m_authorizeQueries.erase(appId);
        return true;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    return true;
}

void AppDelegate::OnAuthorizeReply(int, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    const int appId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    auto saved = m_authorizeQueries.find(appId);
    if (saved == m_authorizeQueries.end())
        return;
    const std::string query = saved->second;
    m_authorizeQueries.erase(saved);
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
                                           {{"@btntxt_ok", kButtonOk}});
        return;
    }
    std::string uri = record->GetRawLaunchURI();
    const std::string code = encodeQueryValue(data->getString("Code", ""));
    const std::string macro = "%authcode%";
    for (size_t at = uri.find(macro); at != std::string::npos; at = uri.find(macro, at + code.size()))
        uri.replace(at, macro.size(), code);
    RunURIFrom(WithQuery(uri.c_str(), query.c_str()).c_str(), vqUriOrigin::AppList);
}
