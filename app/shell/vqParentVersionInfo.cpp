#include "app/shell/vqParentVersionInfo.h"

#include "app/AppDelegateBase.h"
#include "app/counters/CShareNotice.h"
#include "base/vqJson.h"

#include <algorithm>
#include <utility>

namespace {

// The "DeviceType" a reply names for each device kind of the application.
int replyDeviceTypeOf(int deviceKind) {
    switch (deviceKind) {
        case 4:
        case 5:
            return 1;
        case 6:
        case 7:
            return 2;
        default:
            return 0;
    }
}

// The store's value must be a JSON object; an array root parses too.
bool isObjectText(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n')
        ++text;
    return *text == '{';
}

}  // namespace

vqParentVersionInfo::vqParentVersionInfo(CShareNotice& shareNotice, std::function<int64_t()> now)
    : m_shareNotice(shareNotice), m_now(std::move(now)) {}

void vqParentVersionInfo::Check(int64_t interval) {
    const int64_t now = m_now();
    if (m_nLastCheckTime != 0 && now >= m_nLastCheckTime && now - m_nLastCheckTime < interval)
        return;
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app)
        return;
    m_nLastCheckTime = now;
    std::string key;
    app->GetLaunchQuestions().GetVersionKey(&key, m_nDeviceKind);
    if (key.empty())
        return;
    app->GetKeyValueStore().GetServerValue(key.c_str(), this, kvcallback_selector(vqParentVersionInfo::OnAppVersionReply),
                        nullptr);
}

bool vqParentVersionInfo::Parse(vqJson* json) {
    AppDelegateBase* app = GetAppDelegateBase();
    if (!json || !app)
        return false;
    const int kind = app->GetDeviceKind();
    if (json->getInt("DeviceType", 0) != replyDeviceTypeOf(kind)) {
        m_nDeviceKind = 0;
        return false;
    }
    m_nDeviceKind = kind;
    m_nVersion = json->getInt("Version", 0);
    m_nCurVersion = std::max(json->getInt("CurVersion", 0), m_nVersion);
    m_nUpdateTime = json->getInt64("UpdateTime", 0);
    m_strInstallUrl = json->getString("InstallUrl", "");
    return true;
}

void vqParentVersionInfo::OnAppVersionReply(int result, void*, const char* text) {
    if (result != 0 || !text || !*text)
        return;
    vqJson reply;
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app || !isObjectText(text) || !reply.parse(text) || !Parse(&reply))
        return;
    // One badge for one new version, however often the same reply comes back.
    if (m_nVersion > app->GetClientVersion() && m_nVersion > m_nCountedVersion) {
        m_nCountedVersion = m_nVersion;
        m_shareNotice.RaiseOther();
    }
}
