#include "app/public/vqAppSettings.h"

#include "app/face/vqAppFace.h"
#include "app/switches/vqClientSwitches.h"
#include "base/vqJson.h"
#include "app/userlists/vqUserDataStores.h"

namespace vqApp {

vqJson* GetShareSettings() {
    return AskApp([](AppDelegateBase& app) { return app.GetShareSettings(); }, nullptr);
}

bool SaveShareSettings() {
    return AskApp([](AppDelegateBase& app) { return app.SaveShareSettings(); }, false);
}

vqJson* GetUserSettings() {
    return AskApp([](AppDelegateBase& app) { return app.GetUserSettings(); }, nullptr);
}

bool SaveUserSettings() {
    return AskApp([](AppDelegateBase& app) { return app.SaveUserSettings(); }, false);
}

int GetAppId() {
    return AskApp([](AppDelegateBase& app) { return app.GetAppId(); }, 0);
}

std::string GetDeviceName() {
    return AskApp([](AppDelegateBase& app) { return app.GetDeviceName(); }, std::string());
}

int GetClientVersion() {
    return AskApp([](AppDelegateBase& app) { return app.GetClientVersion(); }, 0);
}

int GetDeviceKind() {
    return AskApp([](AppDelegateBase& app) { return app.GetDeviceKind(); }, 0);
}

bool IsPayEnabled() {
    return AskApp([](AppDelegateBase& app) { return app.IsPayEnabled(); }, false);
}

bool IsLandscape() {
    return AskApp([](AppDelegateBase& app) { return app.GetWindowShape().IsLandscape(); }, false);
}

int GetSpeechProvider(int fallback) {
    // Only the session's own stores carry the client switches; a stand-in provider has none.
    auto* stores = dynamic_cast<vqUserDataStores*>(&GetSessionDataServices());
    return stores ? stores->Switches().SpeechProvider() : fallback;
}

int GetRegionRuleProvince() {
    constexpr int kDefaultProvince = 440000;
    vqJson* settings = GetShareSettings();
    return settings ? settings->getChildInt("setting", "RegionRuleProvince", kDefaultProvince)
                    : kDefaultProvince;
}

std::string GetShareServer() {
    return AskApp([](AppDelegateBase& app) { return app.GetShareServer(); }, std::string());
}

}  // namespace vqApp
