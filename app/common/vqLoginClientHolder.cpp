#include "app/public/vqLoginClientHolder.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"

vqLoginClientHolder::~vqLoginClientHolder() {
    if (m_pClient)
        vqApp::ReleaseHttpClient(m_pClient);
}

CVQHttpClient* vqLoginClientHolder::Get() {
    if (m_pClient)
        return m_pClient;
    m_pClient = vqApp::CreateLoginHttpClient();
    if (m_pClient)
        m_pClient->retain();
    return m_pClient;
}

CVQHttpClient* vqLoginClientHolder::Replace() {
    Release();
    return Get();
}

void vqLoginClientHolder::Release() {
    if (m_pClient)
        vqApp::ReleaseHttpClient(m_pClient);
    m_pClient = nullptr;
}

bool vqLoginClientHolder::SignIn(const std::string& loginName, const std::string& password,
                                 cocos2d::CCObject* target, SEL_HttpResponse callback) {
    CVQHttpClient* client = Get();
    return client && client->Login(loginName.c_str(), nullptr, nullptr, nullptr, password.c_str(), nullptr,
                                   nullptr, vqApp::GetAppId(), vqApp::GetClientVersion(), target, callback, 0,
                                   0, nullptr, nullptr);
}
