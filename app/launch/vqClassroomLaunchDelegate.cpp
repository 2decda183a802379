#include "app/public/vqClassroomLaunchDelegate.h"

#include "app/AppDelegateBase.h"
#include "app/public/vqDeviceAccount.h"
#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"

using namespace cocos2d;

vqClassroomLaunchDelegate::vqClassroomLaunchDelegate(int launchType) : m_nLaunchType(launchType) {}

vqClassroomLaunchDelegate::~vqClassroomLaunchDelegate() = default;

bool vqClassroomLaunchDelegate::Init(vqJson* options) {
    if (!AppLaunchDelegate::Init(options))
        return false;
    if (options)
        m_pOptions.reset(options->clone());
    return true;
}

bool vqClassroomLaunchDelegate::ShowLaunchScene() {
    CCScene* scene = GetShellServices().CreateWaitingScene(m_nLaunchType);
    if (!scene || !PrepareWaitingScene(scene))
        return false;
    RunScene(scene, true);
    KeepLaunchScene(scene);
    return true;
}

bool vqClassroomLaunchDelegate::EnsureWaitingScene() {
    return m_pLaunchScene || ShowLaunchScene();
}

bool vqClassroomLaunchDelegate::StartLaunchLogin() {
    vqLaunchLogin login;
    if (!m_pLaunchScene || !GetLaunchLogin(&login))
        return false;
    return GetShellServices().StartLogin(m_pLaunchScene, login);
}

bool vqClassroomLaunchDelegate::GetOrientation(CCEGLView*, bool, bool* landscape, int* angle) {
    if (m_pOptions) {
        *angle = m_pOptions->getInt("landscape", 0);
        *landscape = *angle == 90 || *angle == 270;
    }
    return true;
}

bool vqClassroomLaunchDelegate::GetDeviceLogin(vqLaunchLogin* login) {
    AppDelegateBase* app = GetAppDelegateBase();
    vqDeviceAccount account = vqDeviceAccount::Read(app ? app->GetShareSettings() : nullptr, m_nLaunchType);
    if (!account.IsUsable()) {
        CCLog("no device login in launch type %d: the device-login password is not set", m_nLaunchType);
        return false;
    }
    login->mode = 1;
    login->loginName = account.loginName;
    login->password = account.password;
    return true;
}
