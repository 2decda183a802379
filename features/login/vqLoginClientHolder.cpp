#include "features/login/vqLoginClientHolder.h"

#include "app/AppDelegateBase.h"

vqLoginClientHolder::~vqLoginClientHolder() {
    if (m_pClient)
        AppDelegateBase::ReleaseHttpClient(m_pClient);
}

CVQHttpClient* vqLoginClientHolder::Get() {
    if (m_pClient)
        return m_pClient;
    AppDelegateBase* app = GetAppDelegateBase();
    m_pClient = app ? app->CreateLoginHttpClient() : nullptr;
    if (m_pClient)
        m_pClient->retain();
    return m_pClient;
}

CVQHttpClient* vqLoginClientHolder::Replace() {
    if (m_pClient)
        AppDelegateBase::ReleaseHttpClient(m_pClient);
    m_pClient = nullptr;
    return Get();
}

bool vqLoginClientHolder::SignIn(const std::string& loginName, const std::string& password,
                                 cocos2d::CCObject* target, SEL_HttpResponse callback) {
    AppDelegateBase* app = GetAppDelegateBase();
    CVQHttpClient* client = app ? Get() : nullptr;
    return client &&
           client->Login(loginName.c_str(), nullptr, nullptr, nullptr, password.c_str(), nullptr, nullptr,
                         app->GetAppId(), app->GetClientVersion(), target, callback, 0, 0, nullptr, nullptr);
}
