#include "features/chat/core/vqIMItemBaseObject.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "features/chat/vqImServiceObject.h"

vqImLocalStorage* vqIMItemBaseObject::getLocalStorage() {
    return m_parent ? m_parent->getLocalStorage() : nullptr;
}

vqImServiceObject* vqIMItemBaseObject::getService() {
    return m_parent ? m_parent->getService() : nullptr;
}

vqIMSessionItemInfo* vqIMItemBaseObject::getSessionItem() {
    return m_parent ? m_parent->getSessionItem() : nullptr;
}

bool vqIMItemBaseObject::sendCmd(vqIMCmdInfo* cmd) {
    return m_parent && m_parent->sendCmd(cmd);
}

int vqIMItemBaseObject::signedInUserId() {
    if (vqImServiceObject* service = getService())
        return service->userId();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user != nullptr ? user->m_nUserID : 0;
}
