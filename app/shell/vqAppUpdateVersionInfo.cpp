/*
 * Queries the server's key-value store for the client's version record and turns the answer into a
 * notice. Refresh sends the query under a key made of client type and platform code; OnValue
 * receives the text, parses it, sets or clears the notice and fires the global event.
 */
#include "app/shell/vqAppUpdateVersionInfo.h"

#include "app/AppDelegateBase.h"
#include "app/counters/CShareNotice.h"
#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"

#include <cstdio>

vqAppUpdateVersionInfo::vqAppUpdateVersionInfo(int clientType, int deviceType, CShareNotice& shareNotice,
                                               std::function<int64_t()> now)
    : m_nClientType(clientType),
      m_nPlatformCode(PlatformCodeOf(deviceType)),
      m_shareNotice(shareNotice),
      m_now(std::move(now)) {}

int vqAppUpdateVersionInfo::PlatformCodeOf(int deviceType) {
    switch (deviceType) {
        case 4:
        case 5:
            return 4;
        case 6:
        case 7:
            return 6;
        default:
            return 2;
    }
}

bool vqAppUpdateVersionInfo::Parse(vqJson* json) {
    if (!json)
        return false;
    m_nMinVersion = json->getInt("MinVersion", 0);
    m_nReminderVersion = json->getInt("ReminderVersion", 0);
    m_nCurVersion = json->getInt("CurVersion", 0);
    m_strMallAppId = json->getString("mallAppID", "");
    m_nUpdateTime = json->getInt("UpdateTime", 0);
    m_strInstallUrl = json->getString("InstallUrl", "");
    return true;
}

// Client type 3 on device type 5 has platform code 4, so the key is "vqshell_3_4_ver_info". The
// reference points at a member that each call rewrites.
const std::string& vqAppUpdateVersionInfo::GetKey() {
    char key[64];
    std::snprintf(key, sizeof key, "vqshell_%0d_%0d_ver_info", m_nClientType, m_nPlatformCode);
    m_strKey = key;
    return m_strKey;
}

void vqAppUpdateVersionInfo::Refresh(int64_t interval) {
    int64_t now = m_now();
    // Zero means no request yet. With an interval of 3600 and a last query at 1000, a call at 4599
    // returns here and one at 4600 goes on.
    if (m_nLastQueryTime != 0 && now - m_nLastQueryTime < interval)
        return;
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app)
        return;
    // Noted when the request goes out, so a failed answer also waits for the interval; a call
    // without an application object does not use it up.
    m_nLastQueryTime = now;
    app->GetKeyValueStore().GetServerValue(GetKey().c_str(), this, kvcallback_selector(vqAppUpdateVersionInfo::OnValue),
                        nullptr);
}

void vqAppUpdateVersionInfo::OnValue(int result, void*, const char* text) {
    if (result != 0 || !text || !*text)
        return;
    vqJson value;
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app || !value.parse(text) || !Parse(&value))
        return;
    // Cleared first, so an earlier notice goes away when it no longer applies. The limit is
    // inclusive: with a reminder version of 120, client 120 gets the notice and 121 does not.
    m_shareNotice.ClearOther();
    if (app->GetClientVersion() <= m_nReminderVersion)
        m_shareNotice.RaiseOther();
    CGlobalEvent::Fire(vqEvents::kUpdateKnown, nullptr, nullptr);
}
