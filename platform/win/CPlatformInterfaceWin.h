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
};
