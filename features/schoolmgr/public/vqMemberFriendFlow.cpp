/*
 * Runs the add-friend of a person's row, from the tap to the server's reply. Ask() either accepts
 * a request that person has made or opens the pop-up, whose send button leads through Send() to
 * SendRequest(). When the session holds no friend requests, Send() reads them first and goes on in
 * OnRequestsRead(). m_bBusy spans each request and blocks further taps, while m_nTarget names the
 * person throughout. After Detach() replies still arrive, but they just tidy up and stop.
 */
#include "features/schoolmgr/public/vqMemberFriendFlow.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqText.h"
#include "base/vqUrl.h"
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
#include <utility>

using namespace cocos2d;

namespace {

constexpr int kPopupZ = 101;
constexpr int kPopupPriority = -10;
// One below the panel's priority: cocos2d serves lower values first, so the buttons get a touch
// before the panel does.
constexpr int kButtonPriority = -11;
// The message edit's option 1: a single line.
constexpr int kRemarkInputOption = 1;
constexpr intptr_t kCancel = 0;
constexpr intptr_t kSend = 1;
constexpr int kAskedByUser = 1;

void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int OwnId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// An open request of the user to the signed-in user.
bool HasOpenRequestFrom(int userId) {
    for (const vqFriendRequest& request : GetSessionDataServices().GetFriendRequests())
        if (request.oppUserId == userId && request.askType == 2 && request.askState == 0)
            return true;
    return false;
}

}  // namespace

vqMemberFriendFlow* vqMemberFriendFlow::create(CCNode* page, std::function<void()> accepted) {
    auto* flow = new vqMemberFriendFlow();
    flow->m_accepted = std::move(accepted);
    if (!flow->Build(page)) {
        // Nothing else holds the flow yet, so it is deleted directly; the destructor copes with a
        // panel that was never made.
        delete flow;
        return nullptr;
    }
    flow->autorelease();
    return flow;
}

vqMemberFriendFlow::~vqMemberFriendFlow() {
    if (m_pPanel)
        m_pPanel->removeFromParent();
}

bool vqMemberFriendFlow::Build(CCNode* page) {
    m_pPanel.reset(CLCBase::AsControl(LoadLayoutControlTree(kLayout)));
    m_pEdit = m_pPanel ? FindChildAs<CLCEdit>(m_pPanel.get(), "i_am") : nullptr;
    CLCBase* cancel = m_pPanel ? m_pPanel->FindByName("button_cancel") : nullptr;
    CLCBase* send = m_pPanel ? m_pPanel->FindByName("button_send_out") : nullptr;
    // The lookups above give null when the layout failed, so this one test covers a missing layout
    // as well as a missing control.
    if (!page || !m_pEdit || !cancel || !send)
        return false;
    // Not retained: the page retains the flow, and a reference back would keep both alive.
    m_pPage = page;
    m_pPanel->setPosition(CCPointZero);
    m_pPanel->EnsureTouchPriority(kPopupPriority);
    m_pEdit->SetMaxLength(kMaxRemark);
    m_pEdit->SetInputOption(kRemarkInputOption);
    // Both buttons share OnButton() and are told apart by the value passed as user data.
    cancel->event.SetHandler(this, event_selector(vqMemberFriendFlow::OnButton), reinterpret_cast<void*>(kCancel));
    send->event.SetHandler(this, event_selector(vqMemberFriendFlow::OnButton), reinterpret_cast<void*>(kSend));
    for (CLCBase* button : {cancel, send})
        if (auto* touch = dynamic_cast<CTouchLayerColor*>(button))
            touch->EnsureTouchPriority(kButtonPriority);
    m_pPanel->setVisible(true);
    return true;
}

// Does not cancel a running request; its reply finds the flag set and touches neither the page nor
// the callback.
void vqMemberFriendFlow::Detach() {
    m_bDetached = true;
    Close();
}

bool vqMemberFriendFlow::IsOpen() const {
    return m_pPanel->getParent() != nullptr;
}

// The hidden pop-up leaves the page: hidden widgets would still take its touches.
void vqMemberFriendFlow::Close() {
    m_pPanel->removeFromParent();
}

bool vqMemberFriendFlow::Ask(int userId) {
    if (m_bBusy || m_bDetached || userId <= 0)
        return false;
    // Stays valid until the reply, since Ask() refuses a new target while a request runs.
    m_nTarget = userId;
    // The first entry for this person decides: one the user made himself leads to the pop-up, any
    // other is accepted without asking.
    for (const vqFriendRequest& request : GetSessionDataServices().GetFriendRequests()) {
        if (request.oppUserId != userId)
            continue;
        if (request.askType != kAskedByUser)
            return Accept(request.askId, request.tag);
        break;
    }
    m_pEdit->SetText(nullptr);
    // A pop-up already on the page must not be added a second time, as cocos2d expects a child
    // without a parent.
    if (!IsOpen())
        m_pPage->addChild(m_pPanel.get(), kPopupZ);
    return true;
}

void vqMemberFriendFlow::ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void vqMemberFriendFlow::Done() {
    GetDialogServices().HideWaitingBox();
    m_bBusy = false;
}

bool vqMemberFriendFlow::Accept(int askId, int tag) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return false;
    // Clears bit 2 and sets bit 1 while the other bits stay: 2 becomes 1, and 6 becomes 5.
    const int accepted = (tag & ~2) | 1;
    const std::string url =
        "/rest/relation/act.ashx?uid=" + std::to_string(m_nTarget) + "&tag=" + std::to_string(accepted);
    ShowWaiting();
    // The ask id travels as user data, so that OnAcceptReply() can find the entry again.
    m_bBusy = client->Request(url.c_str(), this, httpresponse_selector(vqMemberFriendFlow::OnAcceptReply),
                              AsData(askId));
    // A request that did not start brings no reply, so the waiting box has to be taken down here.
    if (!m_bBusy)
        GetDialogServices().HideWaitingBox();
    return m_bBusy;
}

void vqMemberFriendFlow::OnAcceptReply(int status, vqHttpResponse* response, void* userData) {
    // Comes before the detached test, because the waiting box must go even when the page has left.
    Done();
    if (m_bDetached || !CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    const int askId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    vqSessionDataServices& data = GetSessionDataServices();
    // The list is searched anew by ask id instead of keeping a reference across the request, as it
    // may have changed meanwhile.
    for (const vqFriendRequest& request : data.GetFriendRequests()) {
        if (request.askId != askId)
            continue;
        data.MarkFriendRequestAccepted(askId);
        GetShellServices().SendFriendNotify(request.oppUserId, askId, request.userId, (request.tag & ~2) | 1, "");
        break;
    }
    // Stays busy until the friend list is in. If this read cannot start, the plain one is asked
    // for, and m_accepted does not run.
    m_bBusy = data.ReadFriendListFor(this, static_cast<SEL_vqCallBack>(&vqMemberFriendFlow::OnFriendListRead));
    if (!m_bBusy)
        data.ReadFriendList();
}

void vqMemberFriendFlow::OnFriendListRead(int result, int) {
    m_bBusy = false;
    if (!m_bDetached && result == 0 && m_accepted)
        m_accepted();
}

bool vqMemberFriendFlow::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || m_bBusy || m_bDetached)
        return true;
    if (reinterpret_cast<intptr_t>(userData) == kCancel)
        Close();
    else
        Send();
    return true;
}

// A remark goes without any space; after a read of the request list it goes as it was typed.
void vqMemberFriendFlow::Send() {
    std::string remark = m_pEdit->GetText() ? m_pEdit->GetText() : "";
    vq_trim(&remark, true, true);
    vq_replace_all(&remark, " ", "");
    vqSessionDataServices& data = GetSessionDataServices();
    // An empty list may simply not have been read yet, so it is fetched before deciding whether
    // the person has an open request.
    if (data.GetFriendRequests().empty()) {
        ShowWaiting();
        m_bBusy = data.ReadFriendRequestsFor(this, static_cast<SEL_vqCallBack>(&vqMemberFriendFlow::OnRequestsRead));
        if (m_bBusy)
            return;
        // The read did not start: the request goes out at once, judged by the list as it is.
        GetDialogServices().HideWaitingBox();
    }
    SendRequest(HasOpenRequestFrom(m_nTarget), remark);
}

// The result is not looked at: after a failed read the request is sent all the same.
void vqMemberFriendFlow::OnRequestsRead(int, int) {
    Done();
    if (!m_bDetached)
        SendRequest(HasOpenRequestFrom(m_nTarget), m_pEdit->GetText() ? m_pEdit->GetText() : "");
}

void vqMemberFriendFlow::SendRequest(bool related, const std::string& remark) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return;
    // The remark is encoded so that characters such as & or = in it cannot split the query.
    const std::string url =
        "/rest/relation/beg.ashx?uid=" + std::to_string(m_nTarget) + "&remark=" + vq_url_encode_component(remark);
    ShowWaiting();
    // Whether the person had an open request travels as 1 or 0, the latter arriving as a null
    // pointer in OnRequestReply().
    m_bBusy = client->Request(url.c_str(), this, httpresponse_selector(vqMemberFriendFlow::OnRequestReply),
                              AsData(related ? 1 : 0));
    if (!m_bBusy)
        GetDialogServices().HideWaitingBox();
}

// The other user hears of a request only when the server took it.
void vqMemberFriendFlow::OnRequestReply(int status, vqHttpResponse* response, void* userData) {
    Done();
    if (m_bDetached)
        return;
    // The pop-up closes on a refusal too, as this precedes the check of the result.
    Close();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    // Set when the person had an open request of his own; the friend list is then read again.
    if (userData != nullptr)
        GetSessionDataServices().ReadFriendList();
    // The edit can still be read after Close(), since m_pPanel holds the panel off the page. The
    // notice carries the text as typed, with its spaces.
    const char* typed = m_pEdit->GetText();
    GetShellServices().SendFriendNotify(m_nTarget, 0, OwnId(), 0, typed ? typed : "");
}
