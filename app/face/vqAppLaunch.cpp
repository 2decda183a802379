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

void ShowWindowAndLogin() {
    TellApp([](AppDelegateBase& app) { app.GetLaunchQuestions().ShowWindowAndLogin(); });
}

bool IsLessonPreparation() {
    return vqBeiKeIDEAppLaunchDelegate::IsLessonPreparation();
}

}  // namespace vqApp
