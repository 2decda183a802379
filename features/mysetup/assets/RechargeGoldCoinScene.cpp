/*
 * Turns coins into gold coins over HTTP: the page first asks for the exchange rule, then posts one
 * exchange at a time for the amount chosen. Until the rule arrives m_nRate is 0, and that zero
 * keeps the exchange button idle and the price line empty. Both the confirm box and the automatic
 * purchase in onEnter end in doExchange, which holds the guards against a second exchange.
 * m_bExchanging covers the time a request is out, m_bAwaitingBalances the time after a lost
 * answer, until an asset event reaches onBalancesAnswered.
 */
#include "features/mysetup/assets/RechargeGoldCoinScene.h"

#include "features/mysetup/assets/RechargeVqCoinScene.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace cocos2d;
using Page = vqMySetupGoldCoinScene::RechargeGoldCoinScene;

namespace {

constexpr const char* kRulePath = "/rest/asset/exchangerule.ashx";
constexpr const char* kExchangePath = "/rest/asset/exchange.ashx";
constexpr const char* kPrice = "zzz";
constexpr int kCoins = 2;
constexpr int kGoldCoins = 3;
constexpr int kOk = 1000;
// The labels' unit until the rule arrives.
constexpr int64_t kFirstPerUnit = 10;
// A larger rule is refused: 2,000 coins at it still fit the texts' numbers.
constexpr int64_t kLargestRuleAmount = 1000000;

// An integer member of either width; fallback otherwise.
int64_t numberOf(vqJson* object, const char* key, int64_t fallback) {
    // A number sent as a string counts as missing here. A null object gives the fallback too, so a
    // caller can pass an entry it did not find.
    vqJsonNode* node = object ? object->findNode(key, false) : nullptr;
    if (!node || (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64))
        return fallback;
    return node->getNumberAsInt64();
}

}  // namespace

// Before C++17 a static constexpr array that is indexed at run time needs this definition outside
// the class to link; from C++17 on it only repeats the declaration.
constexpr int Page::kAmounts[Page::kBoxCount];

Page* Page::create() {
    auto* page = new RechargeGoldCoinScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* Page::scene(int count, bool autoBuy) {
    RechargeGoldCoinScene* page = create();
    if (!page)
        return nullptr;
    page->count = count;
    page->autoBuy = autoBuy;
    return SceneHolding(page);
}

// With rate 10 and count 120 the boxes give 10, 50, 100 and 200, so box 3 (20 coins) is returned;
// 25000 exceeds even 2000 * 10 and falls to the last box, 8. kAmounts must stay ascending for the
// first hit to be the smallest.
int Page::PreselectedBox(int64_t count, int64_t rate) {
    if (count < 1)
        return -1;
    for (int i = 0; i < kBoxCount; ++i)
        if (kAmounts[i] * rate >= count)
            return i;
    return kBoxCount - 1;
}

Page::~RechargeGoldCoinScene() {
    // An asset event after the page's end would otherwise call into a deleted object.
    CGlobalEvent::RemoveListenersOf(this);
}

bool Page::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !BindBack("Button_3"))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* exchange = FindChildAs<CLCButton>(root, "Button_39_0");
    if (!exchange || !root->FindByName(kPrice) ||
        !m_boxes.bind(root, this, event_selector(RechargeGoldCoinScene::onAmountClicked)))
        return false;
    // Checks the box only; m_nSelected stays 0 until the rule arrives or a box is clicked.
    m_boxes.choose(0);
    SetChildText(root, "Top_z", GetRscString("@exchangegold_tile", ""));
    SetChildText(root, kPrice, "");
    exchange->SetText(GetRscString("@exchangegold_nowbtn", ""));
    exchange->event.SetHandler(this, event_selector(RechargeGoldCoinScene::onExchangeClicked), nullptr);
    // Both outcomes go to one handler, since a failed refresh must lift the block after a lost
    // answer just as a loaded one does.
    for (int id : {vqEvents::kAssetsLoaded, vqEvents::kAssetsFailed})
        CGlobalEvent::AddListener(id, 0, this,
                                  globalevent_selector(RechargeGoldCoinScene::onBalancesAnswered), nullptr);
    return true;
}

void Page::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first) {
        // Coming back to the page stands in for the confirm box, so kOk is passed as if it had
        // been pressed. With no rule yet or too few coins nothing is sent, and doExchange itself
        // refuses while an earlier exchange is open.
        if (autoBuy && m_nRate > 0 && GetSessionDataServices().GetCurrencyAmount(kCoins) >= m_nSelected)
            doExchange(0, kOk, nullptr, nullptr);
        return;
    }
    fillAmountChoices(kFirstPerUnit);
    requestExchangeRule();
}

void Page::fillAmountChoices(int64_t perUnit) {
    for (int i = 0; i < kBoxCount; ++i) {
        std::string text;
        FormatRscString(&text, "@exchangegold_number", static_cast<int>(kAmounts[i] * perUnit));
        SetChildText(m_boxes.box(i), "Label_11", text);
    }
}

// The box is checked in the selected colour, every other one cleared.
void Page::choose(int box) {
    m_boxes.choose(box);
    m_nSelected = kAmounts[box];
}

void Page::requestExchangeRule() {
    CVQHttpClient* api = vqApp::GetApiClient();
    vqHttpParams none;
    if (api &&
        api->PostForm(kRulePath, this, httpresponse_selector(RechargeGoldCoinScene::onExchangeRuleReply),
                      nullptr, true, &none))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void Page::onExchangeRuleReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    std::vector<vqJsonNode*>* rules = reply ? reply->getArray("data") : nullptr;
    vqJson* rule = nullptr;
    for (size_t i = 0; rules && !rule && i < rules->size(); ++i) {
        vqJson* candidate =
            (*rules)[i] && (*rules)[i]->kind == vqJsonNode::kObject ? (*rules)[i]->getObject() : nullptr;
        if (numberOf(candidate, "currecy_id_src", 0) == kCoins &&
            numberOf(candidate, "currecy_id_dst", 0) == kGoldCoins)
            rule = candidate;
    }
    const int64_t source = numberOf(rule, "src_amount", 0);
    const int64_t target = numberOf(rule, "dst_amount", 0);
    // A rule that was not found leaves both amounts at 0 and fails here. The division drops the
    // remainder: 1 coin for 10 gold coins gives a rate of 10, while 10 for 5 gives 0 and is
    // refused, so a stored rate is at least 1. At the upper limit 2000 * 1000000 = 2000000000
    // stays below the int maximum of 2147483647.
    if (source < 1 || target < 1 || source > kLargestRuleAmount || target > kLargestRuleAmount ||
        target / source < 1) {
        ruleError();
        return;
    }
    m_nSource = source;
    m_nTarget = target;
    m_nRate = target / source;
    showPrice(GetSessionDataServices().GetCurrencyAmount(kCoins));
    fillAmountChoices(target);
    const int box = PreselectedBox(count, m_nRate);
    if (box < 0)
        m_nSelected = kAmounts[0];
    else
        choose(box);
}

void Page::showPrice(int64_t coins) {
    std::string text;
    FormatRscString(&text, "@exchangegold_price", static_cast<int>(m_nSource), static_cast<int>(m_nTarget),
                    static_cast<int>(coins));
    SetChildText(static_cast<CLCBase*>(rootControl), kPrice, text);
}

// The page is of no use without a rule: OK closes it.
void Page::ruleError() {
    GetDialogServices().ShowMsgBox("@msg_mysetup_get_convert_erro", nullptr, kMsgBoxOk | kMsgBoxFailIcon,
                                   this, msgbox_selector(RechargeGoldCoinScene::onRuleErrorAnswer));
}

void Page::onRuleErrorAnswer(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

bool Page::onAmountClicked(int id, void*, void*, void* userData) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    const int box = vqRechargeBoxes::PlaceOf(userData);
    if (box >= 0)
        choose(box);
    return true;
}

bool Page::onExchangeClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (m_nRate == 0 || m_bExchanging || m_bAwaitingBalances)
        return true;
    if (m_boxes.checkedBox() < 0) {
        GetDialogServices().ShowMsgBox("@msg_mysetup_please_chose_goldcoin_type", nullptr,
                                       kMsgBoxExclamationIcon, nullptr, nullptr);
        return true;
    }
    const int coins = GetSessionDataServices().GetCurrencyAmount(kCoins);
    std::string text;
    if (coins < m_nSelected) {
        FormatMsgString(&text, "@msg_mysetup_not_enough", coins, m_nSelected);
        GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                       msgbox_selector(RechargeGoldCoinScene::onNotEnoughAnswer));
        return true;
    }
    FormatRscString(&text, "@exchangegold_promptstr", m_nSelected, static_cast<int>(m_nSelected * m_nRate));
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(RechargeGoldCoinScene::doExchange));
    return true;
}

void Page::onNotEnoughAnswer(int, int buttonId, void*, void*) {
    if (buttonId == kOk)
        vqAppEntryFactories::PushOrTell(vqMySetupVqCoinScene::RechargeVqCoinScene::scene(0),
                                        GetRscString("@mysetup_vexcoin_topup", ""));
}

void Page::doExchange(int, int buttonId, void*, void*) {
    CVQHttpClient* api = vqApp::GetApiClient();
    // Checked again although onExchangeClicked did so, because the automatic purchase comes here
    // directly and the state may have changed while the confirm box was open.
    if (buttonId != kOk || m_bExchanging || m_bAwaitingBalances || !api)
        return;
    vqHttpParams params;
    params.addInt("currecy_src", kCoins);
    params.addInt("currecy_dst", kGoldCoins);
    params.addInt("amount", m_nSelected);
    params.add("remark", GetRscString("@exchangegold_remark", ""));
    // The amount travels as the request's user data, so the reply reports what was sent even if
    // another box has been chosen by then. m_bExchanging is set only once the post is accepted,
    // since only the reply clears it.
    if (!api->PostForm(kExchangePath, this, httpresponse_selector(RechargeGoldCoinScene::onExchangeReply),
                       reinterpret_cast<void*>(static_cast<intptr_t>(m_nSelected)), true, &params))
        return;
    m_bExchanging = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void Page::onExchangeReply(int status, vqHttpResponse* response, void* userData) {
    m_bExchanging = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (!reply) {
        // The platform may have made the exchange: the balances tell, and no new one goes before them.
        m_bAwaitingBalances = GetSessionDataServices().RefreshUserAssets();
        GetDialogServices().ShowMsgBox("@msg_mysetup_exchange_unknown", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    // "result" wins when it is present, "code" is read otherwise. A missing or non-integer value
    // gives -1 and is shown as a failure, so only an explicit 0 counts as done.
    const int64_t result =
        reply->findNode("result", false) ? numberOf(reply, "result", -1) : numberOf(reply, "code", -1);
    std::string text;
    if (result != 0) {
        FormatRscString(&text, "@exchangegold_errorstring", reply->getString("msg", ""));
        GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxFailIcon, nullptr, nullptr);
        return;
    }
    const int64_t exchanged = reinterpret_cast<intptr_t>(userData);
    GetSessionDataServices().RefreshUserAssets();
    // The session may still hold the old balance here, so the amount is taken off by hand: 500
    // coins less 100 show as 400 until onBalancesAnswered writes the session's own figure.
    showPrice(GetSessionDataServices().GetCurrencyAmount(kCoins) - exchanged);
    FormatRscString(&text, "@exchangegold_successstring", static_cast<int>(exchanged * m_nRate));
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxSuccessIcon, nullptr, nullptr);
}

void Page::onBalancesAnswered(int, void*, void*, void*) {
    m_bAwaitingBalances = false;
    // Before the rule arrives m_nTarget is 0 and the line would offer nothing for a coin, so it
    // stays empty.
    if (m_nRate > 0)
        showPrice(GetSessionDataServices().GetCurrencyAmount(kCoins));
}
