#pragma once

#include "app/launch/AppLaunchDelegate.h"
#include "ui/scene/CEasyScene.h"

struct vqLaunchLogin;

// The base of the launch scenes: entering one moves the launch states on until the launch is complete.
// The classroom modes' waiting scenes log in from it; this base starts no login.
class vqLaunchScene : public CEasyScene, public vqLaunchStateListener {
public:
    CREATE_FUNC(vqLaunchScene);
    // The launch scene a delegate keeps: the engine scene itself or its first child that is one; null
    // when there is none.
    static vqLaunchScene* Of(cocos2d::CCNode* scene);

    void onEnter() override;
    // The launch delegate keeps the scene while it is shown; once the scene has left the stack for good
    // the delegate lets it go, or nothing would free it.
    void cleanup() override;
    void OnLaunchStateChanged(int) override {}
    // False when nothing was started: the launch then goes on without a login.
    virtual bool StartLogin(const vqLaunchLogin& login);
    // The board signs in again the same way.
    virtual void LoginAgain(const vqLaunchLogin& login) { StartLogin(login); }
    // Goes on after a login: the version check or the user's data; false when there is nothing to do.
    virtual bool ContinueAfterLogin() { return false; }
};
