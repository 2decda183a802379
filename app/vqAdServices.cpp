/*
 * Moves a launch waiting in the services state on to login; other states are ignored.
 */
#include "app/vqAdServices.h"

#include "app/AppDelegateBase.h"

void vqAdServices::StartLaunch(bool) {
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app || app->GetLaunchState() != kLaunchStateServices)
        return;
    app->SetLaunchState(kLaunchStateLaunchLogin);
    app->ContinueLaunch();
}
