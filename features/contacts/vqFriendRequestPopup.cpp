/*
 * Carries one friend request from the typed message to the server's answer. A click on the send
 * button runs Send, which may first have the request list read and then goes on in OnRequestsRead;
 * both ways meet in SendBeg, and OnReply finishes. m_nUserId and m_strMessage hold the request
 * across these steps, and m_bBusy blocks Open and the buttons meanwhile so that neither changes.
 * After Detach a late answer only takes down the waiting box and the busy mark.
 */
#include "features/contacts/vqFriendRequestPopup.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpParams.h"
#include "base/vqText.h"
#include "base/vqUrl.h"
#include "features/contacts/vqFriendListScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kPopupZ = 101;
constexpr int kPopupPriority = -10;
// In cocos2d the lower number is asked first, so the buttons get a touch before the panel does.
constexpr int kPopupButtonPriority = -11;
// What the message edit's option 1 means to the editor: a single line.
constexpr int kMessageInputOption = 1;
constexpr intptr_t kCancel = 0;
constexpr intptr_t kSend = 1;

// An open request of the user to the signed-in user: ask type 2, state 0, not deleted.
bool HasOpenRequestFrom(int userId) {
    for (const vqFriendRequest& request : GetSessionDataServices().GetFriendRequests())
        if (request.oppUserId == userId && request.askType == 2 && request.askState == 0 && request.tag != 4)
            return true;
    return false;
}

int OwnId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

vqFriendRequestPopup* vqFriendRequestPopup::create(CCNode* screen, AfterRead afterRead) {
    auto* popup = new vqFriendRequestPopup();
    popup->m_afterRead = afterRead;
    if (!popup->Build(screen)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool vqFriendRequestPopup::Build(CCNode* screen) {
    auto* panel = CLCBase::AsControl(LoadLayoutControlTree(kLayout));
    m_pEdit = panel ? FindChildAs<CLCEdit>(panel, "i_am") : nullptr;
    CLCBase* cancel = panel ? panel->FindByName("button_cancel") : nullptr;
    CLCBase* send = panel ? panel->FindByName("button_send_out") : nullptr;
    // The parts are checked before the panel joins the screen, so a layout that lacks one adds
    // nothing to it.
    if (!screen || !m_pEdit || !cancel || !send)
        return false;
    m_pPanel = panel;
    panel->setPosition(CCPointZero);
    screen->addChild(panel, kPopupZ);
    panel->EnsureTouchPriority(kPopupPriority);
    m_pEdit->SetMaxLength(kMaxMessage);
    m_pEdit->SetInputOption(kMessageInputOption);
    cancel->event.SetHandler(this, event_selector(vqFriendRequestPopup::OnButton),
                             reinterpret_cast<void*>(kCancel));
    send->event.SetHandler(this, event_selector(vqFriendRequestPopup::OnButton),
                           reinterpret_cast<void*>(kSend));
    for (CLCBase* button : {cancel, send})
        if (auto* touch = dynamic_cast<CTouchLayerColor*>(button))
            touch->EnsureTouchPriority(kPopupButtonPriority);
    return m_shown.Hold(panel, kPopupZ);
}

void vqFriendRequestPopup::Detach() {
    m_bDetached = true;
}

void vqFriendRequestPopup::Open(int userId) {
    if (m_bBusy || userId <= 0)
        return;
    m_nUserId = userId;
    m_pEdit->SetText(nullptr);
    m_shown.Show(true);
}

void vqFriendRequestPopup::Close() {
    m_shown.Show(false);
    m_nUserId = 0;
}

bool vqFriendRequestPopup::IsOpen() const {
    return m_shown.IsShown();
}

bool vqFriendRequestPopup::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || m_bBusy || m_bDetached)
        return true;
    if (reinterpret_cast<intptr_t>(userData) == kCancel)
        Close();
    else
        Send();
    return true;
}

void vqFriendRequestPopup::Send() {
    m_strMessage = m_pEdit->GetText() ? m_pEdit->GetText() : "";
    vq_trim(&m_strMessage, true, true);
    vq_replace_all(&m_strMessage, " ", "");
    // Tells whether the other user has already asked, which shows in a notice with tag 0 or in an
    // open entry of the request list.
    bool asked = false;
    for (const vqFriendNotice& notice : GetShellServices().GetFriendNotices())
        asked = asked || (notice.userId == m_nUserId && notice.tag == 0);
    // An empty list may just not have been read yet, so it is read before deciding; a list with
    // entries is used as it stands.
    if (!asked && GetSessionDataServices().GetFriendRequests().empty()) {
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
        m_bBusy = GetSessionDataServices().ReadFriendRequestsFor(
            this, static_cast<SEL_vqCallBack>(&vqFriendRequestPopup::OnRequestsRead));
        // The send continues in OnRequestsRead. If the read did not start, the box is taken down
        // and the request goes out at once with what is known.
        if (m_bBusy)
            return;
        GetDialogServices().HideWaitingBox();
    }
    SendBeg(asked || HasOpenRequestFrom(m_nUserId), AfterRead::Get);
}

// The arguments are not used: the request goes out after the read whatever they say. m_bBusy is
// cleared first because SendBeg sets it anew.
void vqFriendRequestPopup::OnRequestsRead(int, int) {
    GetDialogServices().HideWaitingBox();
    m_bBusy = false;
    if (!m_bDetached)
        SendBeg(HasOpenRequestFrom(m_nUserId), m_afterRead);
}

void vqFriendRequestPopup::SendBeg(bool asked, AfterRead how) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return;
    // The flag travels as the pointer's own value, so there is nothing to free; OnReply takes a
    // non-null value as asked.
    void* data = reinterpret_cast<void*>(static_cast<intptr_t>(asked ? 1 : 0));
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    if (how == AfterRead::PostForm) {
        vqHttpParams form;
        form.add("uid", std::to_string(m_nUserId).c_str());
        form.add("remark", m_strMessage.c_str());
        m_bBusy = client->PostForm("/rest/relation/beg.ashx", this,
                                   httpresponse_selector(vqFriendRequestPopup::OnReply), data, true, &form);
    } else {
        // In the URL the message has to be encoded, or an "&" in it would end the remark value.
        const std::string url = "/rest/relation/beg.ashx?uid=" + std::to_string(m_nUserId) +
                                "&remark=" + vq_url_encode_component(m_strMessage);
        m_bBusy =
            client->Request(url.c_str(), this, httpresponse_selector(vqFriendRequestPopup::OnReply), data);
    }
    // Nothing was started, so the box must not wait for an answer; the pop-up stays open and can
    // send again.
    if (!m_bBusy)
        GetDialogServices().HideWaitingBox();
}

// The notice follows only what the server accepted: the other user is never told of a refused request.
void vqFriendRequestPopup::OnReply(int status, vqHttpResponse* response, void* userData) {
    // Comes before the detached test because the box was put on the running scene, not on the
    // panel, and has to go either way.
    GetDialogServices().HideWaitingBox();
    m_bBusy = false;
    if (m_bDetached)
        return;
    // Close sets m_nUserId to 0, so the id is copied first. The pop-up closes on a refusal too.
    const int userId = m_nUserId;
    Close();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    if (userData != nullptr)
        GetSessionDataServices().ReadFriendList();
    // The notice takes its text from the edit, blanks included; Close leaves that text in place
    // until the next Open.
    const char* typed = m_pEdit->GetText();
    GetShellServices().SendFriendNotify(userId, 0, OwnId(), 0, typed ? typed : "");
    if (vqFriendListScene* list = vqFriendListScene::Current())
        list->SetReloadOnEnter();
}
