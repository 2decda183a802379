/*
 * Looks the user up again at each call and caches nothing, so callers see a change of user.
 */
#include "features/moments/records/vqMomentsViewer.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"

int vqMomentsViewer::Id() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}
