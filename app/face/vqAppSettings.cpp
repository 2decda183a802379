#include "app/public/vqAppSettings.h"

#include "app/AppDelegateBase.h"
#include "app/switches/vqClientSwitches.h"
#include "app/userlists/vqUserDataStores.h"

namespace vqApp {

vqJson* GetShareSettings() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetShareSettings() : nullptr;
}

bool SaveShareSettings() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->SaveShareSettings();
}

vqJson* GetUserSettings() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetUserSettings() : nullptr;
}

bool SaveUserSettings() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->SaveUserSettings();
}

int GetAppId() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetAppId() : 0;
}

int GetClientVersion() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetClientVersion() : 0;
}

int GetDeviceKind() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetDeviceKind() : 0;
}

bool IsPayEnabled() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->IsPayEnabled();
}

bool IsLandscape() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->IsLandscape();
}

int GetSpeechProvider(int fallback) {
    // Only the session's own stores carry the client switches; a stand-in provider has none.
    auto* stores = dynamic_cast<vqUserDataStores*>(&GetSessionDataServices());
    return stores ? stores->Switches().SpeechProvider() : fallback;
}

}  // namespace vqApp
