/*
 * Reads and changes settings kept by the application: the shared and user JSON settings, device
 * and version facts, share addresses and per-chat options. The values live in the application's
 * own objects and this code keeps no copy. Without an application, getters return a neutral
 * fallback and setters do nothing; the settings pointers are then null and must be checked.
 */
#include "app/public/vqAppSettings.h"

#include "app/face/vqAppFace.h"
#include "runtime/vqUrlKinds.h"
#include "app/start/vqCommandLine.h"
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

void ApplyNetSettings() {
    // The lambda returns true only because AskApp needs a value to return; the result is
    // discarded, so callers learn nothing about success.
    AskApp(
        [](AppDelegateBase& app) {
            app.ApplyNetSettings();
            return true;
        },
        false);
}

vqJson* GetUserSettings() {
    return AskApp([](AppDelegateBase& app) { return app.GetUserSettings(); }, nullptr);
}

bool SaveUserSettings() {
    return AskApp([](AppDelegateBase& app) { return app.SaveUserSettings(); }, false);
}

bool SaveSoundSetting(const char* value) {
    return AskApp([value](AppDelegateBase& app) { return app.SaveSoundSetting(value); }, false);
}

bool IsPersonalisedAdOn() {
    return AskApp([](AppDelegateBase& app) { return app.IsPersonalisedAdOn(); }, false);
}

void SetAdPersonalRecommend(bool on) {
    AskApp(
        [on](AppDelegateBase& app) {
            app.SetAdPersonalRecommend(on);
            return true;
        },
        false);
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

std::string GetAuthorizeUrl() {
    // The address is derived from the kOpenServer entry on each call, so a changed entry shows up
    // in the next answer.
    return AskApp(
        [](AppDelegateBase& app) { return AuthorizeUrlOf(app.GetServerEntries().Get(vqServerEntries::kOpenServer)); },
        std::string());
}

int GetDeviceKind() {
    return AskApp([](AppDelegateBase& app) { return app.GetDeviceKind(); }, 0);
}

std::string GetMarketName() {
    return AskApp(
        [](AppDelegateBase& app) {
            vqJson* market = app.GetAppMarket();
            // The market JSON may be null even with an application, and a missing "market" key
            // also gives an empty name.
            return market ? std::string(market->getString("market", "")) : std::string();
        },
        std::string());
}

bool IsPayEnabled() {
    return AskApp([](AppDelegateBase& app) { return app.GetLaunchQuestions().IsPayEnabled(); }, false);
}

bool IsSuperEditor() {
    return vqIsSuperEditor();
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
    // The same default covers both cases, missing settings and a missing key, so callers get a
    // usable number either way.
    return settings ? settings->getChildInt("setting", "RegionRuleProvince", kDefaultProvince)
                    : kDefaultProvince;
}

std::string GetShareServer() {
    return AskApp([](AppDelegateBase& app) { return app.GetServerEntries().GetShareServer(); }, std::string());
}

std::string GetBlogShareUrl() {
    // The lambda returns a copy of the string, so the result stays valid if the login values
    // change later.
    return AskApp([](AppDelegateBase& app) { return app.GetLoginAppValues().blogShareUrl; }, std::string());
}

std::string GetReaderShareUrl() {
    return AskApp([](AppDelegateBase& app) { return app.GetLoginAppValues().readerShareUrl; }, std::string());
}

std::string GetShareServerHost() {
    std::string host = GetShareServer();
    for (const std::string scheme : {"http://", "https://"}) {
        if (host.compare(0, scheme.size(), scheme) == 0)
            host.erase(0, scheme.size());
    }
    return host;
}

int64_t GetSessionStickTime(const std::string& key) {
    // Unlike the setter, which takes a bool, the getter answers a 64-bit number; 0 is the answer
    // without an application.
    return AskApp([&](AppDelegateBase& app) { return app.GetChatSettings().GetStick(key.c_str()); }, int64_t{0});
}

void SetSessionStick(const std::string& key, bool on) {
    TellApp([&](AppDelegateBase& app) { app.GetChatSettings().SetStick(key.c_str(), on); });
}

bool IsRingOn(const std::string& key) {
    // The fallback is true, unlike the other yes/no questions here, so a chat rings unless the
    // application says otherwise.
    return AskApp([&](AppDelegateBase& app) { return app.GetChatSettings().IsRingOn(key.c_str()); }, true);
}

void SetRingOn(const std::string& key, bool on) {
    TellApp([&](AppDelegateBase& app) { app.GetChatSettings().SetRing(key.c_str(), on); });
}

std::string GetChatBackground(const std::string& key) {
    return AskApp(
        [&](AppDelegateBase& app) {
            const char* path = app.GetChatSettings().GetChatBackground(key.c_str());
            // The stored path may be null, and building a std::string from a null pointer is
            // undefined, so null becomes an empty string.
            return std::string(path ? path : "");
        },
        std::string());
}

void SetChatBackground(const std::string& key, const std::string& path) {
    TellApp([&](AppDelegateBase& app) { app.GetChatSettings().SetChatBackground(key.c_str(), path.c_str()); });
}

}  // namespace vqApp
