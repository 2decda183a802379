#pragma once

#include "app/public/AppLaunchDelegate.h"

#include <memory>

struct vqLaunchLogin;

// What the five classroom launch modes share: each shows a waiting scene of its own, logs in during
// the launch from it, and leaves out what a classroom device has no use for (apps started by id,
// messaging, the rating entry).
class vqClassroomLaunchDelegate : public AppLaunchDelegate {
public:
    explicit vqClassroomLaunchDelegate(int launchType);
    ~vqClassroomLaunchDelegate() override;

    int GetLaunchType() const { return m_nLaunchType; }

    // Shows a new waiting scene of the mode and keeps it; false when there is none.
    bool ShowLaunchScene() override;
    bool WaitsForLaunchLogin() override { return true; }
    // The waiting scene logs in with the mode's account. False (the launch goes on at once) when no
    // waiting scene is kept or there is no account to log in with.
    bool StartLaunchLogin() override;
    bool IsSpecialLaunchMode() override { return true; }
    bool CanStartApps() override { return false; }
    bool IsIMEnabled() override { return false; }
    bool ShowsRateEntry() override { return false; }
    bool AllowsOnlineTimeTip() override { return false; }
    // The angle of the options' "landscape", landscape for 90 and 270; without options the outputs stay.
    bool GetOrientation(cocos2d::CCEGLView* view, bool resize, bool* landscape, int* angle) override;
    // Keeps a copy of the options besides the param.
    bool Init(vqJson* options) override;

protected:
    // The account the launch login uses; false when there is none to send.
    virtual bool GetLaunchLogin(vqLaunchLogin* login) = 0;
    // The device account of the board or the exam station; false while its password is not set.
    bool GetDeviceLogin(vqLaunchLogin* login);
    // A new waiting scene before it is shown; false keeps it from being shown.
    virtual bool PrepareWaitingScene(cocos2d::CCScene*) { return true; }
    // Shows the waiting scene again only when none is kept; true when one is kept afterwards.
    bool EnsureWaitingScene();

    std::unique_ptr<vqJson> m_pOptions;

private:
    int m_nLaunchType;
};
