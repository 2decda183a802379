#pragma once

#include "app/vqLaunchPlatform.h"

#include <functional>
#include <string>
#include <vector>

namespace vqtest {

// Stands in for the platform during the start sequence: records what the launch asks of it and holds a
// storage permission request until the test answers it. It never answers "ready" by itself: the test
// calls OnPlatformReady, as the platform's return buffer would.
class RecordingLaunchPlatform : public vqLaunchPlatform {
public:
    std::string GetLaunchOptions() override { return launchOptions; }
    void OnAppReady() override { ++readyCalls; }
    std::string GetDiskSerial() override { return serial; }
    bool SetScreenOrientation(int angle) override;
    bool NotifyBrowserApp() override { return false; }
    bool IsStorageGranted() override { return granted; }
    void RequestStoragePermission(std::function<void(bool)> answer) override;
    bool RestartSelf(const std::vector<std::string>& args) override;
    void SetScreenSaver(int mode) override { screenSaver = mode; }
    bool ShowShellConfirm() override;
    void ResetIdleTimer() override { ++idleResets; }
    bool OnViewMessage(int kind, int delta, int x, int y) override;
    void OnAppFirstShown() override { ++firstShown; }

    std::string launchOptions;
    std::string serial = "serial-1";
    bool granted = true;
    bool allowClose = false;  // the answer to the close question

    int readyCalls = 0;
    int permissionRequests = 0;
    std::function<void(bool)> pendingAnswer;  // of the last storage permission request
    std::vector<int> angles;
    std::vector<std::vector<std::string>> restarts;
    int screenSaver = -1;
    int closeQuestions = 0;
    int idleResets = 0;
    std::vector<int> wheelDeltas;
    int firstShown = 0;
};

}  // namespace vqtest
