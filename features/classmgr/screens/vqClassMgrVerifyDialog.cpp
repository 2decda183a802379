/*
 * Asks the user for an SMS code and tells its listener once the check request succeeds. Send
 * requests a code, and its reply starts a countdown on the button. Confirm posts the typed code,
 * and OnCheckReply stores the granted period in vqSchoolMgrContext, closes the dialog and then
 * calls the listener. m_nWaiting counts the waiting displays this dialog has opened, so that
 * leaving in the middle of a request closes as many as it opened.
 */
#include "features/classmgr/screens/vqClassMgrVerifyDialog.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCodeRequests.h"
#include "app/public/vqSchoolMgrContext.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/ui/Widget.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <limits>

using namespace cocos2d;

namespace {

constexpr int kCheckPhoneNumber = 1;
constexpr const char* kCheckPath = "/platform/edituserinfo/checksmscodesetlongtime";

// The granted minutes of a check reply as seconds; -1 when "data" is missing, not a whole number or
// negative. Huge values stay in 64 bits.
int64_t GrantedSeconds(vqJson* reply) {
    vqJsonNode* data = reply->findNode("data", false);
    if (!data || (data->kind != vqJsonNode::kInt && data->kind != vqJsonNode::kInt64) || data->value.i64 < 0)
        return -1;
    // The largest number of minutes that can be multiplied by 60 without overflow; anything above
    // it is capped at the maximum. 30 gives 1800, and 0 gives 0, which still counts as a valid
    // grant.
    const int64_t limit = std::numeric_limits<int64_t>::max() / 60;
    return data->value.i64 > limit ? std::numeric_limits<int64_t>::max() : data->value.i64 * 60;
}

void SetSendText(CLCButton* send, int seconds) {
    // Zero brings back the normal send label; a positive number shows the seconds left.
    std::string text;
    if (seconds > 0)
        FormatRscString(&text, "@reg_seconds2retry", seconds);
    else
        text = GetRscString("@setup_modify_phoneno_verify_button", "");
    send->SetText(text.c_str());
}

}  // namespace

vqClassMgrVerifyDialog* vqClassMgrVerifyDialog::create(vqClassMgrVerifyListener* listener, const char* op,
                                                       const char* warningKey) {
    auto* dialog = new vqClassMgrVerifyDialog();
    // The base init runs first, then the dialog's own Init. If either fails, release frees the
    // dialog along with any tree already added to it.
    if (!dialog->init() || !dialog->Init(listener, op, warningKey)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

vqClassMgrVerifyDialog::~vqClassMgrVerifyDialog() {
    // Does nothing after onExit, which has already brought the counter to 0.
    StopWaiting();
}

bool vqClassMgrVerifyDialog::Init(vqClassMgrVerifyListener* listener, const char* op,
                                  const char* warningKey) {
    ui::Widget* widget = LoadLayoutWidget(kLayout);
    m_pTree = widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
    if (!m_pTree)
        return false;
    m_pListener = listener;
    // op is copied into a string, so it must not be null. The listener is kept as a plain pointer
    // and not retained.
    m_strOp = op;
    // The tree is owned as a child from here on, so the widget pointers found in it below need no
    // reference of their own.
    addChild(m_pTree);
    m_pSend = FindChildAs<CLCButton>(m_pTree, "fasong");
    m_pCode = FindChildAs<CLCEdit>(m_pTree, "yanz");
    auto* cancel = FindChildAs<CLCButton>(m_pTree, "quxiao");
    auto* confirm = FindChildAs<CLCButton>(m_pTree, "qur");
    if (!m_pSend || !m_pCode || !cancel || !confirm) {
        CCLog("class management: %s lacks its widgets", kLayout);
        return false;
    }
    vqClassMgrHelper::SetChildText(m_pTree, "shouji", vqApp::GetLoginName());
    vqClassMgrHelper::PrepareCodeDialog(m_pTree);
    m_pSend->event.SetHandler(this, event_selector(vqClassMgrVerifyDialog::OnSendClicked), nullptr);
    cancel->event.SetHandler(this, event_selector(vqClassMgrVerifyDialog::OnCancelClicked), nullptr);
    confirm->event.SetHandler(this, event_selector(vqClassMgrVerifyDialog::OnConfirmClicked), nullptr);
    CLCBase* spare = m_pTree->FindByName("txt_0");
    CLCBase* warning = m_pTree->FindByName("txt");
    // The warning moves down by one and a half times the height of the spare line: with y 100 and
    // height 20 it lands at 70. The height is read before the spare line is removed, since removal
    // may free it.
    if (spare && warning) {
        warning->setPositionY(warning->getPositionY() - 1.5f * spare->getContentSize().height);
        spare->removeFromParent();
    }
    vqClassMgrHelper::SetChildText(m_pTree, "txt", GetMsgString(warningKey, ""));
    m_pCode->SetText("");
    m_pCode->Focus();
    return true;
}

void vqClassMgrVerifyDialog::onExit() {
    // The base onExit merely pauses timers, so the countdown is unscheduled here.
    StopCountdown();
    // Requests are dropped before StopWaiting: with no reply left to lower the counter, the loop
    // there can close all the remaining displays.
    vqApp::CancelRequestsOf(this);
    m_login.Release();
    StopWaiting();
    CCNode::onExit();
}

void vqClassMgrVerifyDialog::StopWaiting() {
    // One HideWaiting for each ShowWaiting still open, so displays opened by others are left
    // alone. Calling it again at 0 has no effect.
    for (; m_nWaiting > 0; --m_nWaiting)
        vqClassMgrHelper::HideWaiting();
}

void vqClassMgrVerifyDialog::Close() {
    StopCountdown();
    // This may drop the last reference and delete the dialog, so a caller must not touch members
    // afterwards unless it holds a retain, as OnCheckReply does.
    removeFromParent();
}

void vqClassMgrVerifyDialog::StopCountdown() {
    unschedule(schedule_selector(vqClassMgrVerifyDialog::OnCountdownTick));
}

bool vqClassMgrVerifyDialog::OnSendClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    CVQHttpClient* client = m_login.Replace();
    if (!client || !vqCodeRequests::SendVeriCode(client, vqApp::GetAppId(), vqApp::GetLoginName(),
                                                 kCheckPhoneNumber, m_strOp.c_str(), this,
                                                 httpresponse_selector(vqClassMgrVerifyDialog::OnSendReply)))
        return true;
    // Counted only once the request has started, because the reply handler is what takes it back.
    ++m_nWaiting;
    vqClassMgrHelper::ShowWaiting(ccWHITE, ccBLACK);
    return true;
}

void vqClassMgrVerifyDialog::OnSendReply(int status, vqHttpResponse* response, void*) {
    if (m_nWaiting > 0) {
        --m_nWaiting;
        vqClassMgrHelper::HideWaiting();
    }
    // After a failed send no countdown starts, and the button keeps its normal label for another
    // try.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    m_pSend->SetSelected(true);
    m_nCountdown = kCountdownSeconds;
    SetSendText(m_pSend, m_nCountdown);
    // Scheduling a selector that is already scheduled would only change its interval, so the old
    // timer is removed to get a fresh repeat count.
    StopCountdown();
    // cocos2d-x runs a timer once more than its repeat count, so 59 repeats give 60 ticks, the
    // first after one second. Ticks 1 to 59 show 59 down to 1, and tick 60 restores the button.
    schedule(schedule_selector(vqClassMgrVerifyDialog::OnCountdownTick), 1, kCountdownSeconds - 1, 1);
}

void vqClassMgrVerifyDialog::OnCountdownTick(float) {
    // Tested before the decrement, so "0 seconds" is not shown: the tick that finds 1 resets the
    // label and the selected state.
    if (m_nCountdown <= 1) {
        m_nCountdown = 0;
        SetSendText(m_pSend, 0);
        m_pSend->SetSelected(false);
        StopCountdown();
        return;
    }
    --m_nCountdown;
    SetSendText(m_pSend, m_nCountdown);
}

bool vqClassMgrVerifyDialog::OnConfirmClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    const char* typed = m_pCode->GetText();
    // A null text is treated like an empty one and leads to the prompt below, without a request.
    const std::string code = typed ? typed : "";
    if (code.empty()) {
        GetDialogServices().ShowMsgBox("@class_mgr_input_verify", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return true;
    }
    vqSchoolMgrContext& context = vqSchoolMgrContext::getInstance();
    // The code is stored before the platform has judged it, so a remembered code does not mean the
    // account is verified; that is recorded by GrantVerification.
    context.RememberSmsCode(code);
    vqHttpParams params;
    params.add("code", code.c_str());
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    // The code is marked hidden so that no trace holds it.
    if (!vqCodeRequests::PostForm(client, kCheckPath, &params, this,
                                  httpresponse_selector(vqClassMgrVerifyDialog::OnCheckReply)))
        return true;
    ++m_nWaiting;
    vqClassMgrHelper::ShowWaiting(ccWHITE, ccBLACK);
    return true;
}

void vqClassMgrVerifyDialog::OnCheckReply(int status, vqHttpResponse* response, void*) {
    if (m_nWaiting > 0) {
        --m_nWaiting;
        vqClassMgrHelper::HideWaiting();
    }
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    const int64_t seconds = GrantedSeconds(reply);
    // -1 marks a reply without usable minutes and leaves the stored period as it was.
    if (seconds >= 0)
        vqSchoolMgrContext::getInstance().GrantVerification(seconds);
    GetDialogServices().ShowMsgBox("@class_mgr_auth_op", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr,
                                   nullptr);
    // Close may drop the parent's reference, the last one, so the dialog holds itself until the
    // listener has been called. The release has to stay the final statement.
    retain();
    // Must be read before Close, which clears the parent. Without a parent the dialog has already
    // left its screen, and the listener may be gone.
    vqClassMgrVerifyListener* listener = getParent() ? m_pListener : nullptr;
    Close();
    // Called after the dialog has left the tree, so the listener can change the screen or open
    // another dialog at once.
    if (listener)
        listener->OnSmsVerified();
    release();
}

bool vqClassMgrVerifyDialog::OnCancelClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        Close();
    return true;
}
