/*
 * Swaps the held client for a new one on the API server entry and gives it the session value as
 * cookie; the stored session string changes only once that client exists.
 */
#include "features/login/registration/vqRegisterAccountClient.h"

#include "app/public/vqAppClients.h"
#include "runtime/CVQHttpClient.h"

CVQHttpClient* vqRegisterAccountClient::Open(const std::string& sessionValue) {
    Close();
    m_pClient = vqApp::CreateHttpClient(vqApp::GetApiServerEntry(), 1);
    if (!m_pClient)
        return nullptr;
    m_pClient->retain();
    m_pClient->SetSessionCookie(sessionValue.c_str());
    m_strSession = sessionValue;
    return m_pClient;
}

void vqRegisterAccountClient::Close() {
    if (m_pClient)
        vqApp::ReleaseHttpClient(m_pClient);
    m_pClient = nullptr;
}
