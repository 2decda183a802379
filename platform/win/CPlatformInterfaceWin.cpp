#include "platform/win/CPlatformInterfaceWin.h"

#include "engine/core/CCCommon.h"
#include "os/DeviceInfo.h"
#include "os/Process.h"
#include "platform/win/vqBrowserModule.h"
#include "platform/win/vqCompanionLauncher.h"
#include "runtime/vqAppServices.h"

#include <strings.h>

#include <cstring>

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

bool CPlatformInterfaceWin::OpenUrlInBrowser(const std::string& url) {
    const bool web = strncasecmp(url.c_str(), "http://", std::strlen("http://")) == 0 ||
                     strncasecmp(url.c_str(), "https://", std::strlen("https://")) == 0;
    if (!web)
        return false;
    std::string error;
    if (os::Process::openWithDefaultProgram(url, &error))
        return true;
    cocos2d::CCLog("browser not opened: %s", error.c_str());
    return false;
}

bool CPlatformInterfaceWin::LaunchApp(const std::string& uri) {
    return vqCompanionLauncher().Launch(uri);
}
