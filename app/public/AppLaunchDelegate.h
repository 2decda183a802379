#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCEGLView;
class CCScene;
}  // namespace cocos2d
class CReturnBuf;
class vqJson;

// A launch scene that follows the launch states implements this; the delegate forwards every change.
class vqLaunchStateListener {
public:
    virtual ~vqLaunchStateListener() = default;
    virtual void OnLaunchStateChanged(int state) = 0;
};

// The strategy object of a launch mode: the application object asks it at every step where the normal
// client and the classroom modes differ. This class is the normal client; the classroom modes derive
// from it and register by launch type (app/public/vqLaunchTypes.h).
class AppLaunchDelegate : public cocos2d::CCObject {
public:
    AppLaunchDelegate();
    ~AppLaunchDelegate() override;

    // The launch-mode factory: null options mean the normal client; a "launchtype" outside 1 to 6, or
    // one whose mode is not registered, gives null. The result is autoreleased.
    static AppLaunchDelegate* Create(vqJson* options);

    virtual bool ShowLaunchScene();
    virtual cocos2d::CCScene* GetLaunchScene() { return m_pLaunchScene; }
    virtual void OnLaunchSceneReleased(cocos2d::CCScene* scene);
    virtual bool UsesLaunchAd() { return false; }
    virtual bool ShowsFirstRunConsent() { return false; }
    virtual bool WaitsForLaunchLogin() { return false; }
    virtual bool StartLaunchLogin() { return false; }
    virtual void OnLaunchStateChanged(int state);
    virtual bool EnableAutoStart() { return false; }
    virtual bool DisableAutoStart() { return false; }
    virtual bool IsAutoStartEnabled() { return false; }
    virtual int GetWindowIconId() { return 999; }
    virtual int GetSmallIconId() { return GetWindowIconId(); }
    virtual const char* GetWindowTitle();
    virtual const char* GetShortName() { return m_strShortName.c_str(); }
    virtual const char* GetWindowClassName();
    virtual const char* GetDisplayTitle();
    virtual const char* GetShellConfirmText();
    // Skins: both read "ui/shell/shell.json", store the choice in the settings and restart.
    virtual void SelectSkin(int index);
    virtual void ToggleScaleSkin();
    // Starts the program again with "/processID:<this process>" and quits.
    virtual void Restart();
    // False when closing the main window quits at once, without asking.
    virtual bool UsesClosePrompt() { return true; }
    // True when the mode decides the orientation itself (it then sets both outputs).
    virtual bool GetOrientation(cocos2d::CCEGLView* view, bool resize, bool* landscape, int* angle);
    virtual void ShowMainWindow(cocos2d::CCEGLView* view);
    virtual bool IsSpecialLaunchMode() { return false; }
    virtual bool AllowsSelfQuit() { return true; }
    virtual bool AllowsOpeningSystemSettings() { return true; }
    virtual bool CanStartApps() { return true; }
    virtual bool IsIMEnabled() { return true; }
    virtual bool ShowsRateEntry() { return true; }
    // The reminder of the time spent online.
    virtual bool AllowsOnlineTimeTip() { return true; }
    virtual bool AllowsManualInstall() { return true; }
    virtual bool IsClassBoardMode() { return false; }
    // False only on a board of vendor 29.
    virtual bool IsNotVendor29() { return true; }
    virtual cocos2d::CCObject* GetModeObject() { return nullptr; }
    // "vqApp_Version_<platform name>".
    virtual void GetVersionKey(std::string* out, const char* platformName);
    virtual bool HandleCommand(int command, const char* data);
    // The application's tick, with the seconds since the previous one.
    virtual void OnTick(float /*seconds*/) {}
    // False when the mode keeps running as it is while the window is in the background.
    virtual bool HandlesBackground() { return true; }
    virtual void OnPause() {}
    virtual void OnResume() {}
    // The application closed the web window of an app.
    virtual void OnAppWindowClosed(int64_t /*windowId*/, int /*appId*/) {}
    // A return buffer no built-in handler took; true when the mode took it.
    virtual bool OnReturnBuf(CReturnBuf* /*buf*/) { return false; }
    virtual bool HandleDeviceEvent(int event);
    virtual void OnDeviceSignal(int a, int b, int signal);
    // After a login reply was accepted.
    virtual void PrepareIM() {}
    // The login again: the session ends and the login screen shows.
    virtual void ShowWindowAndLogin();
    virtual bool ShowLaunchWaitingScene() { return false; }
    // Hands the launcher its three tasks (normal client, class tools, class IDE).
    virtual bool OnLaunchCompleted();
    virtual const char* GetLaunchParam() { return m_strLaunchParam.c_str(); }
    virtual bool AllowsPayment() { return true; }
    virtual void CancelRequestsOf(cocos2d::CCObject* scene);
    virtual void ReleaseClients() {}
    // Hooks around closing the registered sockets; the normal client needs none.
    virtual void OnBeforeSocketShutdown() {}
    virtual void OnAfterSocketShutdown() {}
    virtual bool Init(vqJson* options);

    // The launcher's tasks as the JSON array handed to the platform.
    static std::string BuildJumpListTasks();

protected:
    int m_nState = 1;
    cocos2d::CCScene* m_pLaunchScene = nullptr;  // retained while shown
    std::string m_strTitleText;
    std::string m_strShortName;
    std::string m_strDisplayTitle;
    std::string m_strLaunchParam;

    // Keeps `scene` (retained) as the launch scene in place of the one kept before.
    void KeepLaunchScene(cocos2d::CCScene* scene);
    // Restart() with the launch text the new process starts in (none: the normal client).
    void RestartWith(const char* launchText);
    // Makes `scene` the running scene; with `toRoot` the scenes pushed on the launch scene go first.
    static void RunScene(cocos2d::CCScene* scene, bool toRoot);

private:
    bool ReadShellSkins(vqJson* shell);
    void StoreSkinAndRestart(const char* key, int value);
};
