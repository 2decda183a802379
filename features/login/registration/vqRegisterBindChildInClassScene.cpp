/*
 * Checks the password typed for a picked pupil, and the parent's own when the phone is already an
 * account, then takes one of two ways. Without a parent account it signs in as the pupil and hands
 * login name and password to the form. With one it signs in under the phone number, opens a second
 * client on the session cookie of that reply and posts the binding through it. Confirm, sign-in
 * reply and bind reply follow each other in that order, with m_bPhoneRegistered choosing the way
 * in the first two.
 */
#include "features/login/registration/vqRegisterBindChildInClassScene.h"

#include "app/public/vqApiSvr.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "app/public/vqCodeRequests.h"
#include "features/login/signin/vqLoginNameMask.h"
#include "features/login/signin/vqPasswordForm.h"
#include "features/login/registration/vqRegisterSPScene.h"
#include "features/login/registration/vqRegisterSuccessScene.h"
#include "features/login/vqSideScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/widgets/vqTextEntry.h"

using namespace cocos2d;

namespace {

constexpr const char* kBindPath = "/platform/relation/bindchild";
constexpr const char* kScroll = "ScrollView_19";
// Limits what can be typed in both password fields; the rules on content are applied apart from
// it, in CheckPassword.
constexpr int kMaxPassword = 15;

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
}

}  // namespace

vqRegisterBindChildInClassScene::vqRegisterBindChildInClassScene(vqRegisterSPScene* form,
                                                                 vqRegisterUserItem pupil,
                                                                 bool phoneRegistered, int mode,
                                                                 std::string phone)
    : m_pForm(form),
      m_pupil(std::move(pupil)),
      m_bPhoneRegistered(phoneRegistered),
      m_nMode(mode),
      m_strPhone(std::move(phone)) {
    // Keeps the form alive until the destructor, because both replies come back to it for data or
    // with a result. A null form was already turned away in scene().
    m_pForm->retain();
}

CCScene* vqRegisterBindChildInClassScene::scene(vqRegisterSPScene* form, const vqRegisterUserItem& pupil,
                                                bool phoneRegistered, int mode, const std::string& phone) {
    if (!form)
        return nullptr;
    auto* screen = new vqRegisterBindChildInClassScene(form, pupil, phoneRegistered, mode, phone);
    // The screen is still owned here until autorelease, so a failed setup has to release it, and
    // the destructor then lets go of the form as well.
    if (!screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqSideScene::Wrap(screen);
}

vqRegisterBindChildInClassScene::~vqRegisterBindChildInClassScene() {
    for (vqTextEntry* entry : {m_pPupilPassword, m_pOwnPassword}) {
        // Either entry is still null when initScreen gave up before making it.
        if (entry)
            entry->release();
    }
    m_pForm->release();
}

bool vqRegisterBindChildInClassScene::initScreen() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    ui::Widget* pupilPanel = GetWidget(kScroll, "Panel_1");
    ui::Widget* ownPanel = GetWidget(kScroll, "Panel_2");
    // Both panels hold a field of the same name, so each lookup starts from its own panel and not
    // from the layout root.
    ui::TextField* pupilField = vqPasswordForm::LimitedField(pupilPanel, "TextField_16", kMaxPassword);
    ui::TextField* ownField = vqPasswordForm::LimitedField(ownPanel, "TextField_16", kMaxPassword);
    // Fields and buttons are checked before the entries are made, so that a layout without them
    // fails here and not at the first touch.
    if (!pupilField || !ownField || !GetWidget("top", "Button_back") || !GetWidget(nullptr, "Button_27")) {
        CCLog("registration: %s lacks its widgets", kLayout);
        return false;
    }
    m_pPupilPassword = vqPasswordForm::KeptEntry(pupilField);
    m_pOwnPassword = vqPasswordForm::KeptEntry(ownField);
    // Each entry names the other as its next, so moving on from the pupil's password leads to the
    // parent's and from there back again.
    m_pPupilPassword->SetNext(m_pOwnPassword);
    m_pOwnPassword->SetNext(m_pPupilPassword);
    // Stays hidden until the first onEnter either removes the panel or fills in the phone and
    // shows it.
    ownPanel->setVisible(false);
    SetTouchHandler("top", "Button_back",
                    toucheventselector(vqRegisterBindChildInClassScene::OnReturnClicked));
    SetTouchHandler(nullptr, "Button_27",
                    toucheventselector(vqRegisterBindChildInClassScene::OnConfirmClicked));
    return true;
}

void vqRegisterBindChildInClassScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // The panels are set up once. On a later entry the parent's panel may already be gone, and its
    // lookup would give nothing to work on.
    if (!first)
        return;
    // Only the label gets the masked login name; sign-in and binding send the full one kept in
    // m_pupil.
    if (auto* account = dynamic_cast<ui::Label*>(GetWidgetIn(kScroll, "Panel_1", "Label_13")))
        account->setText(std::string(GetRscString("@reg_text_student_user", "")) + "  " +
                         MaskLoginName(m_pupil.loginName));
    ui::Widget* ownPanel = GetWidget(kScroll, "Panel_2");
    if (!m_bPhoneRegistered) {
        // Takes the field off the screen, but m_pOwnPassword stays valid because this screen
        // retains it.
        ownPanel->removeFromParent();
        return;
    }
    ownPanel->setVisible(true);
    if (auto* phone = dynamic_cast<ui::Label*>(ownPanel->getChildByName("Label_16")))
        phone->setText(m_strPhone);
}

void vqRegisterBindChildInClassScene::onExit() {
    // No null checks are needed: scene() gives out a screen only after initScreen has made both
    // entries.
    m_pPupilPassword->Blur();
    m_pOwnPassword->Blur();
    CEasyScene::onExit();
}

// Empty asks for it; a refused one shows the rule's own text with the fail icon.
bool vqRegisterBindChildInClassScene::CheckPassword(const std::string& password) {
    if (password.empty()) {
        GetDialogServices().ShowMsgBox("@inputpassword", nullptr, kMsgBoxOk, nullptr, nullptr);
        return false;
    }
    std::string messageKey;
    if (!CheckPasswordIgnoreNumber(password.c_str(), &messageKey)) {
        GetDialogServices().ShowMsgBox(messageKey.c_str(), nullptr, kMsgBoxFailIcon, nullptr, nullptr);
        return false;
    }
    return true;
}

// Signing in as the pupil proves its password; with a parent account the parent signs in instead and the
// binding itself proves the pupil's.
void vqRegisterBindChildInClassScene::OnConfirmClicked(CCObject*, int type) {
    // The handler gets the other phases of a touch too; acting on its end alone keeps one tap to
    // one request.
    if (type != ui::TOUCH_EVENT_ENDED || !CheckPassword(m_pPupilPassword->GetText()))
        return;
    // Asked for only with a parent account. Without one the field is off the screen, and its empty
    // text would stop the confirm.
    if (m_bPhoneRegistered && !CheckPassword(m_pOwnPassword->GetText()))
        return;
    // Goes up before the sign-in starts and comes down again if nothing was sent, since no reply
    // would follow to hide it.
    ShowWaiting();
    const bool sent =
        m_bPhoneRegistered
            ? m_login.SignIn(m_strPhone, m_pOwnPassword->GetText(), this,
                             httpresponse_selector(vqRegisterBindChildInClassScene::OnSignInReply))
            : m_login.SignIn(m_pupil.loginName, m_pPupilPassword->GetText(), this,
                             httpresponse_selector(vqRegisterBindChildInClassScene::OnSignInReply));
    if (!sent)
        GetDialogServices().HideWaitingBox();
}

void vqRegisterBindChildInClassScene::OnSignInReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr) || !GetRunningApiClient())
        return;
    if (!m_bPhoneRegistered) {
        // The form registers the parent, signs in as the parent and binds this pupil.
        m_pForm->SetPupilAccount(m_pupil.loginName, m_pPupilPassword->GetText());
        // The form already has the pupil's account at this point, so it is there when the form
        // shows again.
        CCDirector::sharedDirector()->popToSceneStackLevel(-2);
        return;
    }
    // The cookie holds the session of the parent who has just signed in. A missing one becomes an
    // empty value, as a std::string must not be built from null.
    const char* session = response->cookies.get("sc1");
    CVQHttpClient* client = m_account.Open(session ? session : "");
    vqHttpParams form;
    form.add("child_loginname", m_pupil.loginName.c_str());
    // The pupil's password travels as the MD5 hex digest of the typed text. The parent's is not
    // sent again: the client's session cookie speaks for the parent.
    form.add("child_passmd5", vqPasswordForm::Md5Hex(m_pPupilPassword->GetText()).c_str());
    form.addInt("relation", m_pForm->GetRelation());
    // Here the waiting box follows the post, so a request that was not sent leaves no box behind.
    if (vqCodeRequests::PostForm(client, kBindPath, &form, this,
                                 httpresponse_selector(vqRegisterBindChildInClassScene::OnBindReply)))
        ShowWaiting();
}

// The result takes the same-name screen's place, so that its way out leads past the form.
void vqRegisterBindChildInClassScene::OnBindReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    vqRegisterSuccessScene::Outcome outcome;
    outcome.kind = 2;
    outcome.schoolZoneId = m_pForm->GetSchoolZoneId();
    outcome.className = m_pForm->GetClassName();
    outcome.teacherId = m_pForm->GetTeacherId();
    outcome.pupilLoginName = m_pupil.loginName;
    // The phone number doubles as the parent's login name; it is what SignIn was given on this
    // way.
    outcome.parentLoginName = m_strPhone;
    // The phone screen adds one to its mode for the form, and here one is taken off again: a 2
    // goes on as 1.
    outcome.mode = m_nMode - 1;
    outcome.sessionValue = m_account.GetSessionValue();
    // Made before the scene stack is touched, so that a failure leaves this screen where it is.
    CCScene* success = vqRegisterSuccessScene::scene(outcome);
    if (!success)
        return;
    CCDirector* director = CCDirector::sharedDirector();
    // The pop removes this screen, then the replacement swaps the one beneath it. The other way
    // round, the result would take this screen's place and be popped at once.
    director->popScene();
    director->replaceScene(success);
}

void vqRegisterBindChildInClassScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqSideScene::Pop(this);
}

// Closes whatever the event value is, while OnReturnClicked waits for the end of a touch.
void vqRegisterBindChildInClassScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
