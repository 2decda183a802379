/*
 * Changes the display name in the login record of the signed-in user. init fills the edit from
 * that record and locks it for two roles; Submit compares and checks the text and hands it to
 * PostChange; onRenameReply takes the name from the edit again, so the edit is the state that
 * request and reply share. The reply updates the record before it saves it and fires the event, so
 * listeners already find the new name there.
 */
#include "features/mysetup/names/vqMdfNickName.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqLoginRoad.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <strings.h>

#include <string>

using namespace cocos2d;

namespace {

constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;

}  // namespace

vqMdfNickName* vqMdfNickName::create() {
    auto* page = new vqMdfNickName();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqMdfNickName::scene() {
    vqMdfNickName* page = create();
    return page ? SceneHolding(page) : nullptr;
}

bool vqMdfNickName::init() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // The record is tested before the layout is loaded, because the name and the role below are
    // read from it.
    if (!user || !InitEditor(kLayout))
        return false;
    m_pEdit->SetMaxTextCount(kMostChars);
    m_pEdit->SetPlainText(user->m_strUserName);
    if (user->m_nUserRole == kPupilRole || user->m_nUserRole == kParentRole)
        showReadOnly();
    return true;
}

// The school sets pupils' and parents' names: the page says so and takes no change.
void vqMdfNickName::showReadOnly() {
    m_pSubmit->setVisible(false);
    m_pSubmit->setTouchEnabled(false);
    m_pEdit->inputEnabled = false;
    m_pEdit->setTouchEnabled(false);
    // The edit holds an inner editor with flags of its own, so both are locked.
    if (CRichEdit* editor = m_pEdit->GetEditor()) {
        editor->editable = false;
        editor->setTouchEnabled(false);
    }
    m_pEdit->SetTextColor(ccc3(128, 128, 128));
    SetChildText(CLCBase::AsControl(FindControl(nullptr)), "Label_8", GetMsgString("@msg_mysetup_stu_mdf_name", ""));
    SetChildText(CLCBase::AsControl(FindControl(nullptr)), "Label_8_1", "");
}

void vqMdfNickName::Submit() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const std::string name = TypedText();
    // The comparison ignores case: "Anna" typed as "anna" counts as unchanged and closes the page
    // without a request.
    if (!user || name.empty() || strcasecmp(name.c_str(), user->m_strUserName.c_str()) == 0) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    std::string refusal;
    if (!CheckNickname(name.c_str(), &refusal)) {
        // The check's own reason is shown if it gave one, else the general text.
        Refuse(refusal.empty() ? "@msg_invalidnickname" : refusal.c_str());
        return;
    }
    // An empty application name has to skip the search, since find matches an empty string in
    // every name and would refuse them all.
    const std::string appName = GetRscString("@appchinesename", "");
    if (!appName.empty() && name.find(appName) != std::string::npos) {
        Refuse("@msg_mysetup_nickname_no_vqzo");
        return;
    }
    PostChange("/rest/userinfo/rename.ashx", "uname", name, httpresponse_selector(vqMdfNickName::onRenameReply));
}

void vqMdfNickName::onRenameReply(int status, vqHttpResponse* response, void*) {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // CheckChangeReply comes first so that a failed reply is shown even when the login record is
    // gone.
    if (!CheckChangeReply(status, response) || !user)
        return;
    user->m_strUserName = TypedText();
    vqApp::SetSavedNickName(user->m_strLoginName, user->m_strUserName);
    vqApp::SaveLoginUserInfo();
    // Names shown of the user's own id are read again.
    GetNameServices().ForgetName(user->m_nUserID, false);
    GetNameServices().FetchIdInfo(user->m_nUserID, false, nullptr, nullptr, nullptr);
    CGlobalEvent::Fire(kRenamedEvent, nullptr, nullptr);
    ShowSuccess("@msg_modifynicknamesuccessed");
}
