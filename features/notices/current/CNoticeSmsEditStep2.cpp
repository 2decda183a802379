/*
 * Shows the user's gold coins and sends the SMS text typed in the step before. The text is not
 * kept here: Send fetches the first step's screen through the global parameter at the moment of
 * sending, so that screen still has to be alive. A good reply leads to a message box, and
 * answering it pops both scenes. The other button pushes the recharge scene, and onEnter reads the
 * balance again on the way back.
 */
#include "features/notices/current/CNoticeSmsEditStep2.h"

#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/current/CNoticeSmsEditStep1.h"
#include "features/notices/current/RequestBuilder.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <ctime>
#include <string>

using bean_notice::RequestBuilder;
using namespace cocos2d;

namespace {}  // namespace

CCScene* CNoticeSmsEditStep2::scene() {
    return WrapInScene(create());
}

bool CNoticeSmsEditStep2::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kAppId;
    sendButton = dynamic_cast<CLCButton*>(FindControl("Button_78"));
    rechargeButton = dynamic_cast<CLCButton*>(FindControl("Button_43"));
    balanceLabel = dynamic_cast<CLCText*>(FindControl("Label_42"));
    // Label_36 is looked up only to prove the layout complete. The three kept pointers are used
    // unchecked later, so a missing one has to fail init.
    if (!sendButton || !rechargeButton || !balanceLabel || !FindControl("Label_36"))
        return false;
    sendButton->event.SetHandler(this, event_selector(CNoticeSmsEditStep2::OnButtonClicked), sendButton);
    rechargeButton->event.SetHandler(this, event_selector(CNoticeSmsEditStep2::OnButtonClicked),
                                     rechargeButton);
    return true;
}

void CNoticeSmsEditStep2::onEnter() {
    CMyEasyScene::onEnter();
    balanceLabel->SetText(std::to_string(GetSessionDataServices().GetCurrencyAmount(kGoldCoins)).c_str());
}

// Only the text goes: the request has no member for the receivers or the kinds of members.
void CNoticeSmsEditStep2::Send() {
    auto* step1 = static_cast<CNoticeSmsEditStep1*>(GetGlobalParam("VAR_SMS_CONTENT"));
    if (!step1)
        return;
    RequestBuilder* request = RequestBuilder::Create("/notice/SMS/distributionsms");
    if (!request)
        return;
    request->params.add("smstext", step1->GetSmsText().c_str());
    // Seconds since 1970 by the device's clock, widened to 64 bits.
    request->params.addInt64("sendtime", static_cast<int64_t>(std::time(nullptr)));
    request->params.addInt("goldnum", 0);
    request->params.addInt("type", 0);
    request->SetTarget(this, httpresponse_selector(CNoticeSmsEditStep2::OnSendReply));
    request->SendGet();
}

void CNoticeSmsEditStep2::OnSendReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, this, nullptr, true, 0))
        return;
    GetDialogServices().ShowMessageBoxFor("", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(CNoticeSmsEditStep2::OnSentAnswered));
}

// Both steps close.
void CNoticeSmsEditStep2::OnSentAnswered(int, int, void*, void*) {
    CCDirector* director = CCDirector::sharedDirector();
    // The first pop removes this step and the second the one below it, which works only while this
    // step lies directly on the first in the scene stack.
    director->popScene();
    director->popScene();
}

bool CNoticeSmsEditStep2::OnButtonClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // Two buttons share this handler, so a click that does not come from sendButton counts as the
    // recharge button. A null scene pushes nothing.
    if (userData == sendButton) {
        Send();
    } else if (CCScene* recharge = GetMySetupServices().CreateGoldCoinRechargeScene(0, false)) {
        CCDirector::sharedDirector()->pushScene(recharge);
    }
    return true;
}
