#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <functional>
#include <string>

class CShareNotice;
class vqJson;

// The version of this client that the platform offers, read from the server's key-value store at most once
// per interval. A newer version shows as the "other" count of the moment-feed counter and global event
// 1031. An installer it names is never run on this desktop.
class vqAppUpdateVersionInfo : public cocos2d::CCObject {
public:
    vqAppUpdateVersionInfo(int clientType, int deviceType, CShareNotice& shareNotice,
                           std::function<int64_t()> now);

    static int PlatformCodeOf(int deviceType);
    // False for null; missing members read as 0 or "".
    bool Parse(vqJson* json);
    const std::string& GetKey();
    // Asks the store unless a request went out less than `interval` seconds ago.
    void Refresh(int64_t interval);
    void OnValue(int result, void* userData, const char* text);

    int GetMinVersion() const { return m_nMinVersion; }
    int GetReminderVersion() const { return m_nReminderVersion; }
    int GetCurVersion() const { return m_nCurVersion; }
    int64_t GetUpdateTime() const { return m_nUpdateTime; }
    const std::string& GetInstallUrl() const { return m_strInstallUrl; }

private:
    int m_nMinVersion = 0;
    int m_nReminderVersion = 0;
    int m_nCurVersion = 0;
    std::string m_strMallAppId;
    int64_t m_nUpdateTime = 0;
    std::string m_strInstallUrl;
    int64_t m_nLastQueryTime = 0;
    int m_nClientType;
    int m_nPlatformCode;
    std::string m_strKey;
    CShareNotice& m_shareNotice;
    std::function<int64_t()> m_now;
};
