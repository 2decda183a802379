/*
 * Reads the signed-in user, one notice setting and display names for the notice screens, with
 * fallbacks in place of errors.
 */
#include "features/notices/NoticeUser.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "runtime/vqNameServices.h"

#include <cstdlib>

namespace {

CUserLoginInfo* LoginUser() {
    return vqApp::GetLoginUserInfo();
}

}  // namespace

int NoticeUserId() {
    CUserLoginInfo* user = LoginUser();
    return user ? user->m_nUserID : 0;
}

int NoticeUserRole() {
    CUserLoginInfo* user = LoginUser();
    return user ? user->m_nUserRole : 0;
}

// The setting arrives with the login as text; a number is taken as well.
int NoticeValidTerm() {
    vqJson* settings = vqApp::GetShareSettings();
    if (!settings)
        return 0;
    const int number = settings->getChildInt("setting", "NoticeValidTerm", 0);
    // A number other than 0 wins; otherwise the text is parsed, and text that does not start with
    // a number gives 0.
    return number != 0 ? number : std::atoi(settings->getChildString("setting", "NoticeValidTerm", "0"));
}

std::string NoticeDisplayName(int id, bool isGroup) {
    vqNameServices& names = GetNameServices();
    bool stale = false;
    std::string name = names.GetDisplayName(id, isGroup, true, &stale);
    // The fetch has no callback, so this call still returns the name at hand and a later call can
    // pick up the new one.
    if (stale)
        names.FetchIdInfo(id, isGroup, nullptr, nullptr, nullptr);
    return name.empty() ? std::to_string(id) : name;
}
