/*
 * Signs a teacher in with the typed name and password, then opens the first screen whose choice
 * the invitation still lacks. Login checks the fields, ends the running session, sends the request
 * and keeps the screen alive with an extra reference until OnLoginReply. OnLoginReply gives that
 * reference back and, for an accepted sign-in, has OpenNextScreen pick the screen from m_invite.
 * SetInviteInfo must have been called with an invitation before then, or no further screen is
 * opened.
 */
#include "features/login/teacher/CRegisterTeacherLoginScene.h"

#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqLoginRoad.h"
#include "engine/core/CCCommon.h"
#include "engine/core/ui/TextField.h"
#include "features/login/teacher/CSelectionClassScene.h"
#include "features/login/teacher/CSelectionRegionScene.h"
#include "features/login/teacher/CSelectionSchoolScene.h"
#include "features/login/teacher/CTeacherInviteInfo.h"
#include "features/login/signin/vqPasswordForm.h"
#include "features/login/vqSideScene.h"
#include "features/login/teacher/vqTeacherRoad.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/vqTextEntry.h"

#include <utility>

using namespace cocos2d;

CRegisterTeacherLoginScene::~CRegisterTeacherLoginScene() {
    // A failed init can leave both entries null, so each is checked before its reference is given
    // back.
    for (vqTextEntry* entry : {m_pAccount, m_pPassword}) {
        if (entry)
            entry->release();
    }
}

void CRegisterTeacherLoginScene::SetInviteInfo(const CTeacherInviteInfo* invite) {
    // Null only clears the flag; the old copy stays in m_invite, but OpenNextScreen no longer
    // reads it.
    m_bHasInvite = invite != nullptr;
    if (invite)
        m_invite = *invite;
}

bool CRegisterTeacherLoginScene::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout)) {
        CCLog("teacher registration: cannot load %s", kLayout);
        return false;
    }
    ui::TextField* account = vqPasswordForm::LimitedField(layoutRoot, "phone", 32);
    ui::TextField* password = vqPasswordForm::LimitedField(layoutRoot, "obtain", 15);
    if (!account || !password || !GetWidget(nullptr, "Button_next") || !GetWidget("top", "return2")) {
        CCLog("teacher registration: %s lacks its widgets", kLayout);
        return false;
    }
    m_pAccount = vqPasswordForm::KeptEntry(account);
    m_pPassword = vqPasswordForm::KeptEntry(password);
    // The two entries point at each other, so moving on from the password returns to the account.
    m_pAccount->SetNext(m_pPassword);
    m_pPassword->SetNext(m_pAccount);
    for (vqTextEntry* entry : {m_pAccount, m_pPassword}) {
        entry->SetEventHandler([this](vqTextEntry*, int event) {
            if (event == vqTextEntry::kReturnKey)
                Login();
        });
    }
    SetTouchHandler(nullptr, "Button_next", toucheventselector(CRegisterTeacherLoginScene::OnNextClicked));
    SetTouchHandler("top", "return2", toucheventselector(CRegisterTeacherLoginScene::OnReturnClicked));
    return true;
}

void CRegisterTeacherLoginScene::onEnter() {
    CEasyScene::onEnter();
    m_login.Replace();
}

void CRegisterTeacherLoginScene::onExit() {
    // The entries need no null checks: create gives no screen when init failed, so there is none
    // to leave.
    m_pAccount->Blur();
    m_pPassword->Blur();
    CEasyScene::onExit();
}

void CRegisterTeacherLoginScene::Login() {
    m_strLoginName = m_pAccount->GetText();
    if (m_strLoginName.empty()) {
        vqTeacherRoad::ShowBox("@inputusername");
        return;
    }
    m_strPassword = m_pPassword->GetText();
    if (m_strPassword.empty()) {
        vqTeacherRoad::ShowBox("@inputpassword");
        return;
    }
    m_pAccount->Blur();
    m_pPassword->Blur();
    // Ending a session pops to the root scene and stops the clients: this screen holds itself until the
    // reply comes, as nothing else does then, and its client is made after.
    if (vqApp::IsLoggedIn())
        m_invite.replacedSession = true;
    // A second Login before the reply must not retain again, as StopAwaiting gives back just one
    // reference.
    if (!m_bAwaitingReply)
        retain();
    m_bAwaitingReply = true;
    vqApp::EndLoginSession();
    CVQHttpClient* client = m_login.Replace();
    GetDialogServices().ShowWaitingBoxOnRunningScene(GetMsgString("@logining", ""), ccc3(255, 255, 255),
                                                     ccc3(0, 0, 0));
    if (!client || !client->Login(m_strLoginName.c_str(), nullptr, nullptr, nullptr, m_strPassword.c_str(),
                                  nullptr, nullptr, vqApp::GetAppId(), vqApp::GetClientVersion(), this,
                                  httpresponse_selector(CRegisterTeacherLoginScene::OnLoginReply), 0,
                                  vqApp::IsChatOff() ? 1 : 0, nullptr, nullptr)) {
        // No request went out, so no reply will come to hide the box or drop the reference.
        GetDialogServices().HideWaitingBox();
        StopAwaiting();
    }
}

void CRegisterTeacherLoginScene::StopAwaiting() {
    // The exchange makes a second call do nothing, and autorelease instead of release keeps the
    // screen alive while OnLoginReply still uses its members.
    if (std::exchange(m_bAwaitingReply, false))
        autorelease();
}

void CRegisterTeacherLoginScene::OnLoginReply(int status, vqHttpResponse* response, void*) {
    StopAwaiting();
    vqApp::SetPasswordText(m_strPassword);
    const bool accepted = vqApp::OnLoginReply(status, response, false, m_strLoginName.c_str(), "");
    GetDialogServices().HideWaitingBox();
    if (accepted)
        OpenNextScreen();
}

// The first place the invitation leaves open.
void CRegisterTeacherLoginScene::OpenNextScreen() {
    if (!m_bHasInvite)
        return;
    // A zero is a place still open: province 3, city 5 and county 0 open the region screen; with
    // county 7, school 0 opens the school screen and school 9 the class screen.
    if (m_invite.province == 0 || m_invite.city == 0 || m_invite.county == 0)
        CSelectionRegionScene::Open(&m_invite);
    else if (m_invite.school != 0)
        CSelectionClassScene::Open(&m_invite);
    else
        CSelectionSchoolScene::Open(&m_invite);
}

void CRegisterTeacherLoginScene::OnNextClicked(CCObject*, int type) {
    // The other touch phases are ignored, so one tap logs in once.
    if (type == ui::TOUCH_EVENT_ENDED)
        Login();
}

void CRegisterTeacherLoginScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqSideScene::Pop(this);
}

void CRegisterTeacherLoginScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
