#pragma once

#include "runtime/vqServiceSlot.h"

#include <functional>
#include <string>
#include <vector>

// What the start sequence asks of the platform layer and of the permission service. The platform layer
// registers its implementation at start-up; the defaults below are this desktop's own answers.
class vqLaunchPlatform {
public:
    virtual ~vqLaunchPlatform() = default;

    // Launch options stored by the platform; none on the desktop.
    virtual std::string GetLaunchOptions() { return std::string(); }
    // The platform answers "ready" later on the UI thread (AppDelegateBase::OnPlatformReady).
    virtual void OnAppReady();
    // A stable id of this computer; empty when there is none.
    virtual std::string GetDiskSerial();
    virtual bool SetScreenOrientation(int /*angle*/) { return true; }
    // Loads the browser library and hands it the bridge; false without one.
    virtual bool NotifyBrowserApp();
    // The storage permission: always granted on the desktop.
    virtual bool IsStorageGranted() { return true; }
    // Asks for the storage permission; the answer comes back through `answer`.
    virtual void RequestStoragePermission(std::function<void(bool granted)> answer) { answer(true); }
    // Starts this program again with `args`; false when it could not be started.
    virtual bool RestartSelf(const std::vector<std::string>& args);
    virtual void SetScreenSaver(int /*mode*/) {}
    // Asked when the user closes the main window; true lets it close.
    virtual bool ShowShellConfirm() { return true; }
    virtual void ResetIdleTimer() {}
    // The engine view's messages: wheel notches (modifiers, delta, x, y) scroll the registered scroll
    // views under the cursor; hot-key and key notices come as their kind. False: not consumed.
    virtual bool OnViewMessage(int /*kind*/, int /*delta*/, int /*x*/, int /*y*/) { return false; }
    // Told once per process when the launch advert is on.
    virtual void OnAppFirstShown() {}
};

inline vqLaunchPlatform& GetLaunchPlatform() {
    return vqServiceSlot<vqLaunchPlatform>::get();
}
