/*
 * Lets callers outside the launch code query the launch and move it on, chiefly past the advert
 * stage, which is the state kLaunchStateServices.
 */
#include "app/public/vqAppLaunch.h"

#include "app/face/vqAppFace.h"
#include "app/launch/vqTeachToolLaunchDelegate.h"

namespace vqApp {

AppLaunchDelegate* GetLaunchDelegate() {
    return AskApp([](AppDelegateBase& app) { return app.GetLaunchDelegate(); }, nullptr);
}

bool RestartLaunch() {
    return AskApp([](AppDelegateBase& app) { return app.RestartLaunch(); }, false);
}

bool IsLaunchAdvertStage() {
    return AskApp([](AppDelegateBase& app) { return app.GetLaunchState() == kLaunchStateServices; }, false);
}

void EndLaunchAdvertStage() {
    TellApp([](AppDelegateBase& app) {
        // Acts only in the advert stage, so a late or repeated call cannot pull a launch that has
        // moved on back to the login state.
        if (app.GetLaunchState() != kLaunchStateServices)
            return;
        app.SetLaunchState(kLaunchStateLaunchLogin);
        app.ContinueLaunch();
    });
}

void ShowWindowAndLogin() {
    TellApp([](AppDelegateBase& app) { app.GetLaunchQuestions().ShowWindowAndLogin(); });
}

bool IsLessonPreparation() {
    return vqBeiKeIDEAppLaunchDelegate::IsLessonPreparation();
}

}  // namespace vqApp
