/*
 * Runs a save as a sequence of callbacks: Start leads to Register, then StoreRevision, then Save,
 * and each reply handler either calls the next stage or Fail. Stages with nothing to do pass
 * straight on to the next one. The caller's step functions supply the data, each called only when
 * its stage is reached. A run holds one reference to the chain, taken in Start and given back in
 * Finish.
 */
#include "features/teaching_resources/older/edit/vqRscSaveChain.h"

#include "app/public/CUploadFiles.h"
#include "base/vqHttpParams.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/layers/CTouchClearMsg.h"

#include <utility>

namespace {

constexpr cocos2d::ccColor3B kMessageText = {255, 255, 255};
constexpr cocos2d::ccColor3B kMessageGround = {3, 157, 149};

std::string Joined(const std::vector<std::string>& ids) {
    std::string joined;
    // The comma depends on the text so far, so "7" and "9" give "7,9", and an empty first id
    // leaves no leading comma.
    for (const std::string& id : ids)
        joined += (joined.empty() ? "" : ",") + id;
    return joined;
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kMessageText, cocos2d::ccc3(0, 0, 0));
}

}  // namespace

vqRscSaveChain* vqRscSaveChain::create(Steps steps, cocos2d::CCObject* owner) {
    auto* chain = new vqRscSaveChain(std::move(steps), owner);
    chain->autorelease();
    return chain;
}

vqRscSaveChain::vqRscSaveChain(Steps given, cocos2d::CCObject* holder)
    : steps(std::move(given)), owner(holder) {
    CC_SAFE_RETAIN(owner);
}

vqRscSaveChain::~vqRscSaveChain() {
    // Start gave the batch this object as its event target, so the batch is cancelled before it is
    // let go.
    if (uploads) {
        uploads->CancelAll();
        uploads->release();
    }
    CC_SAFE_RELEASE(owner);
}

void vqRscSaveChain::Start(CUploadFiles* batch) {
    if (running)
        return;
    running = true;
    // Balanced by the release in Finish. The chain is created autoreleased and could otherwise be
    // gone before the first reply arrives, so a run must pass through Finish exactly once.
    retain();
    uploads = batch;
    // With nothing queued there is no upload event to wait for, so the next stage is called
    // directly.
    if (!uploads || uploads->Tasks().empty()) {
        Register();
        return;
    }
    uploads->SetWaitingBox(this, uploadbox_selector(vqRscSaveChain::OnUploadEvent), nullptr, true);
    uploads->StartAll();
}

void vqRscSaveChain::OnUploadEvent(int type, void*) {
    if (type == 0 && uploads) {
        uploads->CancelAll();
    } else if (type == 2) {
        GetDialogServices().HideWaitingBox();
        Fail("@msg_uploadingrscfail");
    } else if (type == 3) {
        GetDialogServices().HideWaitingBox();
        Register();
    }
}

void vqRscSaveChain::Register() {
    const std::vector<std::string> ids = steps.resourceIds ? steps.resourceIds() : std::vector<std::string>();
    // Having no ids is not a failure; the registration request is simply skipped.
    if (ids.empty()) {
        StoreRevision();
        return;
    }
    vqHttpParams form;
    form.add("res_id", Joined(ids).c_str());
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client ||
        !client->PostForm(kRegisterPath, this, httpresponse_selector(vqRscSaveChain::OnRegisterReply),
                          nullptr, true, &form)) {
        // A request that did not start ends the run here, without a message from this class.
        Fail(nullptr);
        return;
    }
    ShowWaiting();
}

void vqRscSaveChain::OnRegisterReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0)) {
        Fail(nullptr);
        return;
    }
    StoreRevision();
}

void vqRscSaveChain::StoreRevision() {
    const std::pair<std::string, std::string> revision =
        steps.revision ? steps.revision() : std::pair<std::string, std::string>();
    if (revision.first.empty()) {
        Save();
        return;
    }
    if (!GetApiServerServices().PutAppServerValue(
            kHistoryAppId, revision.first.c_str(), revision.second.c_str(), this,
            static_cast<vqApiServerServices::SEL_ServerValue>(&vqRscSaveChain::OnRevisionStored), nullptr)) {
        Fail("@msg_rsc_history_fail");
        return;
    }
    ShowWaiting();
}

void vqRscSaveChain::OnRevisionStored(int result, void*, const char*) {
    GetDialogServices().HideWaitingBox();
    // Stopping here keeps the resource from being overwritten when its previous state could not be
    // stored.
    if (result != 0) {
        Fail("@msg_rsc_history_fail");
        return;
    }
    Save();
}

void vqRscSaveChain::Save() {
    vqHttpParams form;
    // Unlike the other three step functions, save is called without a test, so it must be set.
    const std::string path = steps.save(&form);
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client || !client->PostForm(path.c_str(), this, httpresponse_selector(vqRscSaveChain::OnSaveReply),
                                     nullptr, true, &form)) {
        Fail(nullptr);
        return;
    }
    ShowWaiting();
}

void vqRscSaveChain::OnSaveReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply) {
        Fail(nullptr);
        return;
    }
    // The reply is handed over before Finish, which may destroy the chain and the step functions
    // with it.
    if (steps.saved)
        steps.saved(reply);
    Finish();
}

void vqRscSaveChain::Fail(const char* key) {
    if (key)
        ShowTouchClearMsg(key, kMessageText, kMessageGround, nullptr, nullptr);
    Finish();
}

// The flag is cleared first because release may delete this object. Callers must not touch a
// member after Finish or Fail returns.
void vqRscSaveChain::Finish() {
    running = false;
    release();
}
