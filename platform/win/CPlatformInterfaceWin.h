#pragma once

#include "runtime/CPlatformInterface.h"

// The platform services on this desktop. What the system has no counterpart for keeps the interface's
// default answer.
class CPlatformInterfaceWin : public CPlatformInterface {
public:
    std::string GetDiskSerial() override;
    // Answers on the UI thread, through the application object.
    void OnAppReady() override;
    bool NotifyBrowserApp() override;
    bool RestartSelf(const std::vector<std::string>& args) override;
    // http and https addresses only, through the desktop's opener (one argument, no shell).
    bool OpenUrlInBrowser(const std::string& url) override;
    bool LaunchApp(const std::string& uri) override;
};
