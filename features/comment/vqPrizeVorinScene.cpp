/*
 * Lets the user pick one amount and send it as a reward to the author of a content. scene() builds
 * the screen around a CPrizeInfo, and its first onEnter() fills the labels and the amount boxes
 * from that info, the comment configuration and the user's settings. A tap on send passes the
 * checked box's amount to send(), which posts it once the path, the reward limit and the balance
 * allow it. OnRewardReply() then shows the failure, or lowers the balance, updates the info and
 * closes the screen after the success box.
 */
#include "features/comment/vqPrizeVorinScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/comment/CPrizeInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <algorithm>
#include <climits>
#include <string>

using namespace cocos2d;

namespace {

// Box i takes the i-th amount. The names must match the layout: a box that is not found is skipped
// together with its amount.
constexpr const char* kBoxNames[vqPrizeVorinScene::kBoxes] = {"CheckBox_21",     "CheckBox_21_0",
                                                              "CheckBox_21_0_1", "CheckBox_21_0_2",
                                                              "CheckBox_21_0_3", "CheckBox_21_0_4"};
constexpr int kToastDirection = 2;
constexpr float kToastSeconds = 4;
constexpr int kTouchClosedBox = 0x20000;

// A result code of the reward reply and the text shown for it when the reply brings no message of
// its own.
struct Failure {
    int code;
    const char* key;
};
constexpr Failure kFailures[] = {{10001, "@prize_fail_10001"},
                                 {10002, "@prize_fail_less_gold"},
                                 {10003, "@prize_fail_limit_max"},
                                 {11000, "@prize_fail_11000"}};

// Null when the root is no control, the name is not found or the widget is no text, so callers
// test the result and leave out what the layout lacks.
CLCText* TextOf(CCNode* root, const char* name) {
    CLCBase* control = CLCBase::AsControl(root);
    return dynamic_cast<CLCText*>(control ? control->FindByName(name) : nullptr);
}

}  // namespace

// Null if init() fails. Otherwise the screen is autoreleased, and a caller that keeps it must
// retain it or add it to a node.
vqPrizeVorinScene* vqPrizeVorinScene::create() {
    auto* screen = new vqPrizeVorinScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqPrizeVorinScene::scene(CPrizeInfo* info) {
    vqPrizeVorinScene* screen = info ? create() : nullptr;
    if (!screen)
        return nullptr;
    // Must come before the scene is entered: the first onEnter() reads the info, and later ones do
    // not fill the labels again.
    screen->SetPrizeInfo(info);
    CCScene* scene = CCScene::create();
    scene->addChild(screen);
    scene->setUserObject(screen);
    return scene;
}

vqPrizeVorinScene::~vqPrizeVorinScene() {
    // Replies and box answers call members of this object, so both are called off before it goes.
    vqApp::CancelRequestsOf(this);
    GetDialogServices().CloseMsgBoxOf(this);
    if (m_pInfo)
        m_pInfo->release();
}

void vqPrizeVorinScene::SetPrizeInfo(CPrizeInfo* info) {
    // Retained before the old one is released; if the same info is set again, the release could
    // otherwise destroy it.
    if (info)
        info->retain();
    if (m_pInfo)
        m_pInfo->release();
    m_pInfo = info;
}

// Only the three buttons are required. The other widgets are looked up where they are used and may
// be missing.
bool vqPrizeVorinScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* back = dynamic_cast<CLCButton*>(FindControl("Button_18"));
    m_pSend = dynamic_cast<CLCButton*>(FindControl("Button_15"));
    auto* topUp = dynamic_cast<CLCButton*>(FindControl("Button_16"));
    if (!back || !m_pSend || !topUp) {
        CCLog("reward: %s lacks its widgets", kLayout);
        return false;
    }
    back->event.SetHandler(this, event_selector(vqPrizeVorinScene::OnBack), nullptr);
    m_pSend->event.SetHandler(this, event_selector(vqPrizeVorinScene::OnSend), nullptr);
    topUp->event.SetHandler(this, event_selector(vqPrizeVorinScene::OnTopUp), nullptr);
    topUp->setVisible(vqApp::IsPayEnabled());
    if (CCNode* unused = FindControl("scrollview_icon_0"))
        unused->removeFromParent();
    return true;
}

void vqPrizeVorinScene::onEnter() {
    // Asked before the base class handles the entry, so the answer is about the state before it.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Read on each entry, since the balance may have changed while the top-up screen was in front.
    showBalance();
    // The rest runs once: setUpAmounts() appends to m_boxes, and a second run would list each box
    // twice.
    if (!first || !m_pInfo)
        return;
    showAuthor();
    if (CLCText* total = TextOf(rootControl, "Label_5_1")) {
        std::string text;
        FormatRscString(&text, "@prize_total", m_pInfo->GetTotal());
        total->SetText(text.c_str());
        // Hidden until there is at least one reward.
        total->setVisible(m_pInfo->GetTotal() >= 1);
    }
    if (auto* picture = dynamic_cast<CLCImage*>(FindControl("Image_25")))
        picture->SetImageFile("images/checkbox/empty.png");
    setUpAmounts();
}

void vqPrizeVorinScene::showBalance() {
    m_nBalance = GetSessionDataServices().GetCurrencyAmount(kVorinPoints);
    if (CLCText* label = TextOf(rootControl, "Label_8")) {
        std::string text;
        FormatRscString(&text, "@prize_coin_num", m_nBalance);
        label->SetText(text.c_str());
    }
}

// Without a valid author only the fixed text is shown, and the panel with picture and nickname
// stays as the layout has it.
void vqPrizeVorinScene::showAuthor() {
    const int author = m_pInfo->GetAuthorId();
    bool stale = false;
    const std::string name = author > 0 ? GetNameServices().GetDisplayName(author, false, true, &stale) : "";
    if (CLCText* label = TextOf(rootControl, "Label_17"))
        label->SetText((std::string(GetRscString("@prize_text")) + name).c_str());
    CLCBase* panel = CLCBase::AsControl(FindControl("Panel_1_0"));
    if (author <= 0 || !panel)
        return;
    if (auto* logo = dynamic_cast<CLCImage*>(panel->FindByName("_userImage")))
        logo->SetUserLogo(author, false);
    for (const char* name : {"Image_98", "Image_99"}) {
        if (CCNode* removed = panel->FindByName(name))
            removed->removeFromParent();
    }
    if (CLCText* nick = TextOf(panel, "_UserNickName"))
        nick->SetNickName(author, false, "%s");
}

// Turns the configured list into the amounts to offer. The text holds bare JSON values, so it is
// wrapped into an object first: "5,0,2.5,100" is parsed as a list of four, of which 5 and 100
// remain.
std::vector<int> vqPrizeVorinScene::AmountsOf(const char* coinList) {
    std::vector<int> amounts;
    vqJson list;
    const std::string text = std::string("{\"list\":[") + (coinList ? coinList : "") + "]}";
    std::vector<vqJsonNode*>* items = list.parse(text.c_str()) ? list.getArray("list") : nullptr;
    // The limit counts accepted amounts, so a skipped item does not use up a box.
    for (size_t i = 0; items && i < items->size() && amounts.size() < kBoxes; ++i) {
        vqJsonNode* item = (*items)[i];
        // Only whole positive numbers are amounts.
        const bool whole = item && (item->kind == vqJsonNode::kInt || item->kind == vqJsonNode::kInt64);
        // Read as 64 bits and then checked, so that 3000000000 is dropped instead of being cut
        // down to a wrong int.
        const int64_t amount = whole ? item->getNumberAsInt64() : 0;
        if (amount > 0 && amount <= INT_MAX)
            amounts.push_back(static_cast<int>(amount));
    }
    // Reached for an empty list, a text that does not parse and a list without a usable number.
    if (amounts.empty())
        amounts = {10, 50, 100};
    return amounts;
}

// Needs m_pInfo, which onEnter() has checked. Without a configuration the limit is 0, which makes
// send() answer with the limit message, and the amounts are the defaults.
void vqPrizeVorinScene::setUpAmounts() {
    vqJson* config = GetSessionDataServices().GetCommentConfig(m_pInfo->GetAppId());
    vqJson* values = config ? config->getObject("config", false) : nullptr;
    m_nMaxRewards = values ? values->getInt("max_reward", 0) : 0;
    const std::vector<int> amounts = AmountsOf(values ? values->getString("coin_list", "") : "");
    vqJson* settings = vqApp::GetUserSettings();
    // The amount of the last attempt, stored by send().
    const int preferred = settings ? settings->getChildInt("prize", "def_price", 0) : 0;
    for (int i = 0; i < kBoxes; ++i) {
        auto* box = dynamic_cast<CLCCheckButton*>(FindControl(kBoxNames[i]));
        if (!box)
            continue;
        // More boxes than amounts: the surplus is hidden and kept out of m_boxes, so it can be
        // neither checked nor sent.
        if (i >= static_cast<int>(amounts.size())) {
            box->setVisible(false);
            continue;
        }
        m_boxes.push_back(box);
        // The tag carries the amount to OnSend().
        box->setTag(amounts[i]);
        box->manualCheck = true;
        if (CLCText* label = TextOf(box, "Label_22"))
            label->SetText(std::to_string(amounts[i]).c_str());
        box->event.SetHandler(this, event_selector(vqPrizeVorinScene::OnAmount), nullptr);
        // With 50 stored and 10, 50 and 100 offered, the second box starts checked. If the stored
        // amount is not offered, none is, and the send button does nothing until the user picks
        // one.
        box->SetChecked(amounts[i] == preferred);
    }
}

// Makes the boxes a single choice: data1 is the tapped box, which ends up checked while the others
// are cleared. Tapping the checked box leaves it checked.
bool vqPrizeVorinScene::OnAmount(int id, void* data1, void*, void*) {
    if (id != CLCCheckButton::kEventClicked)
        return true;
    for (CLCCheckButton* box : m_boxes)
        box->SetChecked(box == data1);
    return true;
}

bool vqPrizeVorinScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        pop();
    return true;
}

bool vqPrizeVorinScene::OnTopUp(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        openTopUp();
    return true;
}

// The top-up screen goes on top of this one, which is entered again afterwards and then reads the
// new balance.
void vqPrizeVorinScene::openTopUp() {
    if (CCScene* topUp = GetMySetupServices().CreateGoldCoinRechargeScene(0, false))
        CCDirector::sharedDirector()->pushScene(topUp);
}

bool vqPrizeVorinScene::OnSend(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return true;
    for (CLCCheckButton* box : m_boxes) {
        if (box->checked) {
            send(box->getTag());
            break;
        }
    }
    return true;
}

// The checks run from path to limit to balance, and each ends the attempt with its own message.
// Nothing is stored or sent before all have passed.
void vqPrizeVorinScene::send(int amount) {
    if (amount <= 0 || !m_pInfo)
        return;
    const std::string path = m_pInfo->ModulePath(CPrizeInfo::kAddReward);
    if (path.empty()) {
        toast("@prize_error_uri_add");
        return;
    }
    // With a limit of 3, a total of 2 still goes through and a total of 3 is refused.
    if (m_pInfo->GetTotal() >= m_nMaxRewards) {
        toast("@prize_fail_limit_max");
        return;
    }
    vqDialogServices& dialogs = GetDialogServices();
    // A balance equal to the amount is enough. If it is short, the user is offered a top-up where
    // paying is enabled, and is only told so elsewhere.
    if (m_nBalance < amount) {
        std::string text;
        if (vqApp::IsPayEnabled()) {
            FormatRscString(&text, "@prize_need_gold", m_nBalance, amount);
            dialogs.ShowMessageBoxFor(
                text.c_str(), {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kOk + 1}}, this,
                msgbox_selector(vqPrizeVorinScene::OnTopUpAnswered));
        } else {
            dialogs.CloseCurrentPopup();
            dialogs.ShowMessageBox(GetRscString("@prize_gold_toolow"), {{"@btntxt_ok", vqAnswers::kOk}});
        }
        return;
    }
    // Kept for OnRewardReply(), which takes it off the balance; the reply itself is not asked for
    // the amount.
    m_nSent = amount;
    // Saved before the request, so the amount is preselected next time even if this attempt fails.
    if (vqJson* settings = vqApp::GetUserSettings()) {
        settings->setChildInt("prize", "def_price", amount);
        vqApp::SaveUserSettings();
    }
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    vqHttpParams form;
    form.add("m", CPrizeInfo::kAddReward);
    form.addInt("app_id", m_pInfo->GetAppId());
    form.add("content_id", m_pInfo->GetContentId().c_str());
    form.addInt("cnt", CPrizeInfo::kListCount);
    form.add("content_title", m_pInfo->GetTitle().c_str());
    form.addInt("coin", amount);
    form.addInt("from_user", user ? user->m_nUserID : 0);
    form.addInt("to_user", m_pInfo->GetAuthorId());
    CVQHttpClient* client = GetRunningApiClient();
    // Shown before the request starts, so that the reply finds it open and can hide it. If the
    // request cannot start, no reply will come, and the box is hidden right here.
    dialogs.ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
    if (!client ||
        !client->PostForm(path.c_str(), this, httpresponse_selector(vqPrizeVorinScene::OnRewardReply),
                          nullptr, true, &form)) {
        dialogs.HideWaitingBox();
        toast("@prize_fail_others_null");
    }
}

void vqPrizeVorinScene::OnTopUpAnswered(int eventId, int buttonId, void*, void*) {
    // Cancel and any other event leave the reward screen as it is.
    if (eventId == vqEvents::kClicked && buttonId == vqAnswers::kOk)
        openTopUp();
}

// A reward counts as given only with status 200, a JSON body, a "ret" object and code 0 in it.
// Each other outcome shows a toast and leaves the screen open for another try.
void vqPrizeVorinScene::OnRewardReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (!reply) {
        toast("@prize_fail_others_null");
        return;
    }
    const std::string message = reply->getString("msg", "");
    vqJson* ret = reply->getObject("ret", false);
    // Without "ret" there is no code to look up, so the choice is between the service's message
    // and a general text.
    if (!ret) {
        if (message.empty())
            toast("@prize_fail_others_ret");
        else
            GetDialogServices().ShowAutoClearToast(message.c_str(), kToastDirection, kToastSeconds,
                                                   ccc3(255, 255, 255), ccc3(0, 0, 0));
        return;
    }
    // A missing code reads as -1 and so counts as a failure.
    const int code = ret->getInt("code", -1);
    if (code != 0) {
        if (!message.empty()) {
            GetDialogServices().ShowAutoClearToast(message.c_str(), kToastDirection, kToastSeconds,
                                                   ccc3(255, 255, 255), ccc3(0, 0, 0));
            return;
        }
        // Starts from the general text, which a matching entry replaces: 10002 gives
        // "@prize_fail_less_gold", while a code outside the table keeps "@prize_fail_others".
        const char* key = "@prize_fail_others";
        for (const Failure& failure : kFailures)
            key = failure.code == code ? failure.key : key;
        toast(key);
        return;
    }
    GetSessionDataServices().RefreshUserAssets();
    // The new balance shows at once; the asset reply confirms it later.
    m_nBalance = std::max(0, m_nBalance - m_nSent);
    if (CLCText* label = TextOf(rootControl, "Label_8")) {
        std::string text;
        FormatRscString(&text, "@prize_coin_num", m_nBalance);
        label->SetText(text.c_str());
    }
    // The info is held, not copied, so whoever passed it in sees the new values as well.
    m_pInfo->SetFromJson(ret);
    GetDialogServices().ShowMsgBox(GetMsgString("@prize_pay_success"), "", kTouchClosedBox, this,
                                   msgbox_selector(vqPrizeVorinScene::OnSuccessClosed));
}

// Neither argument is looked at: however the success box ends, the screen closes.
void vqPrizeVorinScene::OnSuccessClosed(int, int, void*, void*) {
    pop();
}

void vqPrizeVorinScene::toast(const char* key) {
    GetDialogServices().ShowAutoClearToast(GetMsgString(key), kToastDirection, kToastSeconds,
                                           ccc3(255, 255, 255), ccc3(0, 0, 0));
}

// The parent is the scene made by scene(). It is popped only while it is the running one, so a
// screen on top of it, such as the top-up, is not closed by mistake.
void vqPrizeVorinScene::pop() {
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getRunningScene() == getParent())
        director->popScene();
}
