#pragma once

#include "app/public/vqClassroomLaunchDelegate.h"

class vqClassShowObject;

// Launch type 2: the class-display board beside a classroom door. It runs turned to landscape, logs
// in with the board's device account, keeps the user from leaving the board's software and drives the
// board object every frame.
class vqClassShowAppLaunchDelegate : public vqClassroomLaunchDelegate {
public:
    static constexpr int kLaunchType = 2;
    static constexpr int kCardReadBuf = 6000;

    vqClassShowAppLaunchDelegate();
    ~vqClassShowAppLaunchDelegate() override;
    static AppLaunchDelegate* Make() { return new vqClassShowAppLaunchDelegate(); }

    bool AllowsSelfQuit() override { return false; }
    bool AllowsOpeningSystemSettings() override { return false; }
    bool AllowsManualInstall() override { return false; }
    bool IsClassBoardMode() override { return true; }
    bool IsNotVendor29() override;
    // The buttons 12220 to 12229 of the board's own dialogs are taken here and need nothing more.
    bool HandleCommand(int command, const char*) override { return command >= 12220 && command <= 12229; }
    // Always landscape at 90 degrees; a frame taller than wide is turned.
    bool GetOrientation(cocos2d::CCEGLView* view, bool resize, bool* landscape, int* angle) override;
    // "vqDivavu_Version_<platform name>".
    void GetVersionKey(std::string* out, const char* platformName) override;
    // Ends the session and lets the waiting scene sign the board in again.
    void ShowWindowAndLogin() override;
    // The board's home page follows when it is due; the login screen does not.
    bool OnLaunchCompleted() override;
    // The board keeps no copy of the options.
    bool Init(vqJson* options) override { return AppLaunchDelegate::Init(options); }
    cocos2d::CCObject* GetModeObject() override;
    vqClassShowObject* GetBoard() { return m_pBoard; }
    void OnTick(float seconds) override;
    void OnPause() override;
    void OnResume() override;
    // Closing the home page's window makes it due again.
    void OnAppWindowClosed(int64_t windowId, int appId) override;
    // A card read (kind 6000) goes to the started board, the log naming only the text's length and end;
    // face engine records (kind 4300) go to the board's face synchronisation.
    bool OnReturnBuf(CReturnBuf* buf) override;
    void CancelRequestsOf(cocos2d::CCObject* scene) override;
    void ReleaseClients() override;

protected:
    bool GetLaunchLogin(vqLaunchLogin* login) override { return GetDeviceLogin(login); }
    // The board's waiting scene and the board know each other.
    bool PrepareWaitingScene(cocos2d::CCScene* scene) override;

private:
    vqClassShowObject* m_pBoard;  // retained
};
