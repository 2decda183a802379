// The points-payment scene: loading, the list of the order, the switches and the ways. The paying steps
// are in vqVorinScenePaying.cpp.

#include "features/mall/payment/vqVorinScene.h"

#include "app/public/vqVorinDingdanInfo.h"
#include "app/public/AppLaunchDelegate.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppLaunch.h"
#include "app/public/vqOrientedLayout.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/mall/payment/vqVorinJiaoyiInfo.h"
#include "features/mall/payment/vqVorinPayRules.h"
#include "features/mall/payment/vqVorinRowTouches.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/vqListViewCellNodeData.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <ctime>

using namespace cocos2d;

namespace {

constexpr int kCoinCurrency = 2;
constexpr int kPasswordLength = 6;
constexpr int kPasswordSet = 1;
constexpr int kPasswordNone = 2;
constexpr int kSetPasswordButton = 1000;
constexpr int kLaterButton = 1006;
// Cut lengths of the order's name and payee, in characters.
constexpr size_t kNameChars = 24;

const char* const kTemplates[] = {"Panel_dingdan",  "Panel_fenge_1",  "Panel_xianyouvexbi", "Panel_chuzhika",
                                  "Panel_kebizhifu", "Panel_fukuan",  "Panel_weixin",       "Panel_weixin_2",
                                  "Panel_zhiofubao_1", "Panel_zhiofubao_2", "Panel_zhiofubaowangye",
                                  "Panel_fenge_2",  "Panel_zhifu"};

std::string yuan(int64_t cents) {
    std::string text;
    FormatRscString(&text, "@vorin_yuan_symbol", static_cast<double>(cents) / 100.0);
    return text;
}

// Cuts a text of UTF-8 characters with "..".
std::string cut(const std::string& text, size_t chars) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == chars)
            return text.substr(0, i) + "..";
    }
    return text;
}

void setLabel(CLCBase* parent, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(parent, name))
        label->SetText(text.c_str());
}

}  // namespace

vqVorinScene::vqVorinScene() = default;

vqVorinScene* vqVorinScene::create() {
    auto* scene = new vqVorinScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

CCScene* vqVorinScene::scene(const char* orderNo, int* statusSlot, int popDepth) {
    vqVorinScene* layer = create();
    if (!layer)
        return nullptr;
    layer->setOrderInfo(orderNo, statusSlot, popDepth);
    return CEasyScene::SceneHolding(layer);
}

vqVorinScene::~vqVorinScene() {
    CGlobalEvent::RemoveListenersOf(this);
    wipeSecrets();
    for (CLCBase* row : m_templates)
        row->release();
    CC_SAFE_RELEASE(m_pQRImage);
    CC_SAFE_RELEASE(m_pTrade);
    CC_SAFE_RELEASE(m_pOrder);
}

bool vqVorinScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(vqOrientedLayout(kLayout).c_str()))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_all"));
    CLCBase* ok = CLCBase::AsControl(FindControl("Panel_ok"));
    m_pPayButton = FindChildAs<CLCButton>(ok, "Button_ok");
    m_pDueLabel = ok ? ok->FindByName("Label_59_2_0_1_2") : nullptr;
    CLCBase* bar = CLCBase::AsControl(FindControl("Image_29"));
    auto* back = FindChildAs<CLCButton>(bar, "Button_32");
    if (!m_pList || !m_pPayButton || !m_pDueLabel || !back || !takeTemplates())
        return false;
    back->event.SetHandler(this, event_selector(vqVorinScene::onBackClicked), nullptr);
    m_pPayButton->event.SetHandler(this, event_selector(vqVorinScene::onPayClicked), nullptr);
    m_pPayButton->SetSelected(true);
    m_pTouches = vqVorinRowTouches::create();
    m_pTouches->SetVisibleArea(m_pList);
    m_pTouches->setOpacity(0);
    m_pTouches->EnableTouchWithPriority(-1);
    addChild(m_pTouches);
    return true;
}

bool vqVorinScene::takeTemplates() {
    for (const char* name : kTemplates) {
        CLCBase* found = m_pList->FindByName(name);
        if (!found)
            return false;
        m_templates.push_back(CLCBase::TakeOut(found));
    }
    // The holder of the coin, card and password rows shows nothing of its own once they are out.
    if (CLCBase* holder = CLCBase::TakeOut(m_pList->FindByName("Panel_vexbi")))
        holder->release();
    m_pList->listView->RemoveAllCells();
    return true;
}

CLCBase* vqVorinScene::addRow(const char* name) {
    for (size_t i = 0; i < std::size(kTemplates); ++i) {
        if (std::string(kTemplates[i]) != name)
            continue;
        CLCBase* row = CLCBase::Clone(m_templates[i]);
        if (row)
            m_pList->AddItem(row, -1);
        return row;
    }
    return nullptr;
}

void vqVorinScene::setOrderInfo(const char* orderNo, int* statusSlot, int popDepth) {
    CC_SAFE_RELEASE(m_pOrder);
    CC_SAFE_RELEASE(m_pTrade);
    m_pOrder = new vqVorinDingdanInfo([] { return static_cast<int64_t>(std::time(nullptr)); });
    m_pOrder->m_strOrderNo = orderNo ? orderNo : "";
    m_pTrade = new vqVorinJiaoyiInfo();
    m_pStatusSlot = statusSlot;
    m_nPopDepth = popDepth < 0 ? 0 : popDepth;
}

void vqVorinScene::onEnter() {
    CEasyScene::onEnter();
    if (m_bFirstEntry) {
        m_bFirstEntry = false;
        startLoading();
    }
    AppLaunchDelegate* launch = vqApp::GetLaunchDelegate();
    if (launch && !launch->AllowsPayment() && !m_bReturned) {
        m_nReturnCode = 1;
        m_nResultCode = 0;
        m_strResultText.clear();
        GetDialogServices().ShowMsgBox("@vorin_nopay_on_other_platform", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, this,
                                       msgbox_selector(vqVorinScene::OnReturn));
    }
}

void vqVorinScene::showWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void vqVorinScene::hideWaiting() {
    GetDialogServices().HideWaitingBox();
}

// Loading: the order, the coins, the cards, the gateway key, then the list.
void vqVorinScene::startLoading() {
    if (!m_pOrder || m_pOrder->m_strOrderNo.empty())
        return;
    if (!vqVorinOrderCentre::LoadSecrets(&m_secrets)) {
        EndWith("@vorin_getorderinfo_fail", 1);
        return;
    }
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    if (!vqVorinOrderCentre::GetOrder(client, m_pOrder->m_strOrderNo, this,
                                      httpresponse_selector(vqVorinScene::onOrderLoaded))) {
        EndWith("@vorin_getorderinfo_fail", 1);
        return;
    }
    showWaiting();
}

void vqVorinScene::onOrderLoaded(int status, vqHttpResponse* response, void*) {
    hideWaiting();
    vqJson* reply = vqVorinOrderCentre::ReadCall(status, response);
    if (!reply || !m_pOrder->ParseJson(reply)) {
        EndWith("@vorin_getorderinfo_fail", 1);
        return;
    }
    m_pOrder->m_nCurrentTotal = vqVorinPay::ServerAmount(m_pOrder->m_nCurrentTotal);
    m_pOrder->m_nTradeTotal = vqVorinPay::ServerAmount(m_pOrder->m_nTradeTotal);
    loadAssets();
}

void vqVorinScene::loadAssets() {
    if (!m_pOrder->m_bCoinsAllowed) {
        loadCards();
        return;
    }
    CGlobalEvent::AddListener(vqEvents::kAssetsLoaded, 0, this, globalevent_selector(vqVorinScene::onAssetEvent),
                              nullptr);
    CGlobalEvent::AddListener(vqEvents::kAssetsFailed, 0, this, globalevent_selector(vqVorinScene::onAssetEvent),
                              nullptr);
    // Without a request neither event comes: the user would be held under the waiting box.
    if (!GetSessionDataServices().RefreshUserAssets()) {
        CGlobalEvent::RemoveListenersOf(this);
        EndWith("@vorin_updatecurrency_fail", 2);
        return;
    }
    showWaiting();
}

void vqVorinScene::onAssetEvent(int eventId, void*, void*, void*) {
    CGlobalEvent::RemoveListenersOf(this);
    if (m_bReturned)
        return;
    hideWaiting();
    if (eventId == vqEvents::kAssetsFailed)
        EndWith("@vorin_updatecurrency_fail", 2);
    else
        loadCards();
}

void vqVorinScene::loadCards() {
    if (!m_pOrder->m_bCardAllowed) {
        loadAppInfo();
        return;
    }
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    if (!vqVorinOrderCentre::GetCards(client, m_pOrder->m_nAppId, this,
                                      httpresponse_selector(vqVorinScene::onCardsLoaded))) {
        EndWith("@vorin_updatecoupon_fail", 3);
        return;
    }
    showWaiting();
}

void vqVorinScene::onCardsLoaded(int status, vqHttpResponse* response, void*) {
    hideWaiting();
    if (vqJson* reply = vqVorinOrderCentre::ReadAccepted(status, response))
        m_pOrder->ParseCards(reply);
    vqVorinPay::SortCards(&m_pOrder->m_cards, m_pOrder->m_nAppId);
    m_nCardTotal = vqVorinPay::CardTotal(m_pOrder->m_cards);
    loadAppInfo();
}

void vqVorinScene::loadAppInfo() {
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    if (!vqVorinOrderCentre::GetAppInfo(client, m_pOrder->m_nAppId, this,
                                        httpresponse_selector(vqVorinScene::onAppInfoLoaded))) {
        EndWith("@vorin_getorderinfo_fail", 1);
        return;
    }
    showWaiting();
}

void vqVorinScene::onAppInfoLoaded(int status, vqHttpResponse* response, void*) {
    hideWaiting();
    vqJson* reply = vqVorinOrderCentre::ReadCall(status, response);
    if (!reply || !vqVorinOrderCentre::ReadGatewayKey(reply, m_secrets.mask, &m_strGatewayKey)) {
        EndWith("@vorin_getorderinfo_fail", 1);
        return;
    }
    buildList();
}

void vqVorinScene::buildList() {
    if (CLCBase* order = addRow("Panel_dingdan")) {
        const std::string name =
            m_pOrder->m_strProductSummary.empty() ? m_pOrder->m_strDescription : m_pOrder->m_strProductSummary;
        setLabel(order, "Label_dingdanmingcheng", cut(name, kNameChars));
        setLabel(order, "Label_dingdanjiner", yuan(m_pOrder->m_nTradeTotal));
        setLabel(order, "Label_shoukuanfang", cut(m_pOrder->m_strPayee, kNameChars));
    }
    if (m_pOrder->m_bCoinsAllowed || m_pOrder->m_bCardAllowed) {
        addRow("Panel_fenge_1");
        if (m_pOrder->m_bCoinsAllowed) {
            m_pCoinRow = addRow("Panel_xianyouvexbi");
            m_pCoinCheck = FindChildAs<CLCCheckButton>(m_pCoinRow, "CheckBox_kaiqi");
        }
        if (m_pOrder->m_bCardAllowed) {
            m_pCardRow = addRow("Panel_chuzhika");
            m_pCardCheck = FindChildAs<CLCCheckButton>(m_pCardRow, "CheckBox_kaiqi");
        }
        m_pPasswordRow = addRow("Panel_kebizhifu");
        m_pPassword = FindChildAs<CLCEdit>(m_pPasswordRow, "TextField_zhifumima");
        if (m_pPassword)
            m_pPassword->SetMaxLength(kPasswordLength);
        for (CLCCheckButton* check : {m_pCoinCheck, m_pCardCheck}) {
            if (!check)
                continue;
            check->SetChecked(false);
            check->manualCheck = true;
            check->event.SetHandler(this, event_selector(vqVorinScene::onSwitchClicked), check);
        }
    }
    addRow("Panel_fukuan");
    for (const auto& [name, type] : {std::pair<const char*, int>{"Panel_weixin_2", kWeChatQr},
                                     std::pair<const char*, int>{"Panel_zhiofubao_2", kAlipayQr}}) {
        CLCBase* row = addRow(name);
        auto* check = FindChildAs<CLCCheckButton>(row, "CheckBox_xuanze");
        if (!row || !check)
            continue;
        check->manualCheck = true;
        check->SetChecked(m_pTrade->m_nTradeType == type);
        check->event.SetHandler(this, event_selector(vqVorinScene::onWayClicked), row);
        row->setTag(type);
        m_pTouches->AddTouchNodeWithScale(row, this, touchnode_selector(vqVorinScene::onRowTouched), 1.0f, 1.0f);
        m_ways.push_back({type, row, check});
    }
    addRow("Panel_fenge_2");
    m_pTotals = addRow("Panel_zhifu");
    addRow("Panel_fenge_2");
    m_bListBuilt = true;
    updateAmounts();
}

void vqVorinScene::updateAmounts() {
    m_nCoinBalance = m_pOrder->m_bCoinsAllowed
                         ? vqVorinPay::ServerAmount(GetSessionDataServices().GetCurrencyAmount(kCoinCurrency))
                         : 0;
    const vqVorinPay::vqAmounts amounts = vqVorinPay::ComputeAmounts(m_pOrder->m_nCurrentTotal, m_bCardOn,
                                                                     m_nCardTotal, m_bCoinOn, m_nCoinBalance);
    m_nCardAmount = amounts.cardAmount;
    m_nCoinsToSpend = amounts.coinsToSpend;
    m_nCoinMoney = amounts.coinMoney;
    std::string text;
    if (m_pCoinRow) {
        setLabel(m_pCoinRow, "Label_59_2", FormatRscString(&text, "@vorin_vexcoin_count", m_nCoinBalance));
        setLabel(m_pCoinRow, "Label_59_2_3", FormatRscString(&text, "@vorin_vexcoin_XChangeRmb", m_nCoinsToSpend,
                                                             m_nCoinMoney / 100.0));
        m_pCoinCheck->SetChecked(m_bCoinOn);
    }
    if (m_pCardRow) {
        setLabel(m_pCardRow, "Label_59_2",
                 FormatRscString(&text, "@vorin_coupon_count", static_cast<double>(m_nCardTotal) / 100.0));
        setLabel(m_pCardRow, "Label_59_2_3", FormatRscString(&text, "@vorin_coupon_XChangeRmb", m_nCardAmount / 100.0));
        m_pCardCheck->SetChecked(m_bCardOn);
    }
    if (m_pPasswordRow) {
        if (vqListViewCellNodeData* cell = m_pList->GetCellAt(m_pList->GetNodeIndex(m_pPasswordRow)))
            m_pList->listView->SetCellHidden(cell, !(m_bCoinOn || m_bCardOn));
    }
    if (m_pTotals) {
        setLabel(m_pTotals, "Label_dingdan_shuer", yuan(m_pOrder->m_nTradeTotal));
        setLabel(m_pTotals, "Label_zhifu_dikou", yuan(m_pOrder->m_nCurrentTotal));
        setLabel(m_pTotals, "Label_vexbi_dikou", yuan(m_nCoinMoney));
        setLabel(m_pTotals, "Label_kaquan_dikou", yuan(m_nCardAmount));
        setLabel(m_pTotals, "Label_zongji_qian", yuan(amounts.remainder));
    }
    const double due = m_pOrder->m_nCurrentTotal <= 0 ? 0.0 : amounts.remainder / 100.0;
    if (auto* label = dynamic_cast<CLCText*>(m_pDueLabel))
        label->SetText(FormatRscString(&text, "@vorin_success_finish", due));
    m_pPayButton->SetSelected(m_pOrder->m_nCurrentTotal < 1);
    m_pList->Relayout(0);
}

int vqVorinScene::remainder() const {
    return static_cast<int>(std::max<int64_t>(
        0, static_cast<int64_t>(m_pOrder->m_nCurrentTotal) - m_nCoinMoney - m_nCardAmount));
}

bool vqVorinScene::onSwitchClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    if (userData == m_pCoinCheck)
        ToggleCoins();
    else if (userData == m_pCardCheck)
        ToggleCards();
    return true;
}

void vqVorinScene::ToggleCoins() {
    if (!m_pCoinRow || m_bPayVexAccepted)
        return;
    if (m_bCoinOn) {
        m_bCoinOn = false;
        updateAmounts();
        return;
    }
    if (vqVorinPay::ServerAmount(GetSessionDataServices().GetCurrencyAmount(kCoinCurrency)) <= 0) {
        GetDialogServices().ShowMsgBox("@vorin_vexcoinpay_nocoin", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return;
    }
    if (m_nPasswordState != kPasswordSet) {
        askPayCode(true);
        return;
    }
    m_bCoinOn = true;
    updateAmounts();
}

void vqVorinScene::ToggleCards() {
    if (!m_pCardRow || m_bPayVexAccepted)
        return;
    if (m_bCardOn) {
        m_bCardOn = false;
        updateAmounts();
        return;
    }
    if (m_nCardTotal <= 0) {
        GetDialogServices().ShowMsgBox("@vorin_couponpay_nocoupon", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return;
    }
    if (m_nPasswordState != kPasswordSet) {
        askPayCode(false);
        return;
    }
    m_bCardOn = true;
    updateAmounts();
}

void vqVorinScene::askPayCode(bool coins) {
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    m_bSwitchingCoins = coins;
    if (!vqVorinOrderCentre::InitPayCode(client, this, httpresponse_selector(vqVorinScene::onPayCodeInit))) {
        GetDialogServices().ShowMsgBox("@vorin_getpaypassword_fail", nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr,
                                       nullptr);
        return;
    }
    showWaiting();
}

void vqVorinScene::onPayCodeInit(int status, vqHttpResponse* response, void*) {
    hideWaiting();
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (!reply) {
        GetDialogServices().ShowMsgBox("@vorin_getpaypassword_fail", nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr,
                                       nullptr);
        return;
    }
    if (!vqVorinOrderCentre::ReadAccepted(status, response)) {
        m_nPasswordState = kPasswordNone;
        GetDialogServices().ShowMessageBoxFor(
            "@vorin_getpaypassword_noset",
            {{"@btntxt_setpassword", kSetPasswordButton}, {"@btntxt_nextdo", kLaterButton}}, this,
            msgbox_selector(vqVorinScene::onSetPasswordAnswer));
        return;
    }
    m_nPasswordState = kPasswordSet;
    if (m_bSwitchingCoins)
        m_bCoinOn = true;
    else
        m_bCardOn = true;
    updateAmounts();
}

void vqVorinScene::onSetPasswordAnswer(int, int buttonId, void*, void*) {
    if (buttonId != kSetPasswordButton)
        return;
    if (CCScene* screen = GetMySetupServices().CreateCipherPwdScene()) {
        CCDirector::sharedDirector()->pushScene(screen);
        return;
    }
    vqAppEntryFactories::TellNotInThisVersion(GetRscString("@btntxt_setpassword", ""));
}

bool vqVorinScene::onWayClicked(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked && userData)
        ChooseWay(static_cast<CCNode*>(userData)->getTag());
    return true;
}

void vqVorinScene::onRowTouched(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped)
        ChooseWay(node->getTag());
}

void vqVorinScene::ChooseWay(int tradeType) {
    if (tradeType != m_pTrade->m_nTradeType)
        m_pTrade->m_nTradeType = tradeType;
    for (const vqWayRow& way : m_ways)
        way.check->SetChecked(way.tradeType == m_pTrade->m_nTradeType);
}

bool vqVorinScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}

void vqVorinScene::keyBackClicked() {
    m_nReturnCode = 1;
    m_nResultCode = 0;
    m_strResultText.clear();
    OnReturn(vqEvents::kClicked, vqAnswers::kOk, nullptr, nullptr);
}
