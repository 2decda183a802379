/*
 * Publishes one post at a time as an RPC call and turns its reply into one of three outcomes. Send
 * shows the waiting box and keeps the caller's callback until onReply hides the box and passes on
 * the outcome. A lost reply sets m_bMayBePublished, and AskBeforeResending reads that flag to put
 * a question before the next attempt.
 */
#include "features/classmoments/publish/vqClassMomentsPostSender.h"

#include "base/vqJson.h"
#include "features/classmoments/publish/vqClassMomentsPost.h"
#include "features/classmoments/vqClassMomentsScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNetErrorKeys.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
constexpr int kOkButton = 1000;

}  // namespace

vqClassMomentsPostSender* vqClassMomentsPostSender::create() {
    auto* sender = new vqClassMomentsPostSender();
    sender->autorelease();
    return sender;
}

// The pending request has this object as its reply target, so it is cancelled before the object
// goes.
vqClassMomentsPostSender::~vqClassMomentsPostSender() {
    GetApiServerServices().CancelRequestsOf(this);
}

bool vqClassMomentsPostSender::Send(const vqClassMomentsPost& post, std::function<void(Outcome)> done) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client || m_bSending)
        return false;
    vqJson v;
    post.WriteCall(&v);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
    m_bSending = client->CallRpc(vqClassMomentsScene::kSpacePath, vqClassMomentsPost::kMethod, &v, this,
                                 httpresponse_selector(vqClassMomentsPostSender::onReply), nullptr);
    if (!m_bSending) {
        GetDialogServices().HideWaitingBox();
        return false;
    }
    // Stored only once the call is queued, so a failed Send leaves no callback behind.
    m_done = std::move(done);
    return true;
}

void vqClassMomentsPostSender::onReply(int status, vqHttpResponse* response, void*) {
    m_bSending = false;
    GetDialogServices().HideWaitingBox();
    // Moved out first because done may call Send again, which fills m_done anew.
    std::function<void(Outcome)> done = std::move(m_done);
    m_done = nullptr;
    Outcome outcome = Outcome::Published;
    if (status != 200) {
        const std::string text = std::string("@") + GetNetErrorKey(status);
        GetDialogServices().ShowMessageBox(GetMsgString(text.c_str()), {{"@btntxt_ok", kOkButton}});
        outcome = Outcome::Lost;
    } else if (!CheckHttpResultC200(status, response, 0, 0, 0)) {
        outcome = Outcome::Refused;
    }
    // A refusal leaves the flag alone: it says nothing about an earlier post whose reply was lost.
    if (outcome != Outcome::Refused)
        m_bMayBePublished = outcome == Outcome::Lost;
    if (done)
        done(outcome);
}

bool vqClassMomentsPostSender::AskBeforeResending(std::function<void()> resend) {
    if (!m_bMayBePublished)
        return false;
    m_resend = std::move(resend);
    GetDialogServices().ShowMessageBoxFor(GetMsgString("@msg_classmoments_publish_again"),
                                          {{"@btntxt_ok", kOkButton}, {"@btntxt_cancel", kOkButton + 1}},
                                          this,
                                          (SEL_MsgBoxHandler)(&vqClassMomentsPostSender::onResendAnswer));
    return true;
}

void vqClassMomentsPostSender::onResendAnswer(int eventId, int buttonId, void*, void*) {
    // Taken out before the checks, so Cancel drops the stored action too; the flag then stays set
    // and the next attempt asks again.
    std::function<void()> resend = std::move(m_resend);
    m_resend = nullptr;
    if (eventId != vqEvents::kClicked || buttonId != kOkButton || m_bSending || !resend)
        return;
    // Cleared before resend runs, so the agreed attempt is not questioned a second time.
    m_bMayBePublished = false;
    resend();
}
