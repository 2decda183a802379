#include "platform/win/CPlatformInterfaceWin.h"

#include "engine/core/CCCommon.h"
#include "os/DeviceInfo.h"
#include "os/Process.h"
#include "platform/win/vqBrowserModule.h"
#include "runtime/vqAppServices.h"

std::string CPlatformInterfaceWin::GetDiskSerial() {
    return os::DeviceInfo::deviceId();
}

namespace {

// The return buffer that tells the application the platform is ready.
constexpr int kBufPlatformReady = 41;

}  // namespace

void CPlatformInterfaceWin::OnAppReady() {
    GetAppServices().PostReturnBuf(kBufPlatformReady, 0, 0, 0, 0, nullptr);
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
