#pragma once

#include "app/public/vqClassroomLaunchDelegate.h"

// Launch type 3: an exam station. It logs in with the exam device account and then runs the internal
// URI of the options' "param", usually the exam's web app.
class vqPollexExamAppLaunchDelegate : public vqClassroomLaunchDelegate {
public:
    static constexpr int kLaunchType = 3;

    vqPollexExamAppLaunchDelegate() : vqClassroomLaunchDelegate(kLaunchType) {}
    static AppLaunchDelegate* Make() { return new vqPollexExamAppLaunchDelegate(); }

    // The station never asks for the login screen again.
    void ShowWindowAndLogin() override {}
    // Runs the "param" URI; false without one (the login screen or home page follows).
    bool OnLaunchCompleted() override;

protected:
    bool GetLaunchLogin(vqLaunchLogin* login) override { return GetDeviceLogin(login); }
};
