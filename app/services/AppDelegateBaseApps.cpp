// The application object's answers about apps: whether one may run, the name of its logo and the
// installed version of an outside program.

#include "app/AppDelegateBase.h"
#include "runtime/CPlatformInterface.h"

#include <algorithm>

bool AppDelegateBase::IsAppAllowed(int appId) {
    const vqAppSwitches& switches = GetAppSwitches();
    if (switches.paidAppsBanned && IsAppPaid(appId))
        return false;
    return std::find(switches.bannedAppIds.begin(), switches.bannedAppIds.end(), appId) ==
           switches.bannedAppIds.end();
}

std::string AppDelegateBase::GetAppLogoResource(int appId) {
    return "applogov18:" + std::to_string(appId);
}

int AppDelegateBase::GetInstalledAppVersion(const std::string& launchUri) {
    return GetPlatformInterface().GetAppVersion(launchUri);
}
