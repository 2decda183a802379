#include "features/login/vqRegisterAccountClient.h"

#include "app/AppDelegateBase.h"
#include "runtime/CVQHttpClient.h"

CVQHttpClient* vqRegisterAccountClient::Open(const std::string& sessionValue) {
    Close();
    AppDelegateBase* app = GetAppDelegateBase();
    m_pClient = app ? app->CreateHttpClient(app->GetServerEntry(AppDelegateBase::kApiServer), 1) : nullptr;
    if (!m_pClient)
        return nullptr;
    m_pClient->retain();
    m_pClient->SetSessionCookie(sessionValue.c_str());
    m_strSession = sessionValue;
    return m_pClient;
}

void vqRegisterAccountClient::Close() {
    if (m_pClient)
        AppDelegateBase::ReleaseHttpClient(m_pClient);
    m_pClient = nullptr;
}
