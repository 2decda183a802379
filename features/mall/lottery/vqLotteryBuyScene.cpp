/*
 * Sells lottery tickets for gold coins: shows the balance and the ticket price, lets the user tick
 * one of the counts and posts the exchange. init() wires the boxes and buttons; the texts, box
 * positions and avatar wait for the first onEnter(). A tapped count is checked against the held
 * balance, and too little gold leads to an offer to recharge. After a successful exchange the
 * scene asks for fresh assets and redraws the gold when they arrive.
 */
#include "features/mall/lottery/vqLotteryBuyScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCClippingNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCSprite.h"
#include "features/mall/lottery/vqLotteryInfo.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <string>

using namespace cocos2d;

namespace {

const char* const kBoxNames[] = {"CheckBox_56", "CheckBox_57", "CheckBox_58"};
constexpr int kAvatarTag = 102;
constexpr int kRingTag = 100;
constexpr int kAvatarLayerZ = 100;
constexpr int kRecharge = 1;
constexpr int kExchange = 2;

void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

void Tell(const char* key) {
    GetDialogServices().ShowMsgBox(GetMsgString(key), nullptr, kMsgBoxOk, nullptr, nullptr);
}

}  // namespace

vqLotteryBuyScene* vqLotteryBuyScene::create(const vqLotteryInfo* lottery) {
    // Refused here because later methods read m_pLottery without a null test.
    if (!lottery)
        return nullptr;
    auto* screen = new vqLotteryBuyScene();
    screen->m_pLottery = lottery;
    if (!screen->init()) {
        // Nothing else holds the screen yet, so it is deleted directly. On success autorelease()
        // hands the reference to the pool, and the caller must run, add or retain the screen.
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool vqLotteryBuyScene::init() {
    if (!InitWithLayout(kLayout))
        return false;
    for (int count = 1; count <= kBoxes; ++count) {
        CLCCheckButton* box = Box(count);
        // All boxes must exist, since later code uses what Box() returns unchecked. The two
        // buttons below may be missing.
        if (!box)
            return false;
        // A tap alone doesn't settle the tick; onCountChecked() decides, since the gold may not
        // suffice.
        box->manualCheck = true;
        box->event.SetHandler(this, event_selector(vqLotteryBuyScene::onBox), AsData(count));
    }
    const std::pair<const char*, int> buttons[] = {{"Button_69", kRecharge}, {"Button_71", kExchange}};
    for (const auto& [name, which] : buttons) {
        if (auto* button = dynamic_cast<CLCButton*>(Root()->FindByName(name)))
            button->event.SetHandler(this, event_selector(vqLotteryBuyScene::onButton), AsData(which));
    }
    return true;
}

CLCCheckButton* vqLotteryBuyScene::Box(int count) const {
    return dynamic_cast<CLCCheckButton*>(Root()->FindByName(kBoxNames[count - 1]));
}

void vqLotteryBuyScene::onEnter() {
    // Read on each entry, so that coming back from the recharge scene shows the balance as it is
    // then. The part after the m_bEntered test runs once; a repeat would add a second avatar.
    m_nGold = GetSessionDataServices().GetCurrencyAmount(kGoldCoins);
    showGold();
    CEasyScene::onEnter();
    if (m_bEntered)
        return;
    m_bEntered = true;
    // Starts with one ticket ticked if the gold covers it, otherwise with none.
    Box(1)->SetChecked(m_nGold >= m_pLottery->price);
    if (CUserLoginInfo* user = vqApp::GetLoginUserInfo())
        SetChildText(Root(), "_UserNickName", user->m_strUserName);
    std::string price;
    if (m_pLottery->limit != 0)
        FormatRscString(&price, "@lottery_ticket_price", m_pLottery->price, m_pLottery->limit);
    else
        FormatRscString(&price, "@lottery_ticket_no_limit", m_pLottery->price);
    SetChildText(Root(), "Label_66", price);
    placeBoxes();
    showUserAvatar();
}

void vqLotteryBuyScene::onExit() {
    // Drops a listener still waiting for assets, so no event reaches the scene once it has left.
    // The next onEnter() reads the gold anyway.
    CGlobalEvent::RemoveListenersOf(this);
    CEasyScene::onExit();
}

// A limit of 1 leaves the one box in the middle; a limit of 2 the two boxes round it. Each box's count
// text goes with it.
void vqLotteryBuyScene::placeBoxes() {
    // Positions are taken as left edges. On a screen 720 wide with boxes of 60, middle is 360: a
    // single box goes to 330, two go to 270 and 390, with a gap of one box width around the
    // middle. Other limits keep the layout's positions.
    const float middle = getContentSize().width / 2;
    const float width = Box(1)->getContentSize().width;
    const auto caption = [&](int count) {
        return Root()->FindByName(("Label_count_" + std::to_string(count)).c_str());
    };
    const auto hide = [&](int count) {
        Box(count)->setVisible(false);
        Box(count)->SetEnabled(false);
        if (CLCBase* text = caption(count))
            text->setVisible(false);
    };
    const auto place = [&](int count, float x) {
        // Worked out before the box moves; afterwards the difference would be 0 and the caption
        // would stay behind.
        const float shift = x - Box(count)->getPositionX();
        Box(count)->setPositionX(x);
        if (CLCBase* text = caption(count))
            text->setPositionX(text->getPositionX() + shift);
    };
    if (m_pLottery->limit == 1) {
        hide(2);
        hide(3);
        place(1, middle - width / 2);
    } else if (m_pLottery->limit == 2) {
        hide(3);
        place(1, middle - 1.5f * width);
        place(2, middle + width / 2);
    }
}

void vqLotteryBuyScene::showUserAvatar() {
    CLCBase* panel = Root()->FindByName("Panel_46");
    CLCBase* place = panel ? panel->FindByName("_userImage") : nullptr;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!place || !user)
        return;
    // The layout's image only lends its size and position; a layer with the round logo and a ring
    // takes its place.
    place->setVisible(false);
    const CCSize size = place->getContentSize();
    CLCImage* logo = CLCImage::create();
    if (!logo || !logo->InitWithRect(size, CCPointZero, {255, 255, 255}))
        return;
    logo->SetUserLogo(user->m_nUserID, false);
    CCClippingNode* round = CreateCircleClipNode(logo);
    CCLayer* avatar = CCLayer::create();
    avatar->setContentSize(size);
    avatar->setPosition(place->getPosition());
    if (round) {
        round->setTag(kAvatarTag);
        avatar->addChild(round);
    }
    if (CCSprite* ring = CCSprite::create("images/btn/circleon.png")) {
        // Stretches the ring to the avatar's size: a picture 100 wide over an avatar of 80 gets a
        // scale of 0.8.
        ring->setScaleX(size.width / ring->getContentSize().width);
        ring->setScaleY(size.height / ring->getContentSize().height);
        ring->setPosition(CCPoint(size.width / 2, size.height / 2));
        ring->setTag(kRingTag);
        avatar->addChild(ring);
    }
    panel->addChild(avatar, kAvatarLayerZ);
}

void vqLotteryBuyScene::showGold() {
    std::string text;
    FormatRscString(&text, "@lottery_my_gold", m_nGold);
    SetChildText(Root(), "Label_68", text);
}

bool vqLotteryBuyScene::onBox(int id, void*, void*, void* userData) {
    if (id == CLCCheckButton::kEventClicked)
        onCountChecked(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

void vqLotteryBuyScene::onCountChecked(int count) {
    // The cost is worked out in 64 bits: a price of 1000000000 times 3 doesn't fit a 32-bit int,
    // and an overflowed product could pass as affordable.
    if (static_cast<int64_t>(m_nGold) < static_cast<int64_t>(m_pLottery->price) * count) {
        // The text asks whether to get more: OK goes where "Button_69" goes.
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_lottery_not_enough_goldcoin"), nullptr,
                                       kMsgBoxOk | kMsgBoxCancel, this,
                                       msgbox_selector(vqLotteryBuyScene::onGetMoreAnswer));
        Box(count)->SetChecked(false);
        return;
    }
    // Acts as a radio group: the tapped box ends up ticked even if it was before, and the others
    // are cleared.
    for (int other = 1; other <= kBoxes; ++other)
        Box(other)->SetChecked(other == count);
}

bool vqLotteryBuyScene::onButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return true;
    if (static_cast<int>(reinterpret_cast<intptr_t>(userData)) == kExchange) {
        onExchangeClicked();
        return true;
    }
    openRecharge();
    return true;
}

void vqLotteryBuyScene::openRecharge() {
    if (CCScene* recharge = GetMySetupServices().CreateGoldCoinRechargeScene(0, false))
        CCDirector::sharedDirector()->pushScene(recharge);
    else
        Tell("@msg_lottery_no_recharge");
}

void vqLotteryBuyScene::onGetMoreAnswer(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        openRecharge();
}

void vqLotteryBuyScene::onExchangeClicked() {
    int count = 0;
    // Counts down so that the lowest ticked box wins. Hidden boxes are ignored, as the limit rules
    // them out.
    for (int box = kBoxes; box >= 1; --box) {
        if (Box(box)->checked && Box(box)->isVisible())
            count = box;
    }
    if (count == 0)
        return Tell("@msg_lottery_select_count");
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    vqHttpParams form;
    form.addInt("lotteryid", m_pLottery->id);
    form.addInt("count", count);
    if (client->PostForm("/lottery/exchangeticket", this, httpresponse_selector(vqLotteryBuyScene::onExchangeReply),
                         nullptr, true, &form))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

void vqLotteryBuyScene::onExchangeReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    // A reply without a result counts as -1 and so as an error, since only 0 means success.
    const int result = reply->getInt("result", -1);
    if (result != 0)
        return ShowLotteryResultError(result);
    // Registered before the refresh is asked for, so its event can't be missed.
    CGlobalEvent::AddListener(vqEvents::kAssetsLoaded, 0, this,
                              globalevent_selector(vqLotteryBuyScene::onAssetRefreshed), nullptr);
    GetSessionDataServices().RefreshUserAssets();
    Tell("@msg_lottery_buy_ticket_success");
}

void vqLotteryBuyScene::onAssetRefreshed(int, void*, void*, void*) {
    // One listener serves one refresh; the next purchase adds its own.
    CGlobalEvent::RemoveListenersOf(this);
    m_nGold = GetSessionDataServices().GetCurrencyAmount(kGoldCoins);
    showGold();
}
