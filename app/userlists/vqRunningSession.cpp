#include "app/userlists/vqRunningSession.h"

#include "app/AppDelegateBase.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqSessionDataServices.h"
#include "app/session/vqSessionState.h"
#include "app/switches/vqClientSwitches.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/zones/vqZoneList.h"

#include <ctime>

namespace {

CUserLoginInfo* loggedInUser() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetLoginUserInfo() : nullptr;
}

CVQHttpClient* apiClient() {
    AppDelegateBase* app = GetAppDelegateBase();
    vqApiSvr* server = app ? app->GetApiSvr() : nullptr;
    return server ? server->GetApiSocket() : nullptr;
}

int userId() {
    CUserLoginInfo* user = loggedInUser();
    return user ? user->m_nUserID : 0;
}

int64_t now() {
    return std::time(nullptr);
}

}  // namespace

std::shared_ptr<const vqSessionStoreHost> MakeRunningStoreHost() {
    vqSessionStoreHost host;
    host.apiClient = apiClient;
    host.userId = userId;
    host.userFolder = [] {
        AppDelegateBase* app = GetAppDelegateBase();
        return app && loggedInUser() ? app->GetUserShareDir() : std::string();
    };
    host.userRole = [] {
        CUserLoginInfo* user = loggedInUser();
        return user ? user->m_nUserRole : 0;
    };
    host.now = now;
    host.shareFolder = [] {
        AppDelegateBase* app = GetAppDelegateBase();
        return app ? app->GetShareDir() : std::string();
    };
    return std::make_shared<const vqSessionStoreHost>(std::move(host));
}

vqNameHost MakeRunningNameHost(std::function<vqZoneList&()> zones) {
    vqNameHost host;
    host.apiClient = apiClient;
    host.userId = userId;
    host.ownName = [] {
        CUserLoginInfo* user = loggedInUser();
        return user ? user->m_strUserName : std::string();
    };
    host.now = now;
    host.schoolSystemCode = [zones] { return zones().SchoolStudyYear(); };
    host.schoolModeFlags = [zones] {
        CSchoolInfo* school = zones().GetSchoolRecord();
        return school ? school->SchoolMode() : 0;
    };
    host.zoneDisplayName = [zones](int zoneId, std::string* name) {
        CGroupInfo* zone = zones().FindZone(zoneId);
        if (zone)
            *name = zone->GetDisplayName();
        return zone != nullptr;
    };
    host.refreshOwnLogos = [] { GetSessionDataServices().RefreshOwnLogoImages(); };
    return host;
}

vqClientSwitchHost MakeRunningSwitchHost() {
    vqClientSwitchHost host;
    host.settings = []() -> vqJson* {
        AppDelegateBase* app = GetAppDelegateBase();
        return app ? app->GetShareSettings() : nullptr;
    };
    host.saveSettings = [] {
        if (AppDelegateBase* app = GetAppDelegateBase())
            app->SaveShareSettings();
    };
    host.appSwitches = []() -> vqAppSwitches* {
        AppDelegateBase* app = GetAppDelegateBase();
        return app ? &app->GetAppSwitches() : nullptr;
    };
    host.programVersion = [] {
        AppDelegateBase* app = GetAppDelegateBase();
        return app ? app->GetClientVersion() : 0;
    };
    host.setPageActivityInterval = [](int seconds) {
        if (AppDelegateBase* app = GetAppDelegateBase())
            app->GetClientReports().GetPageActivity().SetInterval(seconds);
    };
    host.launchAdvertising = [](bool on) {
        if (AppDelegateBase* app = GetAppDelegateBase())
            app->SetLaunchAdvertising(on);
    };
    return host;
}

void RequestRunningAppExtInfo(vqClientSwitches* switches) {
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app)
        return;
    const std::string key = std::string("vqAppInfoExtInfo") + app->GetDeviceKindName();
    app->GetKeyValueStore().GetServerValue(key.c_str(), switches, kvcallback_selector(vqClientSwitches::OnAppExtInfo), nullptr);
}

void SetRunningUserBalances(int goldCoins, int coins) {
    if (CUserLoginInfo* user = loggedInUser()) {
        user->m_nGoldCoins = goldCoins;
        user->m_nCoins = coins;
    }
}

void StampRunningTaskMessageTime() {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->SetTaskMessageTime(now());
}
