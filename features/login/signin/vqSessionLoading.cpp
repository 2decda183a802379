#include "features/login/signin/vqSessionLoading.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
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
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user || !vqApp::IsLoggedIn())
        return false;
    m_nSession = vqApp::GetSessionCounter();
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
        if (result != 0 || vqApp::GetSessionCounter() != m_nSession)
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
