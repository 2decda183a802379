#pragma once

#include "app/public/AppLaunchDelegate.h"
#include "ui/scene/CEasyScene.h"

class vqHttpResponse;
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

    int GetPendingAnswers() const { return m_nPending; }
    // Answers of the user-data load.
    void OnUserDataAnswer(int result, int userData);
    void OnSubscribedAppsReply(int status, vqHttpResponse* response, void* userData);

protected:
    // Reads the signed-in user's zones, friends and subscribed apps (the apps go to the shell's list);
    // OnUserDataLoaded follows the last answer, also when some could not be asked.
    void LoadUserData();
    virtual void OnUserDataLoaded() {}

private:
    void CountUserDataAnswer();

    int m_nPending = 0;
    bool m_bLoadingUserData = false;
};
