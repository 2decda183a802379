#include "features/schoolmgr/teachers/vqSchoolMgrSmsGate.h"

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
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqCodeCountdown.h"

#include <limits>

using namespace cocos2d;

namespace {

constexpr int kCheckPhoneNumber = 1;
constexpr const char* kOperation = "opschool";
constexpr const char* kCheckPath = "/platform/edituserinfo/checksmscodesetlongtime";
constexpr const char* kReadyTitle = "setup_modify_phoneno_verify_button";
constexpr int kSendPriority = -201;
constexpr int kButtonPriority = -20;
constexpr int kBackgroundPriority = -10;

// The granted minutes of a check reply as seconds; -1 when "data" is missing, not a whole number or
// negative. Huge values stay in 64 bits.
int64_t GrantedSeconds(vqJson* reply) {
    vqJsonNode* data = reply->findNode("data", false);
    if (!data || (data->kind != vqJsonNode::kInt && data->kind != vqJsonNode::kInt64) || data->value.i64 < 0)
        return -1;
    const int64_t limit = std::numeric_limits<int64_t>::max() / 60;
    return data->value.i64 > limit ? std::numeric_limits<int64_t>::max() : data->value.i64 * 60;
}

}  // namespace

vqSchoolMgrSmsGate* vqSchoolMgrSmsGate::create(const char* warningKey, std::function<void()> onVerified) {
    auto* gate = new vqSchoolMgrSmsGate();
    gate->m_onVerified = std::move(onVerified);
    if (!gate->init() || !gate->Build(warningKey)) {
        gate->release();
        return nullptr;
    }
    gate->autorelease();
    return gate;
}

vqSchoolMgrSmsGate::~vqSchoolMgrSmsGate() {
    StopWaiting();
}

bool vqSchoolMgrSmsGate::Build(const char* warningKey) {
    ui::Widget* widget = LoadLayoutWidget(kLayout);
    m_pTree = widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
    if (!m_pTree)
        return false;
    addChild(m_pTree);
    m_pSend = FindChildAs<CLCButton>(m_pTree, "fasong");
    m_pCode = FindChildAs<CLCEdit>(m_pTree, "yanz");
    auto* cancel = FindChildAs<CLCButton>(m_pTree, "quxiao");
    auto* confirm = FindChildAs<CLCButton>(m_pTree, "qur");
    if (!m_pSend || !m_pCode || !cancel || !confirm) {
        CCLog("school management: %s lacks its widgets", kLayout);
        return false;
    }
    SetChildText(m_pTree, "shouji", vqApp::GetLoginName());
    m_pSend->EnsureTouchPriority(kSendPriority);
    cancel->EnsureTouchPriority(kButtonPriority);
    confirm->EnsureTouchPriority(kButtonPriority);
    for (CLCBase* blocker : {m_pTree, m_pTree->FindByName("bai")}) {
        if (blocker) {
            blocker->EnsureTouchPriority(kBackgroundPriority);
            blocker->SetKeepUnhandled(true);
        }
    }
    m_pSend->event.SetHandler(this, event_selector(vqSchoolMgrSmsGate::OnSendClicked), nullptr);
    cancel->event.SetHandler(this, event_selector(vqSchoolMgrSmsGate::OnCancelClicked), nullptr);
    confirm->event.SetHandler(this, event_selector(vqSchoolMgrSmsGate::OnConfirmClicked), nullptr);
    CLCBase* spare = m_pTree->FindByName("txt_0");
    CLCBase* warning = m_pTree->FindByName("txt");
    if (spare && warning) {
        warning->setPositionY(warning->getPositionY() - 1.5f * spare->getContentSize().height);
        spare->removeFromParent();
    }
    SetChildText(m_pTree, "txt", GetMsgString(warningKey, ""));
    m_pCode->SetText("");
    m_pCode->Focus();
    return true;
}

void vqSchoolMgrSmsGate::onExit() {
    vqApp::CancelRequestsOf(this);
    m_login.Release();
    StopWaiting();
    m_bSending = m_bChecking = false;
    CCNode::onExit();
}

void vqSchoolMgrSmsGate::StopWaiting() {
    for (; m_nWaiting > 0; --m_nWaiting)
        vqClassMgrWaiting::Hide();
}

void vqSchoolMgrSmsGate::Close() {
    removeFromParent();
}

bool vqSchoolMgrSmsGate::OnSendClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || m_bSending || vqCodeCountdown::SecondsLeft(m_pSend) > 0)
        return true;
    CVQHttpClient* client = m_login.Replace();
    if (!client || !vqCodeRequests::SendVeriCode(client, vqApp::GetAppId(), vqApp::GetLoginName(),
                                                 kCheckPhoneNumber, kOperation, this,
                                                 httpresponse_selector(vqSchoolMgrSmsGate::OnSendReply)))
        return true;
    m_bSending = true;
    ++m_nWaiting;
    vqClassMgrWaiting::Show();
    return true;
}

void vqSchoolMgrSmsGate::OnSendReply(int status, vqHttpResponse* response, void*) {
    m_bSending = false;
    StopWaiting();
    const bool sent = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0) != nullptr;
    m_login.Release();
    if (sent)
        vqCodeCountdown::Start(m_pSend, kReadyTitle);
}

bool vqSchoolMgrSmsGate::OnConfirmClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || m_bChecking)
        return true;
    const char* typed = m_pCode->GetText();
    const std::string code = typed ? typed : "";
    if (code.empty()) {
        GetDialogServices().ShowMsgBox("@class_mgr_input_verify", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return true;
    }
    vqSchoolMgrContext::getInstance().setVerifyCode(code.c_str());
    vqHttpParams params;
    params.add("code", code.c_str());
    if (!vqCodeRequests::PostForm(vqApp::GetApiClient(), kCheckPath, &params, this,
                                  httpresponse_selector(vqSchoolMgrSmsGate::OnCheckReply)))
        return true;
    m_bChecking = true;
    ++m_nWaiting;
    vqClassMgrWaiting::Show();
    return true;
}

void vqSchoolMgrSmsGate::OnCheckReply(int status, vqHttpResponse* response, void*) {
    m_bChecking = false;
    StopWaiting();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    const int64_t seconds = GrantedSeconds(reply);
    if (seconds >= 0)
        vqSchoolMgrContext::getInstance().GrantVerification(seconds);
    GetDialogServices().ShowMsgBox("@class_mgr_auth_op", nullptr, kMsgBoxOk, this,
                                   msgbox_selector(vqSchoolMgrSmsGate::OnVerifiedAnswered));
    setVisible(false);
}

// The pending change goes on once the user has read that the account is verified; the dialog goes then.
void vqSchoolMgrSmsGate::OnVerifiedAnswered(int, int, void*, void*) {
    retain();
    std::function<void()> onVerified = m_onVerified;
    Close();
    if (onVerified)
        onVerified();
    release();
}

bool vqSchoolMgrSmsGate::OnCancelClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        Close();
    return true;
}
