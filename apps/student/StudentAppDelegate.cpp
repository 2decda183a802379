#include "apps/student/StudentAppDelegate.h"

#include "app/AppLaunchDelegate.h"

// The shell's application object sets the platform's app id and the client version; until it stands
// between this class and the base, they are set here.
StudentAppDelegate::StudentAppDelegate() {
    m_nAppId = 201;
    m_nClientVersion = 274;
}

// App 11 is the lobby: its name is the launch mode's short name, which names the per-mode folder.
const char* StudentAppDelegate::GetAppNameById(int appId) {
    if (appId == 11 && GetLaunchDelegate())
        return GetLaunchDelegate()->GetShortName();
    return AppDelegateBase::GetAppNameById(appId);
}
