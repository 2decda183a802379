/*
 * Desktop defaults for the start sequence, built on the director, the OS helpers and the browser
 * module.
 */
#include "app/vqLaunchPlatform.h"

#include "app/AppDelegateBase.h"
#include "app/vqBrowserModule.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "os/DeviceInfo.h"
#include "os/Process.h"

void vqLaunchPlatform::OnAppReady() {
    cocos2d::CCDirector::sharedDirector()->runOnUIThread([] {
        // Looked up when the queued call runs, because the application object may be gone by then.
        if (AppDelegateBase* app = GetAppDelegateBase())
            app->OnPlatformReady();
    });
}

std::string vqLaunchPlatform::GetDiskSerial() {
    return os::DeviceInfo::deviceId();
}

bool vqLaunchPlatform::NotifyBrowserApp() {
    vqBrowserModule::Load();
    // The entry point is tested before it is called, then its result must be non-null too.
    return vqBrowserModule::GetApp() && vqBrowserModule::GetApp()() != nullptr;
}

bool vqLaunchPlatform::RestartSelf(const std::vector<std::string>& args) {
    std::string error;
    if (os::Process::restartSelf(args, &error) > 0)
        return true;
    cocos2d::CCLog("restart failed: %s", error.c_str());
    return false;
}
