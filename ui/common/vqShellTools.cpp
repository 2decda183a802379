#include "ui/common/vqShellTools.h"

#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqWebViewServices.h"
#include "ui/common/vqAppDispatchServices.h"
#include "ui/common/vqSettingsDocumentServices.h"

#include <cmath>

namespace {

constexpr const char* kSettingSection = "setting";
constexpr const char* kWebFramePath = "/public/web-frame/";
constexpr const char* kPublicPagePrefix = "/vqzo/public/";
constexpr const char* kNavigatorUri = "vqshell://vqapp?appid=1186&_reactParam=/navigator/";

bool IsGiven(const char* text) {
    return text && *text;
}

// A value strictly encoded can never add, end or override a parameter of the query it goes into.
std::string QueryValue(const char* text) {
    return vq_url_encode(text ? text : "", true);
}

// Page paths are fixed names of the site's pages: plain segments, never a way out of the public folder
// nor a query of its own.
bool IsPagePath(const char* path) {
    const std::string text = path ? path : "";
    if (text.empty() || text.front() == '/' || text.find("..") != std::string::npos)
        return false;
    return text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-/") ==
           std::string::npos;
}

}  // namespace

std::string BrowseForFolder(const char* title, const char* settingKey) {
    vqSettingsDocumentServices& app = GetSettingsDocumentServices();
    vqJson* settings = app.GetSettingsDocument();
    const bool remembers = IsGiven(settingKey) && settings;
    const std::string start = remembers ? settings->getChildString(kSettingSection, settingKey, "") : "";
    std::string chosen;
    if (!GetPlatformInterface().ChooseFolderFrom(title ? title : "", start, &chosen) || chosen.empty())
        return std::string();
    if (remembers) {
        settings->setChildString(kSettingSection, settingKey, chosen.c_str());
        app.SaveSettingsDocument();
    }
    return chosen;
}

bool ShowInExplorer(const char* path) {
    return IsGiven(path) && GetPlatformInterface().ShowInFileManager(path);
}

bool CopyFileToClipboard(const char* path) {
    return IsGiven(path) && GetPlatformInterface().CopyFileToClipboard(path);
}

bool OpenWebFrame(const char* url, const char* title) {
    const std::string site = GetApiServerServices().GetPublicSiteAddress();
    if (site.empty() || !IsGiven(url))
        return false;
    std::string query = "url=" + QueryValue(url);
    if (IsGiven(title))
        query = "title=" + QueryValue(title) + "&" + query;
    vqWebPageRequest request;
    request.url = site + kWebFramePath + "?" + query;
    request.newWindow = true;
    return GetWebViewServices().OpenWebPage(request);
}

bool OpenPublicPage(const char* path, const char* title) {
    const std::string site = GetApiServerServices().GetPublicSiteAddress();
    if (site.empty() || !IsPagePath(path))
        return false;
    return OpenWebFrame((site + kPublicPagePrefix + path).c_str(), title);
}

bool OpenPublicDocument(const char* path) {
    const std::string site = GetApiServerServices().GetPublicSiteAddress();
    if (site.empty() || !IsPagePath(path))
        return false;
    vqWebPageRequest request;
    request.url = site + kPublicPagePrefix + path;
    return GetWebViewServices().OpenWebPage(request);
}

bool OpenNavigator(const char* desc, float lng, float lat) {
    if (!std::isfinite(lng) || !std::isfinite(lat))
        return false;
    vqJson place;
    place.setString("title", GetRscString("@tr_s_nav"));
    place.setFloat("lng", lng);
    place.setFloat("lat", lat);
    if (IsGiven(desc))
        place.setString("desc", desc);
    std::string text;
    if (!place.toString(&text))
        return false;
    const std::string uri = kNavigatorUri + QueryValue(text.c_str());
    return GetAppDispatchServices().RunURIAndWait(uri.c_str()) > 0;
}
