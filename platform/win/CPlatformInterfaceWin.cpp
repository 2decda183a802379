#include "platform/win/CPlatformInterfaceWin.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "os/DeviceInfo.h"
#include "os/Process.h"
#include "platform/win/vqBrowserModule.h"
#include "runtime/vqAppServices.h"

std::string CPlatformInterfaceWin::GetDiskSerial() {
    return os::DeviceInfo::deviceId();
}

void CPlatformInterfaceWin::OnAppReady() {
    cocos2d::CCDirector::sharedDirector()->runOnUIThread([] { GetAppServices().OnPlatformReady(); });
}

bool CPlatformInterfaceWin::NotifyBrowserApp() {
    vqBrowserModule::Load();
    return vqBrowserModule::GetApp() && vqBrowserModule::GetApp()() != nullptr;
}

bool CPlatformInterfaceWin::RestartSelf(const std::vector<std::string>& args) {
    std::string error;
    if (os::Process::restartSelf(args, &error) > 0)
        return true;
    cocos2d::CCLog("restart failed: %s", error.c_str());
    return false;
}
