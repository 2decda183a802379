#include "features/mall/lottery/vqLotteryWinGoodsScene.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "features/mall/lottery/vqLotteryInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"

#include <string>

namespace {

void Tell(const char* key) {
    GetDialogServices().ShowMsgBox(GetMsgString(key), nullptr, kMsgBoxOk, nullptr, nullptr);
}

}  // namespace

cocos2d::CCScene* vqLotteryWinGoodsScene::scene(const vqLotteryInfo*, const vqLotteryPrize* prize, int ticketId) {
    if (!prize)
        return nullptr;
    auto* screen = new vqLotteryWinGoodsScene();
    screen->m_pPrize = prize;
    screen->m_nTicketId = ticketId;
    return SceneOfNew(screen);
}

bool vqLotteryWinGoodsScene::init() {
    if (!InitWithLayout(kLayout))
        return false;
    const std::pair<const char*, int> limits[] = {
        {"TextField_38", kMaxReceiverChars}, {"TextField_39", kMaxPhoneChars}, {"TextField_56", kMaxAddressChars}};
    for (const auto& [name, count] : limits) {
        CLCEdit* edit = Edit(name);
        if (!edit)
            return false;
        edit->SetMaxTextCount(count);
    }
    auto* submit = dynamic_cast<CLCButton*>(Root()->FindByName("Button_58"));
    if (!submit)
        return false;
    submit->event.SetHandler(this, event_selector(vqLotteryWinGoodsScene::onSubmitButton), nullptr);
    return true;
}

CLCEdit* vqLotteryWinGoodsScene::Edit(const char* name) const {
    return dynamic_cast<CLCEdit*>(Root()->FindByName(name));
}

void vqLotteryWinGoodsScene::onEnter() {
    CEasyScene::onEnter();
    if (m_bEntered)
        return;
    m_bEntered = true;
    ShowLotteryPrize(Root(), *m_pPrize);
    if (auto* picture = dynamic_cast<CLCImage*>(Root()->FindByName("Image_30")); picture && !m_pPrize->detimage.empty())
        picture->SetImageURL(m_pPrize->detimage.c_str());
}

bool vqLotteryWinGoodsScene::onSubmitButton(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        onSubmitClicked();
    return true;
}

void vqLotteryWinGoodsScene::onSubmitClicked() {
    const std::string receiver = Edit("TextField_38")->GetText();
    const std::string phone = Edit("TextField_39")->GetText();
    const std::string address = Edit("TextField_56")->GetText();
    if (receiver.empty())
        return Tell("@msg_lottery_input_receiver");
    if (phone.empty())
        return Tell("@msg_lottery_input_phoneno");
    if (!IsMobilePhoneNumber(phone.c_str()))
        return Tell("@msg_lottery_wrong_phoneno");
    if (address.empty())
        return Tell("@msg_lottery_input_address");
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    // The details travel only in this form.
    vqHttpParams form;
    form.addInt("ticketid", m_nTicketId);
    form.add("name", receiver.c_str());
    form.add("phone", phone.c_str());
    form.add("address", address.c_str());
    form.add("remark", " ");
    if (client->PostForm("/lottery/submitcashinfo", this, httpresponse_selector(vqLotteryWinGoodsScene::onSubmitReply),
                         nullptr, true, &form))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

void vqLotteryWinGoodsScene::onSubmitReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    const int result = reply->getInt("result", -1);
    if (result != 0)
        return ShowLotteryResultError(result);
    GetDialogServices().ShowMsgBox(GetMsgString("@msg_lottery_receive_success"), nullptr, kMsgBoxOk, this,
                                   msgbox_selector(vqLotteryWinGoodsScene::onSuccessClosed));
}

void vqLotteryWinGoodsScene::onSuccessClosed(int, int, void*, void*) {
    Close();
}
