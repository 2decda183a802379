#pragma once

#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <string>

// The running program: its own app scheme and those of installed apps, the launch text it was started with,
// the program that launched it, its window frame and its end. UI thread.
class vqAppLaunchServices {
public:
    static constexpr const char* kServiceName = "vqAppLaunchServices";
    virtual ~vqAppLaunchServices() = default;

    // The running application's own URI scheme (the name of its lobby app) and the package id recorded for
    // an app's scheme ("" when none is).
    virtual std::string GetOwnAppScheme() { return "vqshell"; }
    virtual std::string GetPackageIdOfApp(const std::string& /*appName*/) { return std::string(); }
    // The launch text the program was started with (a start URI or launch options); "" once cleared.
    virtual std::string GetLaunchText() { return std::string(); }
    virtual void ClearLaunchText() {}
    // Ends the client as its own quit does.
    virtual void QuitApp() {}
    // Hands {code, text} to the program that launched the client and waits for its result over the
    // single-instance channel (a text of 1,024 bytes or more goes as empty); false when none waits.
    virtual bool ReplyToLaunchingProgram(int /*code*/, const std::string& /*text*/) { return false; }
    // A command of the main window's frame (title-bar buttons, the tray icon, the frame's own messages).
    virtual void OnWindowCommand(int /*message*/, intptr_t /*parameter*/) {}
};

inline vqAppLaunchServices& GetAppLaunchServices() {
    return vqServiceSlot<vqAppLaunchServices>::get();
}
