#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <functional>
#include <string>

class CShareNotice;
class vqJson;

// The parent program's record of the newest version published under "vqApp_Version_<platform>" in the
// server's key-value store. A version above the client's raises the share notice's new-version count once
// for each newer version seen; no event is fired.
class vqParentVersionInfo : public cocos2d::CCObject {
public:
    vqParentVersionInfo(CShareNotice& shareNotice, std::function<int64_t()> now);

    // Asks the store unless a check ran less than `interval` seconds ago; a check time later than now
    // (the clock was set back) counts as due.
    void Check(int64_t interval);
    // False, with the device kind back at 0, when "DeviceType" does not fit the application's kind.
    bool Parse(vqJson* json);
    void OnAppVersionReply(int result, void* userData, const char* text);

    int GetVersion() const { return m_nVersion; }
    int GetCurVersion() const { return m_nCurVersion; }
    int64_t GetUpdateTime() const { return m_nUpdateTime; }
    const std::string& GetInstallUrl() const { return m_strInstallUrl; }
    int GetDeviceKind() const { return m_nDeviceKind; }

private:
    int m_nVersion = 0;
    int m_nCurVersion = 0;
    int64_t m_nUpdateTime = 0;
    std::string m_strInstallUrl;
    int m_nDeviceKind = 0;
    int64_t m_nLastCheckTime = 0;
    // The newest version that raised the count.
    int m_nCountedVersion = 0;
    CShareNotice& m_shareNotice;
    std::function<int64_t()> m_now;
};
