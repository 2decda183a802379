#include "features/login/vqSessionLoading.h"

#include "app/AppDelegateBase.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqCallBackParam.h"
#include "app/public/vqSessionDataServices.h"

#include <utility>

bool vqSessionLoading::Start(Done done) {
    auto* loading = new vqSessionLoading(std::move(done));
    const bool started = loading->Run();
    loading->release();
    return started;
}

// Each part answers once; the loading holds itself for each answer it waits for.
bool vqSessionLoading::Run() {
    AppDelegateBase* app = GetAppDelegateBase();
    CUserLoginInfo* user = app ? app->GetLoginUserInfo() : nullptr;
    if (!user || !app->IsLoggedIn())
        return false;
    m_nSession = app->GetSessionCounter();
    const bool staff = user->m_nUserRole != 1 && user->m_nUserRole != 2;
    vqSessionDataServices& data = GetSessionDataServices();
    const SEL_vqCallBack step = (SEL_vqCallBack)(&vqSessionLoading::OnStep);
    m_nPending = staff ? 3 : 2;
    retain();
    if (!data.ReadZoneListFor(this, step))
        OnStep(-1, 0);
    if (!m_bFinished) {
        retain();
        if (!data.ReadFriendListFor(this, step))
            OnStep(-1, 0);
    }
    if (staff && !m_bFinished) {
        retain();
        if (!data.ReadPoliciesFor(this, step))
            OnStep(-1, 0);
    }
    return true;
}

void vqSessionLoading::OnStep(int result, int) {
    --m_nPending;
    if (!m_bFinished) {
        AppDelegateBase* app = GetAppDelegateBase();
        if (result != 0 || !app || app->GetSessionCounter() != m_nSession)
            Finish(false);
        else if (m_nPending == 0)
            Finish(true);
    }
    release();
}

void vqSessionLoading::Finish(bool loaded) {
    m_bFinished = true;
    if (m_done)
        std::exchange(m_done, nullptr)(loaded);
}
