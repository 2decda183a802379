/*
 * Changes the login name in the signed-in user's record, using the same edit for the request and
 * for its reply. Submit filters the text and posts it; onSetLoginNameReply then moves the saved
 * account, the record and its stored copy to the new name, in that order, before it fires the
 * event.
 */
#include "features/mysetup/names/vqMdfUserID.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqLoginRoad.h"
#include "engine/core/CCScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqValidators.h"
#include "ui/widgets/content/CLCEdit.h"

#include <strings.h>

#include <string>

using namespace cocos2d;

namespace {

constexpr int kPupilRole = 1;

}  // namespace

vqMdfUserID* vqMdfUserID::create() {
    auto* page = new vqMdfUserID();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqMdfUserID::scene() {
    vqMdfUserID* page = create();
    return page ? SceneHolding(page) : nullptr;
}

bool vqMdfUserID::init() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user || !InitEditor(kLayout))
        return false;
    m_pEdit->SetPlainText(user->m_strLoginName);
    return true;
}

void vqMdfUserID::Submit() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user)
        return;
    const std::string name = TypedText();
    // Only role 1 meets the name rule, and it does so before the test for empty or unchanged text.
    if (user->m_nUserRole == kPupilRole && !IsValidAccountName(name.c_str())) {
        Refuse("@msg_invalidusername");
        return;
    }
    // Nothing to change means no request, and the page stays open.
    if (name.empty() || strcasecmp(name.c_str(), user->m_strLoginName.c_str()) == 0)
        return;
    PostChange("/rest/account/setlgname.ashx", "login_name", name,
               httpresponse_selector(vqMdfUserID::onSetLoginNameReply));
}

void vqMdfUserID::onSetLoginNameReply(int status, vqHttpResponse* response, void*) {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!CheckChangeReply(status, response) || !user)
        return;
    const std::string name = TypedText();
    // The saved account is found by the old login name, so this has to run before the record is
    // overwritten.
    vqApp::RenameSavedAccount(user->m_strLoginName, name);
    user->m_strLoginName = name;
    vqApp::SaveLoginUserInfo();
    CGlobalEvent::Fire(kRenamedEvent, nullptr, nullptr);
    ShowSuccess(user->m_nUserRole == kPupilRole ? "@msg_modifyusernamesuccessed" : "@msg_modifyphonenosuccessed");
}
