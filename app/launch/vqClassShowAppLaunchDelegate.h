#pragma once

#include "app/launch/vqClassroomLaunchDelegate.h"

// Launch type 2: the class-display board beside a classroom door. It runs turned to landscape, logs
// in with the board's device account and keeps the user from leaving the board's software.
class vqClassShowAppLaunchDelegate : public vqClassroomLaunchDelegate {
public:
    static constexpr int kLaunchType = 2;

    vqClassShowAppLaunchDelegate() : vqClassroomLaunchDelegate(kLaunchType) {}
    static AppLaunchDelegate* Make() { return new vqClassShowAppLaunchDelegate(); }

    bool AllowsSelfQuit() override { return false; }
    bool AllowsOpeningSystemSettings() override { return false; }
    bool AllowsManualInstall() override { return false; }
    bool IsClassBoardMode() override { return true; }
    // The buttons 12220 to 12229 of the board's own dialogs are taken here and need nothing more.
    bool HandleCommand(int command, const char*) override { return command >= 12220 && command <= 12229; }
    // Always landscape at 90 degrees; a frame taller than wide is turned.
    bool GetOrientation(cocos2d::CCEGLView* view, bool resize, bool* landscape, int* angle) override;
    // "vqDivavu_Version_<platform name>".
    void GetVersionKey(std::string* out, const char* platformName) override;
    // Ends the session and lets the waiting scene sign the board in again.
    void ShowWindowAndLogin() override;
    // The board's home page follows; the login screen does not.
    bool OnLaunchCompleted() override;
    // The board keeps no copy of the options.
    bool Init(vqJson* options) override { return AppLaunchDelegate::Init(options); }

protected:
    bool GetLaunchLogin(vqLaunchLogin* login) override { return GetDeviceLogin(login); }
};
