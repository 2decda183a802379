/*
 * Edits a zone's join password and sends each change to the server. SceneFor copies the zone's
 * mode and password into the screen before it is entered, and the first onEnter shows them. The
 * switch and the save button both end in Send, which notes what is on its way in m_nSendingMode
 * and m_strSending; OnSaveReply takes the new state from there, not from the edit field. While
 * m_bSending is set, the switch, its question and the save button change nothing.
 */
#include "features/contacts/groups/vqFriendGroupCodeScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/contacts/vqHiddenRequest.h"
#include "features/contacts/vqPopOwnScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <utility>

using namespace cocos2d;

namespace {

constexpr int kOkButton = 1000;
constexpr int kQuestionFlags = 0x2003;

// Closes the popup now open before showing its own, so that a note about a second refused save
// does not pile up on the first.
void ShowNote(const char* key) {
    vqDialogServices& dialogs = GetDialogServices();
    dialogs.CloseCurrentPopup();
    dialogs.ShowMessageBox(GetRscString(key, ""), {{"@btntxt_ok", kOkButton}});
}

}  // namespace

vqFriendGroupCodeScene* vqFriendGroupCodeScene::create() {
    auto* screen = new vqFriendGroupCodeScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqFriendGroupCodeScene::SceneFor(int zoneId) {
    CGroupInfo* zone = GetSessionDataServices().FindZone(zoneId);
    vqFriendGroupCodeScene* screen = zone ? create() : nullptr;
    if (!screen)
        return nullptr;
    // Any mode but kOpenWithPassword counts as no password, even if the record still has a setting
    // text. This has to run before the scene is entered, since onEnter shows these values.
    screen->setup(zone->m_nModeOpen == kOpenWithPassword ? 1 : 0, zoneId, zone->m_strOpenSetting.c_str());
    return SceneHolding(screen);
}

bool vqFriendGroupCodeScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (CLCBase* back = CLCBase::AsControl(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqFriendGroupCodeScene::OnReturnClicked), nullptr);
    return true;
}

void vqFriendGroupCodeScene::setup(int hasPassword, int zoneId, const char* password) {
    m_nHasPassword = hasPassword ? 1 : 0;
    m_nZoneId = zoneId;
    m_strPassword = password ? password : "";
}

void vqFriendGroupCodeScene::onEnter() {
    // Done once, so that coming back to the screen does not replace what the user has typed with
    // the stored password.
    if (IsFirstEnter()) {
        m_pSwitch = dynamic_cast<CLCCheckButton*>(FindControl("CheckBox_20"));
        m_pEdit = dynamic_cast<CLCEdit*>(FindControl("label_0"));
        m_pSave = dynamic_cast<CLCButton*>(FindControl("determine"));
        if (m_pSwitch) {
            // The check mark follows ShowState: a tap on a switch that is on must leave it on
            // until the question is answered.
            m_pSwitch->manualCheck = true;
            m_pSwitch->event.SetHandler(this, event_selector(vqFriendGroupCodeScene::OnSwitchTapped),
                                        m_pSwitch);
        }
        if (m_pEdit && m_pSave) {
            // Every saved password must be typeable where the join asks for it (six characters at most).
            m_pEdit->SetInputMode(CLCEdit::kInputLetters | CLCEdit::kInputPhoneNumber |
                                  CLCEdit::kInputWideChars);
            m_pEdit->SetMaxLength(kMaxPasswordChars);
            m_pSave->event.SetHandler(this, event_selector(vqFriendGroupCodeScene::OnSaveClicked), m_pSave);
        }
        ShowState(HasPassword());
        if (m_pEdit && HasPassword())
            m_pEdit->SetPlainText(m_strPassword);
    }
    CEasyScene::onEnter();
}

void vqFriendGroupCodeScene::keyBackClicked() {
    Leave();
}

bool vqFriendGroupCodeScene::OnReturnClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        Leave();
    return true;
}

void vqFriendGroupCodeScene::Leave() {
    vqPopOwnScene(this);
}

// Changes the controls alone; the caller sets m_nHasPassword first. The inner editor loses its
// touches together with the field's visibility, so that a hidden field cannot be typed into.
void vqFriendGroupCodeScene::ShowState(bool on) {
    if (m_pSwitch) {
        m_pSwitch->SetChecked(on);
        m_pSwitch->UpdateState();
    }
    if (m_pSave)
        m_pSave->SetSelected(!on);
    if (m_pEdit) {
        m_pEdit->setVisible(on);
        if (m_pEdit->GetEditor())
            m_pEdit->GetEditor()->setTouchEnabled(on);
    }
}

bool vqFriendGroupCodeScene::OnSwitchTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    if (!userData || m_bSending)
        return true;
    if (HasPassword()) {
        GetDialogServices().ShowMsgBox(nullptr, "@groupinfo_close_password_title", kQuestionFlags, this,
                                       msgbox_selector(vqFriendGroupCodeScene::OnSwitchOffAnswer));
        return true;
    }
    // Switching on stays local to the screen; the server hears of it when a password is saved.
    m_nHasPassword = 1;
    ShowState(true);
    return true;
}

void vqFriendGroupCodeScene::OnSwitchOffAnswer(int eventId, int buttonId, void*, void*) {
    if (eventId != vqEvents::kClicked || buttonId != kOkButton || m_bSending)
        return;
    m_nHasPassword = 0;
    ShowState(false);
    if (m_pEdit)
        m_pEdit->SetPlainText("");
    // An empty text is not the same as null here: Send adds an empty "ps" field for it, while null
    // leaves the field out.
    const std::string none;
    m_bSwitchingOff = Send(kOpenFreely, &none);
}

bool vqFriendGroupCodeScene::OnSaveClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || m_bSending)
        return true;
    if (!HasPassword()) {
        Send(kOpenFreely, nullptr);
        return true;
    }
    const char* typed = m_pEdit ? m_pEdit->GetText() : nullptr;
    const std::string password = typed ? typed : "";
    if (password.empty()) {
        ShowNote("@groupinfo_no_password");
        return false;
    }
    // The length is counted in bytes, the field's limit in characters. "abc12" has 5 bytes and is
    // refused, "abc123" has 6 and is sent.
    if (password.size() < kMinPasswordBytes) {
        ShowNote("@groupinfo_error_password");
        return false;
    }
    Send(kOpenWithPassword, &password);
    return true;
}

// password: the "ps" field; null leaves it out.
bool vqFriendGroupCodeScene::Send(int modeOpen, const std::string* password) {
    vqHttpParams form;
    form.add("mode_open", std::to_string(modeOpen).c_str());
    if (password)
        form.add("ps", password->c_str());
    form.add("zone_id", std::to_string(m_nZoneId).c_str());
    // Kept for OnSaveReply, which stores exactly these values once the server has accepted them.
    m_nSendingMode = modeOpen;
    m_strSending = password ? *password : "";
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    // The password stays out of every trace.
    m_bSending = vqSendHiddenRequest(this, "/rest/chat/setcode.ashx",
                                     httpresponse_selector(vqFriendGroupCodeScene::OnSaveReply), &form);
    // A request that did not start brings no reply, so the waiting box has to go here; otherwise
    // OnSaveReply hides it.
    if (!m_bSending)
        GetDialogServices().HideWaitingBox();
    return m_bSending;
}

void vqFriendGroupCodeScene::OnSaveReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    m_bSending = false;
    const bool on = m_nSendingMode == kOpenWithPassword;
    // Read and cleared before the result is checked, so that a later failed save is not taken for
    // a failed switch-off.
    const bool switchedOff = std::exchange(m_bSwitchingOff, false);
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr)) {
        // The server still asks for the password a failed switch-off meant to drop.
        if (switchedOff) {
            m_nHasPassword = 1;
            ShowState(true);
            if (m_pEdit)
                m_pEdit->SetPlainText(m_strPassword);
        }
        return;
    }
    // Replaced after a success and not before: the branch above relies on the old password still
    // being here to put it back into the field.
    m_strPassword = m_strSending;
    if (on)
        ShowNote("@groupinfo_ok_password");
    // Looked up again by id, because the zone may have left the list while the request was on its
    // way.
    if (CGroupInfo* zone = GetSessionDataServices().FindZone(m_nZoneId)) {
        zone->m_nModeOpen = m_nSendingMode;
        zone->m_strOpenSetting = m_strPassword;
    }
    GetShellServices().SendGroupNotify(m_nZoneId, true, 0, 0);
}
