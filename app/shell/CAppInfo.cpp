#include "app/public/CAppInfo.h"

#include "app/counters/vqCounterFile.h"
#include "app/public/CResourceRef.h"
#include "app/shell/vqPackageUri.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "runtime/COldURI.h"
#include "runtime/CURI.h"

#include <strings.h>

#include <cctype>
#include <cstring>
#include <ctime>

namespace {

constexpr const char* kShellPrefix = "vqshell://";
constexpr size_t kShellPrefixLength = 10;
constexpr int kTagClosedForGood = 0x02;
constexpr int kModeBackground = 0x04;

bool containsNoCase(const std::string& text, const char* word) {
    return strcasestr(text.c_str(), word) != nullptr;
}

bool isWebUrl(const std::string& text) {
    for (const char* prefix : {"http://", "https://", "file://", "www."})
        if (strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0)
            return true;
    return false;
}

// A digest names a file: only 40 hex digits are taken.
bool isDigest(const std::string& text) {
    if (text.size() != 40)
        return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A segment of a package path stays inside its folder: no empty, dot or odd segments.
bool isSafePath(const std::string& path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        for (char c : segment)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
                return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

CAppInfo* CAppInfo::create() {
    auto* info = new CAppInfo();
    info->autorelease();
    return info;
}

void CAppInfo::Increase() {
    ++m_nCount;
    StoreUnread();
}

void CAppInfo::Reset() {
    m_nCount = 0;
    StoreUnread();
}

void CAppInfo::StoreUnread() {
    if (m_strShareDir.empty())
        return;
    vqCounterFile store;
    store.Load(m_strShareDir + "noticecount.json");
    const std::string key = std::to_string(m_nAppId);
    store.Document().setInt(key.c_str(), m_nCount != 0 ? 1 : 0);
    store.Document().setInt64((key + "_time").c_str(), m_now ? m_now() : std::time(nullptr));
    store.Save();
}

bool CAppInfo::ParseJson(vqJson* json, const vqAppRecordEnv& env) {
    m_nTempBlocked = 0;
    m_nBlockExpiry = 0;
    m_strBlockMessage.clear();
    m_bAutoInstall = true;
    m_bBackgroundDownload = false;
    m_nReactWeb = 0;
    m_strReactMD5.clear();
    m_strScheme = env.scheme;
    m_strPackageId = env.packageId;
    m_strShareDir = env.shareDir;
    m_now = env.now;
    m_bHasClass = env.hasClass;
    m_bHasChild = env.hasChild;
    m_partnerReader = env.partnerReader;
    m_packageOptions.updatesAllowed = env.packageUpdatesAllowed;
    m_updatesAllowedNow = env.packageUpdatesAllowedNow;
    m_packageOptions.diagnosticLog = env.diagnosticLog;

    m_nAppId = json->getInt("app_id", 0);
    if (m_nAppId == 0 || (env.isAllowed && !env.isAllowed(m_nAppId)))
        return false;
    m_strName = json->getString("app_name", "");
    if (m_strName.empty())
        return false;
    m_nAppType = json->getInt("app_type", 0);
    m_nVersion = json->getInt("curr_version", 0);
    m_nMinVersion = json->getInt("min_version", 0);
    m_nMinShellVersion = json->getInt("min_shell_version", 0);
    m_nGrantPower = json->getInt("grand_power", 0);
    m_nPriority = json->getInt("priority", 0);
    m_nProviderId = json->getInt("provider_id", 0);
    m_nStatus = json->getInt("status", 0);
    m_nUpdateTime = json->getInt64("update_time", 0);
    m_nTagOpen = json->getInt("tag_open", 0);
    m_nMode = json->getInt("mode", 0);
    m_bBackgroundDownload = (m_nMode & kModeBackground) != 0;
    if ((m_nTagOpen & kTagClosedForGood) || !ReadDependency(json, env))
        return false;
    m_nPluginMinVer = json->getChildInt("plugin", "minver", 0);
    m_nPluginCurVer = json->getChildInt("plugin", "curver", 0);
    m_strPluginUrl = json->getChildString("plugin", "installurl", "");
    std::string digestOverride;
    ReadOverrides(env, &digestOverride);

    m_strInstallURI = json->getString("install_uri", "");
    m_bAvailable = !m_strInstallURI.empty();
    m_strPackage = json->getString("package", "");
    m_strPName = json->getString("pname", "");
    m_bPackageGiven = !m_strPackage.empty();
    m_strRawURI = json->getString("uri", "");
    m_strURI = m_strRawURI;
    if (!digestOverride.empty())
        ApplyDigestOverride(digestOverride);

    if (m_nAppId == kLobbyId) {
        if (!m_bAvailable)
            return false;
        if (m_strURI.empty())
            m_strURI = m_strScheme + "://?class=" + m_strScheme;
    } else {
        // A web address or an outside program's URI stays as the server gave it.
        ParseLaunchURI();
        if (m_strURI.empty())
            return false;
    }
    // A launch URI that cannot be read in full opens nothing.
    if (!ResolveURI())
        return false;
    m_bDownloading = false;
    m_nCount = 0;
    if (m_bBackgroundDownload && !m_bInShell && !isWebUrl(m_strURI) && env.startBackgroundDownload)
        env.startBackgroundDownload(this);
    return true;
}

bool CAppInfo::ReadDependency(vqJson* json, const vqAppRecordEnv& env) {
    m_nDepend = 0;
    const char* depend = json->getString("depend", "");
    const bool hideWhenMissing = json->getInt("depend_miss", 0) == 1;
    int needed = 0;
    if (strcasecmp(depend, "classes") == 0 && !env.hasClass)
        needed = 1;
    else if (strcasecmp(depend, "childs") == 0 && !env.hasChild)
        needed = 2;
    if (needed && hideWhenMissing)
        return false;
    m_nDepend = needed;
    return true;
}

// The deployment may pin an app's version ("appversion") and its package digest or plug-in address
// ("appurl"), by app id.
void CAppInfo::ReadOverrides(const vqAppRecordEnv& env, std::string* digestOverride) {
    if (!env.settings)
        return;
    const std::string id = std::to_string(m_nAppId);
    vqJson* local = env.settings->getObject("localsettings", false);
    vqJson* versions = local ? local->getObject("appversion", false) : nullptr;
    if (!versions)
        versions = env.settings->getObject("appversion", false);
    if (versions && versions->getInt(id.c_str(), 0) > 0)
        m_nVersion = versions->getInt(id.c_str(), 0);
    vqJson* urls = env.settings->getObject("appurl", false);
    const char* url = urls ? urls->getString(id.c_str(), "") : "";
    if (!*url)
        return;
    if (isWebUrl(url))
        m_strPluginUrl = url;
    else
        *digestOverride = url;
}

void CAppInfo::ApplyDigestOverride(const std::string& digest) {
    size_t at = m_strURI.find("ReactMD5=");
    if (at != std::string::npos) {
        at += std::strlen("ReactMD5=");
        size_t end = m_strURI.find('&', at);
        m_strURI.replace(at, (end == std::string::npos ? m_strURI.size() : end) - at, digest);
    }
    size_t slash = m_strInstallURI.rfind('/');
    size_t dat = m_strInstallURI.rfind(".dat");
    if (slash != std::string::npos && slash > 0 && dat != std::string::npos && dat > slash)
        m_strInstallURI.replace(slash + 1, dat - slash - 1, digest);
}

bool CAppInfo::ParseLaunchURI() {
    if (m_bPackageGiven)
        return true;
    if (m_strURI.size() > kShellPrefixLength && m_strURI.compare(0, kShellPrefixLength, kShellPrefix) == 0) {
        CURI uri(m_strURI.c_str());
        m_nReactWeb = uri.GetParamInt("ReactWeb", 0);
        m_strReactMD5 = uri.GetParam("ReactMD5", "");
        uri.RemoveParam("ReactWeb");
        uri.RemoveParam("ReactMD5");
        uri.RebuildQuery();
        m_strURI = m_strScheme + uri.ToString(true, false).substr(std::strlen("vqshell"));
        m_strPackage = m_strPackageId;
        m_strPName = m_strScheme;
        return true;
    }
    return ParseOldLaunchURI();
}

bool CAppInfo::ParseOldLaunchURI() {
    if (!containsNoCase(m_strURI, "param="))
        return false;
    COldURI old(m_strURI.c_str());
    std::string launch;
    std::string classPart;
    if (containsNoCase(m_strURI, "com.kovengine.luacore")) {
        m_strPackage = "com.kovengine.luacore";
        m_strPName = "kovengine";
        launch = std::string("kovengine://") + old.GetParam("param");
        classPart = "&class=kovengine";
    } else if (!m_partnerReader.marker.empty() && containsNoCase(m_strURI, m_partnerReader.marker.c_str())) {
        m_strPackage = m_partnerReader.packageId;
        m_strPName = m_partnerReader.scheme;
        launch = m_partnerReader.scheme + "://";
        classPart = "&class=" + m_partnerReader.readerClass;
    } else if (containsNoCase(m_strURI, "dar.od.vqshell")) {
        m_strPackage = m_strPackageId;
        m_strPName = m_strScheme;
        launch = m_strScheme + "://" + old.GetParam("Param");
        classPart = "&class=" + m_strScheme;
    } else {
        return false;
    }
    launch += "?userid=%userid%&token=%token%&deviceid=%deviceid%&devicetype=%devicetype%" + classPart;
    for (const KeyValueItem& item : old.GetParams())
        if (strcasecmp(item.name.c_str(), "param") != 0)
            launch += "&" + item.name + "=" + item.value;
    m_strURI = launch;
    return true;
}

// Macros stay in the record and are filled when the URI is read.
bool CAppInfo::ResolveURI() {
    if (m_strURI.empty())
        return true;
    if (m_strURI.compare(0, std::strlen(vqPackageUri::kPrefix), vqPackageUri::kPrefix) == 0 &&
        !vqPackageUri::Resolve(m_strURI, &m_strURI, &m_strPackage, &m_strPName))
        return false;
    if (m_strURI.find("://") == std::string::npos)
        m_strURI = m_strPName + "://" + m_strURI;
    m_bInShell = strcasecmp(m_strPName.c_str(), "vqshell") == 0 ||
                 strcasecmp(m_strPName.c_str(), m_strScheme.c_str()) == 0;
    if (m_bInShell)
        m_bAvailable = true;
    return true;
}

std::string CAppInfo::GetLaunchURI(const vqAppIdentity& identity) const {
    std::string uri = m_strURI;
    vqPackageUri::ReplaceAllNoCase(&uri, "%userid%", std::to_string(identity.userId));
    vqPackageUri::ReplaceAllNoCase(&uri, "%token%", identity.token);
    vqPackageUri::ReplaceAllNoCase(&uri, "%devicetype%", std::to_string(identity.deviceType));
    vqPackageUri::ReplaceAllNoCase(&uri, "%deviceid%", identity.deviceId);
    vqPackageUri::ReplaceAllNoCase(&uri, "%pid%", m_strInstallURI);
    vqPackageUri::ReplaceAllNoCase(&uri, "%username%", identity.loginName);
    vqPackageUri::ReplaceAllNoCase(&uri, "%nickname%", identity.nickName);
    return uri;
}

bool CAppInfo::SetURIs(const char* uri, const char* installUri) {
    if (installUri && *installUri && m_strInstallURI != installUri) {
        m_strInstallURI = installUri;
        m_bAvailable = true;
    }
    if (!uri || !*uri || m_strRawURI == uri)
        return true;
    m_strRawURI = uri;
    m_strURI = uri;
    if (m_nAppId == kLobbyId) {
        if (!m_bAvailable)
            return false;
    } else {
        ParseLaunchURI();
    }
    return ResolveURI();
}

void CAppInfo::CopyStateFrom(CAppInfo* other) {
    if (!other || other->m_nAppId != m_nAppId)
        return;
    m_bDownloading = other->m_bDownloading;
    m_nTempBlocked = other->m_nTempBlocked;
    m_nBlockExpiry = other->m_nBlockExpiry;
    m_strBlockMessage = other->m_strBlockMessage;
    m_nCount = other->m_nCount;
}

const char* CAppInfo::GetBlockedReason() const {
    int tag = m_nTagOpen;
    if (tag == 0 && !m_bAvailable)
        tag = 0x10;
    if (tag & 0x04)
        return "@app_temp_closed";
    if (tag & 0x08)
        return "@app_open_closed";
    if (tag & 0x10)
        return "@app_temp_notsupported";
    if (tag & 0x20)
        return m_nAppId == 1040 ? "@app_notsupported_hw" : "@app_notsupported";
    if (m_nDepend == 1 && !m_bHasClass)
        return "@msg_appdepend_class";
    if (m_nDepend == 2 && !m_bHasChild)
        return "@msg_appdepend_child";
    if (m_nTempBlocked)
        return m_strBlockMessage.c_str();
    return nullptr;
}

std::string CAppInfo::GetPackageResName() const {
    if (!m_nReactWeb || !isDigest(m_strReactMD5))
        return std::string();
    size_t start = m_strURI.find("://");
    if (start == std::string::npos)
        return std::string();
    start += 3;
    size_t end = m_strURI.find('?', start);
    std::string path = m_strURI.substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    if (!isSafePath(path))
        return std::string();
    return "reactapp:" + path + "/" + m_strReactMD5 + ".dat";
}

int CAppInfo::CheckPackage() const {
    if (!m_nReactWeb)
        return kNoPackage;
    const std::string resName = GetPackageResName();
    if (resName.empty())
        return kPackageNotLocal;
    cocos2d::CCLog("get React App Info resName=%s\n", resName.c_str());
    const std::string local = CResourceRef(resName.c_str()).GetCachePath(0);
    cocos2d::CCLog("get React App Info localfilename=%s\n", local.c_str());
    vqWebPackageCheck::Options options = m_packageOptions;
    if (m_updatesAllowedNow)
        options.updatesAllowed = m_updatesAllowedNow();
    return vqWebPackageCheck::Check(local, m_strReactMD5, "app/" + std::to_string(m_nAppId) + ".dat", options);
}

bool CAppInfo::IsTempBlockLive() const {
    return m_nTempBlocked && m_nBlockExpiry != 0 && m_nBlockExpiry > (m_now ? m_now() : std::time(nullptr));
}

void CAppInfo::SetTempState(int blocked, const char* message, int seconds) {
    m_nBlockExpiry = 0;
    m_nTempBlocked = blocked;
    if (blocked && seconds > 0)
        m_nBlockExpiry = (m_now ? m_now() : std::time(nullptr)) + seconds;
    m_strBlockMessage = message ? message : "";
}
