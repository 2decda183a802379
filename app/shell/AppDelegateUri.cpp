// Internal URIs: what a URI handed to the client means (an app, a command, a web page, the desktop browser
// or a companion program), the identity macros, and the URIs built for apps.

#include "app/common/vqAppNameTable.h"
#include "app/public/vqHomePageActions.h"
#include "app/shell/AppDelegate.h"
#include "app/vqPlatformAddress.h"
#include "app/public/CAppInfo.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpRequest.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCNode.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CURI.h"
#include "runtime/vqAppLaunchServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTraceRedaction.h"
#include "runtime/vqUrlKinds.h"
#include "runtime/vqWebViewServices.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

using cocos2d::CCDirector;
using cocos2d::CCLog;

namespace {

constexpr const char* kShellPrefix = "vqshell://";
constexpr const char* kOpenPrefix = "open://";
constexpr const char* kFilePrefix = "file://";
constexpr const char* kWebInViewMarker = "&%WebInView%";
constexpr int kBlogsApp = 1093;
constexpr int kMaxUriDepth = 8;

// Read from a page's URI, then removed before the page opens.
constexpr const char* kWebParams[] = {"_WebInView", "_AutoPop",     "_EnableH5",  "_JSFlags",   "_OpenAlways",
                                      "_EnableHeader", "_PopWindow", "_EmbedType", "_PopSize",   "_PopPos",
                                      "_WebInMobile",  "ReactWeb"};

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Text handed in by pages, messages, banners and the scanner may not open local files or outside targets.
bool isUntrusted(vqUriOrigin origin) {
    return origin == vqUriOrigin::WebPage || origin == vqUriOrigin::Message || origin == vqUriOrigin::Banner ||
           origin == vqUriOrigin::Scanner;
}

// Every parameter of that name, not only the first.
void removeAll(CURI& uri, const char* name) {
    while (uri.HasParam(name))
        uri.RemoveParam(name);
}

// "_waitresult": 0 means nobody waits for the started app's result; 0 or more leaves the URI, a negative
// value stays in it.
void applyWaitResult(CURI& uri, AppDelegate& app) {
    if (!uri.HasParam("_waitresult"))
        return;
    const int wait = uri.GetParamInt("_waitresult", -1);
    if (wait == 0)
        app.GetStartUris().SetResultReturn(false);
    if (wait >= 0)
        removeAll(uri, "_waitresult");
}

// The text of a parsed URI after its query changed; a text without "://" keeps having none.
std::string rebuild(const std::string& original, const CURI& uri) {
    const size_t marker = original.find("://");
    if (marker != std::string::npos && marker < original.find_first_of("?#"))
        return uri.ToString(true, true);
    std::string text = uri.GetLocation();
    if (!uri.GetQuery().empty())
        text += "?" + uri.GetQuery();
    return text;
}

struct Macro {
    const char* name;
    std::string value;
};

// One pass over the text, so a value that holds a macro's name is never expanded again.
std::string expandMacros(const std::string& text, const std::vector<Macro>& macros) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Macro* found = nullptr;
        if (text[i] == '%') {
            for (const Macro& macro : macros) {
                const size_t length = std::strlen(macro.name);
                if (strncasecmp(text.c_str() + i, macro.name, length) == 0) {
                    found = &macro;
                    break;
                }
            }
        }
        if (found) {
            out += found->value;
            i += std::strlen(found->name);
        } else {
            out += text[i++];
        }
    }
    return out;
}

// A companion program is named by its scheme and its "class".
std::string companionOf(const std::string& text) {
    CURI uri(text.c_str());
    return uri.GetScheme() + "/" + uri.GetParam("class", "");
}

}  // namespace

bool AppDelegate::CheckRunURI() {
    std::string text = GetStartUris().GetPendingURI();
    if (text.empty())
        return false;
    CCLog("AppDelegate::CheckRunURI URI=%s", vqLogSafe(text).c_str());
    vqJson json;
    if (text[0] == '{' && json.parse(text.c_str()) && strcasecmp(json.getString("type", ""), "videoChat") == 0) {
        GetPlatformInterface().HandleVideoChatUri();
        text = json.getString("url", "");
    }
    GetShellServices().RunURIFrom(text.c_str(), vqStartUriOrigin(GetStartUris().GetStartUriState().source));
    return true;
}

bool AppDelegate::RunURIFrom(const char* uri, vqUriOrigin origin) {
    if (!uri)
        return false;
    // A record whose launch URI names itself would otherwise run until the stack ends.
    if (m_nUriDepth >= kMaxUriDepth)
        return RefuseRoutedUri(uri);
    const vqUriOrigin outer = std::exchange(m_uriOrigin, origin);
    ++m_nUriDepth;
    CopyUriToClipboard(uri);
    std::string text = uri;
    ExpandUriText(text, MayCarryToken(text, origin));
    const bool ran = RouteURI(text);
    --m_nUriDepth;
    m_uriOrigin = outer;
    return ran;
}

// The token goes only where the client's own people are: its own scheme, the platform's hosts, and the
// launch URIs the platform gave the app list.
bool AppDelegate::MayCarryToken(const std::string& text, vqUriOrigin origin) {
    return origin == vqUriOrigin::AppList || startsWith(text, kShellPrefix) || startsWith(text, OwnScheme() + "://") ||
           IsPlatformAddress(text);
}

bool AppDelegate::IsUpdatePackageAddress(const std::string& address) {
    return startsWith(address, "https://") && IsPlatformAddress(address);
}

bool AppDelegate::IsPlatformAddress(const std::string& text) {
    return vqIsPlatformAddress(*this, text);
}

// The scheme CURI gives a text without one, so both agree on what is the client's own.
std::string AppDelegate::OwnScheme() {
    return GetAppLaunchServices().GetOwnAppScheme();
}

bool AppDelegate::RouteURI(std::string text) {
    CURI parsed(text.c_str());
    if (parsed.GetScheme() == OwnScheme()) {
        const std::string& address = parsed.GetAddress();
        if (address == "vqapp") {
            const int appId = parsed.GetParamInt("appid", 0);
            if (appId == 0)
                return false;
            removeAll(parsed, "appid");
            applyWaitResult(parsed, *this);
            parsed.RebuildQuery();
            return OnGridViewEvent(appId, parsed.GetQuery().c_str());
        }
        if (address == "app") {
            std::string page;
            if (InstallWebAppPackage(&page, text.c_str()).empty()) {
                ClearHomeStartingFlag();
                return true;
            }
            // The page is the client's own unpacked package, whoever named the app.
            m_uriOrigin = vqUriOrigin::Program;
            text = page;
        }
        if (address == "popup") {
            CCDirector* director = CCDirector::sharedDirector();
            int level = parsed.GetParamInt("level", -1);
            if (level < 0)
                level = std::max(0, level + director->getSceneStackCount());
            director->popToSceneStackLevel(level);
        }
    }
    bool inView = false;
    const size_t marker = text.find(kWebInViewMarker);
    if (marker != std::string::npos && marker > 0) {
        text.erase(marker, std::strlen(kWebInViewMarker));
        inView = true;
    }
    if (IsOwnAppURI(text.c_str()))
        return ExecuteCommand(text.c_str());
    const bool ran = OpenPageOrProgram(text, inView);
    ClearHomeStartingFlag();
    return ran;
}

bool AppDelegate::OpenPageOrProgram(const std::string& original, bool inView) {
    CURI page(original.c_str());
    ExpandMacrosOf(&page, MayCarryToken(original, m_uriOrigin));
    vqWebPageRequest request;
    inView = inView || page.GetParamInt("_WebInView", 0) != 0;
    if (page.GetParamInt("_AutoPop", 0) != 0 && CCDirector::sharedDirector()->getSceneStackCount() > 1)
        CCDirector::sharedDirector()->popScene();
    request.h5Mode = page.GetParamInt("_EnableH5", 0) != 0 || page.GetParamInt("_JSFlags", 0) != 0 ||
                     strcasecmp(page.GetPackageName().c_str(), "H5") == 0;
    request.openAlways = page.GetParamInt("_OpenAlways", 1) == 1;
    request.header = page.GetParamInt("_EnableHeader", 1) != 0;
    const int popWindow = page.GetParamInt("_PopWindow", 0);
    request.embedType = popWindow != 0 ? popWindow : page.GetParamInt("_EmbedType", 0);
    request.popSize = page.GetParamInt("_PopSize", 0);
    request.popPosition = page.GetParamInt("_PopPos", 0);
    applyWaitResult(page, *this);
    for (const char* name : kWebParams)
        removeAll(page, name);
    page.RebuildQuery();
    const std::string text = rebuild(original, page);

    // A preload opens only a hidden page in the client, never a browser or a program.
    if (m_bPreloading && (!inView || !IsWebUrl(text.c_str())))
        return false;
    if (IsWebUrl(text.c_str())) {
        if (startsWith(text, kFilePrefix) && isUntrusted(m_uriOrigin))
            return RefuseRoutedUri(text);
        if (!inView) {
            if (!GetPlatformInterface().ShellOpen(text))
                TellNoDesktopBrowser(text);
            return true;
        }
        request.url = text;
        if (CAppInfo* record = FindAppInfoByUri(page.GetLocation().c_str()))
            request.appId = record->m_nAppId;
        if (m_bPreloading) {
            request.appId = m_nStartingAppId;
            request.preload = true;
            m_bPreloadOpened = GetWebViewServices().OpenWebPage(request);
            return m_bPreloadOpened;
        }
        GetWebViewServices().OpenWebPage(request);
        return true;
    }
    // A text of the own scheme that no command took would hand the filled token to whatever program
    // claims that scheme on this machine.
    if (startsWith(text, OwnScheme() + "://"))
        return RefuseRoutedUri(text);
    if (!startsWith(text, kOpenPrefix))
        return StartCompanion(text);
    if (isUntrusted(m_uriOrigin))
        return RefuseRoutedUri(text);
    return RunOutsideURI(text.c_str()) || RefuseRoutedUri(text);
}

// A message may not start a program; a page only once the user agreed to that program in this run.
bool AppDelegate::StartCompanion(const std::string& text) {
    if (m_uriOrigin == vqUriOrigin::Message)
        return RefuseRoutedUri(text);
    const std::string program = companionOf(text);
    if (m_uriOrigin == vqUriOrigin::WebPage && !m_confirmedCompanions.count(program)) {
        m_strPendingCompanion = text;
        GetDialogServices().CloseMsgBoxOf(this);
        GetDialogServices().ShowMessageBoxFor(
            "@msg_start_companion_confirm",
            {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
            msgbox_selector(AppDelegate::OnCompanionAnswer));
        return true;
    }
    return RunOutsideURI(text.c_str()) || RefuseRoutedUri(text);
}

void AppDelegate::OnCompanionAnswer(int, int buttonId, void*, void*) {
    const std::string text = std::exchange(m_strPendingCompanion, std::string());
    if (buttonId != vqAnswers::kOk || text.empty())
        return;
    m_confirmedCompanions.insert(companionOf(text));
    if (!RunOutsideURI(text.c_str()))
        RefuseUri(text.c_str());
}

bool AppDelegate::RefuseRoutedUri(const std::string& text) {
    RefuseUri(text.c_str());
    return false;
}

bool AppDelegate::ExpandURLMacros(CURI* uri) {
    ExpandMacrosOf(uri, true);
    return true;
}

void AppDelegate::ExpandMacrosOf(CURI* uri, bool withToken) {
    CUserLoginInfo* user = GetLoginUserInfo();
    if (!uri || !user)
        return;
    for (const auto& [name, value] : IdentityMacros(withToken))
        uri->ReplaceParamValue(name, value.c_str());
}

std::vector<std::pair<const char*, std::string>> AppDelegate::IdentityMacros(bool withToken) {
    CUserLoginInfo* user = GetLoginUserInfo();
    return {{"%userid%", std::to_string(user ? user->m_nUserID : 0)},
            {"%token%", user && withToken ? user->m_strLoginToken : std::string()},
            {"%devicetype%", std::to_string(GetDeviceKind())},
            {"%deviceid%", user ? GetPlatformInterface().GetDeviceId() : std::string()},
            {"%username%", user ? user->m_strLoginName : std::string()},
            {"%nickname%", user ? user->m_strUserName : std::string()}};
}

bool AppDelegate::ExpandUriText(std::string& text, bool withToken) {
    std::vector<Macro> macros;
    for (auto& [name, value] : IdentityMacros(withToken))
        macros.push_back({name, std::move(value)});
    text = expandMacros(text, macros);
    const std::string own = OwnScheme() + "://";
    for (size_t at = text.find(kShellPrefix); at != std::string::npos; at = text.find(kShellPrefix, at + own.size()))
        text.replace(at, std::strlen(kShellPrefix), own);
    return true;
}

// The URI as it was received, before any macro was filled, and with its credentials blanked as in the
// log: every program on the machine reads the clipboard.
bool AppDelegate::CopyUriToClipboard(const char* uri) {
    if (!uri || CURI(uri).GetParamInt("copy_to_cb", 0) == 0)
        return true;
    std::string shown = uri;
    vqRedactSecrets(&shown);
    GetPlatformInterface().CopyTextToClipboard(
        "#vqrun@" + std::to_string(static_cast<long long>(std::time(nullptr))) + "#" + shown);
    return true;
}

bool AppDelegate::BuildAppURI(int appId, int userId, const char* value) {
    const char* name = vqAppNameTable::NameOf(appId);
    if (!name || !*name)
        return false;
    const char* param = appId == 1065 || appId == 1104 ? "newsid" : appId == kBlogsApp ? "id" : "subid";
    std::string uri = OwnScheme() + "://" + name + "?";
    if (userId != 0)
        uri += "userid=" + std::to_string(userId) + "&";
    uri += std::string(param) + "=" + (value ? value : "");
    return RunURI(uri.c_str());
}

bool AppDelegate::BuildAppURIWithId(int appId, int userId, int value) {
    return BuildAppURI(appId, userId, std::to_string(value).c_str());
}

bool AppDelegate::RunURIWithQuery(const char* uri, const char* query) {
    return RunURIFrom(WithQuery(uri, query).c_str(), m_uriOrigin);
}

std::string AppDelegate::WithQuery(const char* uri, const char* query) {
    std::string text = uri ? uri : "";
    if (query && *query)
        text += (text.find('?') == std::string::npos ? "?" : "&") + std::string(query);
    return text;
}

bool AppDelegate::ParseAppUri(const char* uri, int* appId, std::string* itemId) {
    if (!uri)
        return false;
    CURI parsed(uri);
    if (strcasecmp(parsed.GetScheme().c_str(), OwnScheme().c_str()) != 0)
        return false;
    const int id = GetAppIdByName(parsed.GetAddress().c_str());
    if (appId)
        *appId = id;
    std::string item;
    if (id == kBlogsApp)
        item = parsed.GetParam("id", "");
    if (itemId && id == kBlogsApp)
        *itemId = item;
    return id != 0 && !item.empty();
}

CAppInfo* AppDelegate::FindAppInfoByUri(const char* body) {
    if (!body)
        return nullptr;
    for (CAppInfo* record : GetShellServices().GetAppInfos()) {
        const std::string& uri = record->GetRawLaunchURI();
        const size_t marker = uri.find("://");
        if (marker == std::string::npos)
            continue;
        const size_t start = marker + 3;
        const size_t end = uri.find('?', start);
        const std::string recordBody = uri.substr(start, end == std::string::npos ? end : end - start);
        if (strcasecmp(recordBody.c_str(), body) == 0)
            return record;
    }
    return nullptr;
}

int AppDelegate::GetAppIdByName(const char* name) {
    return name ? vqAppNameTable::IdOf(name) : 0;
}

void AppDelegate::ClearHomeStartingFlag() {
    if (auto* home = dynamic_cast<vqHomePageActions*>(GetHomeTabLayer(0)))
        home->ClearStartingFlag();
}
