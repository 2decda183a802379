#include "app/AppDelegateBase.h"

#include "engine/core/CCUserDefault.h"
#include "os/KeyFileProtection.h"

#include <strings.h>

os::DataProtection* AppDelegateBase::GetProtector() {
    if (!m_pProtector)
        m_pProtector = std::make_unique<os::KeyFileProtection>();
    return m_pProtector.get();
}

vqSavedAccounts* AppDelegateBase::GetSavedAccounts() {
    if (!m_pSavedAccounts) {
        m_pSavedAccounts =
            std::make_unique<vqSavedAccounts>(cocos2d::CCUserDefault::sharedUserDefault(), GetProtector());
    }
    return m_pSavedAccounts.get();
}

bool AppDelegateBase::ForgetSavedPassword(const char* loginName) {
    const char* name = loginName ? loginName : "";
    CUserLoginInfo* user = GetLoginUserInfo();
    bool current = user && strcasecmp(name, user->m_strLoginName.c_str()) == 0;
    std::string externalId = current ? user->m_strExternalId : std::string();
    GetSavedAccounts()->ForgetSavedPassword(name, &externalId);
    if (current)
        user->m_strExternalId = externalId;
    m_strPassword.clear();
    ClearSessionToken();
    return true;
}

void AppDelegateBase::ClearSessionToken() {
    // The session's clients, those made from now on too, read the token from the session.
    if (m_pSession)
        m_pSession->GetToken()->Set(std::string());
    if (CUserLoginInfo* user = GetLoginUserInfo()) {
        user->m_strLoginToken.clear();
        SaveLoginUserJson();
    }
}

