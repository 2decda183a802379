#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class AppLaunchDelegate;

// The questions the launch mode answers for the rest of the program; the defaults stand without a mode.
// It reaches the mode, the storage state, the server's pay switch and the device kind through what its
// owner hands it. UI thread.
class vqLaunchQuestions {
public:
    struct Host {
        // Null without a launch mode.
        std::function<AppLaunchDelegate*()> mode;
        std::function<bool()> storageReadOnly;
        // The server's pay switch ("enablepay").
        std::function<bool()> paymentsSwitch;
        std::function<int()> deviceKind;
    };

    explicit vqLaunchQuestions(Host host) : m_host(std::move(host)) {}

    bool EnableAutoStart();
    bool DisableAutoStart();
    bool IsAutoStartEnabled();
    const char* GetShellConfirmText();
    bool ShowsFirstRunConsent();
    bool ShowsRateEntry();
    bool AllowsManualInstall();
    bool IsClassBoardMode();
    bool WaitsForLaunchLogin();
    bool StartLaunchLogin();
    bool IsSpecialLaunchMode();
    bool AllowsOnlineTimeTip();
    // A web view of an app has gone; the launch mode hears of it.
    void OnAppWindowClosed(int64_t windowId, int appId);
    bool AllowsSelfQuit();
    bool AllowsOpeningSystemSettings();
    // False while storage is read-only.
    bool CanStartApps();
    bool IsIMEnabled();
    bool OnLaunchCompleted();
    bool ShowLaunchWaitingScene();
    // The login again, as the launch mode does it; nothing without a mode.
    void ShowWindowAndLogin();
    // The server's pay switch and the launch mode both allow paying.
    bool IsPayEnabled();
    // Kind 0 is this device's kind; "vqApp_Version_win" in the normal mode.
    void GetVersionKey(std::string* out, int deviceKind);

private:
    Host m_host;
};
