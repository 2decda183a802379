#pragma once

#include "engine/core/CCGeometry.h"
#include "runtime/vqJumpList.h"
#include "runtime/vqServiceSlot.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cocos2d::extension {
class CCScrollView;
}

// The platform services: every part of the client reaches the host system through this one object
// (device facts, the window, the launcher, permissions, media, wheel scrolling). The platform layer
// registers its implementation at start-up. The defaults are the answers of a host that has none of
// these facilities; where the desktop always answers the same, the default is that answer.
class CPlatformInterface {
public:
    static constexpr const char* kServiceName = "CPlatformInterface";
    virtual ~CPlatformInterface() = default;

    // Device and system facts.
    virtual std::string GetOSName() { return std::string(); }
    virtual std::string GetOSVersion() { return std::string(); }
    virtual std::string GetDeviceMaker() { return std::string(); }
    virtual int GetConnectionType() { return 0; }
    virtual int GetNetworkType() { return 0; }
    // Never on the desktop.
    virtual bool IsMobileNetwork() { return false; }
    virtual int GetDeviceType() { return 0; }
    virtual void GetScreenSize(int* width, int* height) {
        if (width)
            *width = 0;
        if (height)
            *height = 0;
    }
    // A stable id of this computer; empty when there is none.
    virtual std::string GetDiskSerial() { return std::string(); }
    // The hardware address the servers know this computer by, "XX-XX-...".
    virtual std::string GetMacAddress() { return std::string(); }
    // The address the servers see this computer under; empty when it has none.
    virtual std::string GetHostIp() { return std::string(); }
    virtual std::string GetUserAgent() { return std::string(); }
    // The device identifier and serial that ad requests carry.
    virtual std::string GetDeviceId() { return std::string(); }
    virtual std::string GetDeviceSerial() { return std::string(); }
    // The folder of the running program.
    virtual std::string GetProgramDir() { return std::string(); }

    // The window.
    // The mouse position in the client area of the engine's window, Y counted from the top.
    virtual cocos2d::CCPoint GetCursorClientPosition() { return cocos2d::CCPoint(0, 0); }
    // The offset of the engine's view inside its window.
    virtual cocos2d::CCPoint GetViewOffset() { return cocos2d::CCPoint(0, 0); }
    // The desktop's work area (the screen less its task bars).
    virtual cocos2d::CCSize GetWorkAreaSize() { return cocos2d::CCSize(); }
    virtual void ResizeGLView(bool /*maximised*/, int /*width*/, int /*height*/) {}
    virtual void SetMainWindowTopMost(bool /*topMost*/) {}
    // Shows the main window when hidden, restores it when minimised and makes it the foreground window.
    virtual void BringMainWindowToFront() {}
    virtual void SetStatusBarColor(int /*argb*/, int /*unused*/, bool /*flag*/) {}
    virtual bool SetScreenOrientation(int /*angle*/) { return true; }
    virtual void SetScreenSaver(int /*mode*/) {}
    // Asked when the user closes the main window; true lets it close.
    virtual bool ShowShellConfirm() { return true; }
    // The tray: a balloon (title, text; tip becomes the tray icon's tip) and hiding the main window in it.
    // False where the desktop has no tray.
    virtual bool ShowTrayBalloon(const std::string& /*title*/, const std::string& /*text*/,
                                 const std::string& /*tip*/) {
        return false;
    }
    virtual bool HideMainWindowToTray() { return false; }

    // Start-up and the launcher.
    // Launch options stored by the platform; none on the desktop.
    virtual std::string GetLaunchOptions() { return std::string(); }
    // The platform answers "ready" with a return buffer of type 41 (vqAppServices::PostReturnBuf).
    virtual void OnAppReady() {}
    // Told once per process when the launch advert is on.
    virtual void OnAppFirstShown() {}
    // Loads the browser library and hands it the bridge; false without one.
    virtual bool NotifyBrowserApp() { return false; }
    // Starts this program again with `args`; false when it could not be started.
    virtual bool RestartSelf(const std::vector<std::string>& /*args*/) { return false; }
    // Opens a web address in the user's browser; false when it was not opened (only http and https
    // addresses are).
    virtual bool OpenUrlInBrowser(const std::string& /*url*/) { return false; }
    // Starts the companion program a URI names; false when it is not a known, installed program.
    virtual bool LaunchApp(const std::string& /*uri*/) { return false; }
    // The installed version of the companion program a URI names; -1 when it is not installed.
    virtual int GetAppVersion(const std::string& /*uri*/) { return -1; }
    // A usage event (app and button clicks) with its JSON text; the desktop keeps none.
    virtual void ReportStatEvent(const std::string& /*name*/, const std::string& /*json*/, int /*value*/) {}
    // A fresh id for a request whose answer comes back later; ids start at 1.
    virtual int NextRequestId() { return m_nextRequestId++; }
    // Leaves for the system when nobody waits for the client's result; the desktop stays.
    virtual void ExitToSystem() {}
    // Replaces the launcher's user tasks; false when the list cannot be replaced.
    virtual bool ReplaceJumpListTasks(const std::vector<vqJumpListTask>& /*tasks*/) { return false; }

    // Permissions: the storage permission is always granted on the desktop.
    virtual bool IsStorageGranted() { return true; }
    // Asks for the storage permission; the answer comes back through `answer`.
    virtual void RequestStoragePermission(std::function<void(bool granted)> answer) { answer(true); }

    // Pages' and features' permission questions. The answers to CheckAuthPermission come back as a
    // return buffer of type 4000 whose id is the authorisation name.
    virtual std::map<std::string, bool> RequestPermissions(const std::vector<std::string>& /*names*/) {
        return {};
    }
    virtual void CheckAuthPermission(int /*authName*/, const std::vector<std::string>& /*keys*/) {}
    void CheckAuthPermissionKey(int authName, const std::string& key) {
        CheckAuthPermission(authName, {key});
    }

    // One diagnostic line, written as "tag: text".
    virtual void LogMessage(const char* /*tag*/, const std::string& /*text*/) {}

    // Input.
    virtual void ResetIdleTimer() {}
    // True when the user gave no input for longer than `seconds`.
    virtual bool IsIdleLongerThan(int /*seconds*/) { return false; }
    // The engine view's messages: wheel notches (modifiers, delta, x, y) scroll the registered scroll
    // views under the cursor; hot-key and key notices come as their kind. False: not consumed.
    virtual bool OnViewMessage(int /*kind*/, int /*delta*/, int /*x*/, int /*y*/) { return false; }
    // The scroll views that the mouse wheel and the page keys move.
    virtual void RegisterWheelScrollView(cocos2d::extension::CCScrollView* /*view*/, int /*priority*/) {}
    virtual void UnregisterWheelScrollView(cocos2d::extension::CCScrollView* /*view*/) {}
    // A disabled view takes neither touches nor the wheel; false for a view that is not registered.
    virtual bool EnableWheelScrollView(cocos2d::extension::CCScrollView* /*view*/, bool /*enable*/) {
        return false;
    }
    // The view takes the wheel even when it cannot scroll, after the views registered inside it.
    virtual void SetWheelScrollViewCatchAll(cocos2d::extension::CCScrollView* /*view*/) {}

    // Windows of the system laid over the engine's window (web, video, buttons), in top-down window
    // coordinates. A host that cannot make them answers an empty id; the controls then draw themselves.
    virtual std::string CreateNativeView(const std::string& /*parentViewId*/, int /*kind*/, int /*x*/,
                                         int /*y*/, int /*width*/, int /*height*/) {
        return std::string();
    }
    virtual void SetNativeViewRect(const std::string& /*viewId*/, int /*x*/, int /*y*/, int /*width*/,
                                   int /*height*/) {}
    // 0 hides the view.
    virtual void SetNativeViewOpacity(const std::string& /*viewId*/, int /*alpha*/) {}
    virtual void ReleaseNativeView(const std::string& /*viewId*/) {}
    // Gives a native button view its look (a JSON description); false when the host has no such views.
    virtual bool SetNativeViewButton(const std::string& /*viewId*/, const std::string& /*description*/) {
        return false;
    }

    // Media.
    virtual void StopMedia() {}

    // File pickers: a request id whose picked paths come back as a return buffer (kinds 2, 5, 6, 7, 12:
    // each path with its zero, several followed by one more zero; empty when cancelled); 0 for nothing.
    virtual int PickImages(int /*maxCount*/, int /*unused*/) { return 0; }
    virtual int PickVideo() { return 0; }
    virtual int PickDocuments(int /*maxCount*/, const std::string& /*extensions*/) { return 0; }
    virtual int PickMp3(int /*maxCount*/) { return 0; }
    // Kind 18 (first value 1 and the folder, or 0) and kind 19 (1 and the path to save to, or 0).
    virtual int ChooseFolder() { return 0; }
    virtual int SaveFileDialog(const std::string& /*extensions*/, const std::string& /*defaultName*/,
                               const std::string& /*defaultExtension*/) {
        return 0;
    }
    // Save dialogs that write at once: 1 saved, -1 failed, 0 cancelled (or not available).
    virtual int SaveImageAs(const std::string& /*sourcePath*/, std::string* /*error*/) { return 0; }
    virtual int SaveDocumentAs(const std::string& /*suggestedName*/, const void* /*bytes*/, int /*size*/,
                               std::string* /*error*/, std::string* /*path*/) {
        return 0;
    }
    virtual int SaveFileAs(const std::string& /*sourcePath*/, const std::string& /*suggestedName*/,
                           std::string* /*error*/, std::string* /*path*/) {
        return 0;
    }
    // Asks the user for a folder to save into; false when the user cancels.
    virtual bool ChooseSaveFolder(std::string* /*folder*/) { return false; }

    // The clipboard: the text, or the reference text of a pasted picture; "" when nothing usable is there.
    virtual bool CopyTextToClipboard(const std::string& /*text*/) { return false; }
    virtual std::string PasteFromClipboard() { return std::string(); }

    // Opens a document with the desktop's program for it.
    virtual bool OpenDocument(const std::string& /*path*/) { return false; }
    // The busy pointer while a batch of transfers runs.
    virtual void SetBusy() {}
    virtual void ClearBusy() {}
    virtual bool IsBusy() { return false; }

    // A native message box described by JSON ({"msg", "bPercent", "btns": [{"id", "text"}]}); its id, -1
    // when it cannot be shown. A pressed button comes back as a return buffer of type 22 with the box id
    // and {"btnid": id}.
    virtual int ShowMessageBox(const std::string& /*description*/) { return -1; }
    virtual int SetMessageBoxPercent(int boxId, int /*percent*/) { return boxId; }
    virtual bool CloseMessageBox(int /*boxId*/) { return true; }

private:
    int m_nextRequestId = 1;
};

inline CPlatformInterface& GetPlatformInterface() {
    return vqServiceSlot<CPlatformInterface>::get();
}
