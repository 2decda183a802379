/*
 * Edits a survey's answering rules, prize and signature on working copies, so the survey itself
 * stays unchanged until Confirm accepts them. InitControls loads the copies from the survey and
 * the coin balance from the session, then hooks up the controls. The handlers change a copy and
 * show it again; Affordable holds the prize to the balance when an amount is raised or typed. The
 * small numbers sent as user data tell the handlers which box, amount or button was used.
 */
#include "features/surveys/NewResearchInfoExScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchSignature.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr int kOk = 1000;
// Indexed by Box, so the order must match kSubmitBox, kAnonymousBox, kPrizeBox. kAmountHolders and
// kAmountChars below follow Amount in the same way: coins first, then count.
const char* const kBoxPanels[] = {"Panel_22", "Panel_23", "Panel_24"};
const char* const kAmountHolders[] = {"Image_23", "Image_24"};
const int kAmountChars[] = {5, 4};
const char* const kBelowPrize[] = {"Panel_25", "Panel_26", "Panel_27"};
enum Box { kSubmitBox, kAnonymousBox, kPrizeBox };

// The number travels inside the pointer itself, which is not dereferenced; AsInt turns it back.
// The step through intptr_t is there because int and pointers can differ in width.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int AsInt(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// The table's text serves as the format and receives one string, so an entry must hold at most one
// %s. A result longer than 255 bytes is cut.
std::string Formatted(const char* key, const std::string& amount) {
    char text[256];
    std::snprintf(text, sizeof text, GetRscString(key, "%s"), amount.c_str());
    return text;
}

}  // namespace

// Cuts instead of rounding, and shows fewer decimals as the number grows: 10,050 gives 1.005W,
// 123,456 gives 12.34W, 1,234,567 gives 123.4W, and from 10,010,000 on there are none.
std::string NewResearchInfoExScene::AmountText(int amount) {
    char text[32];
    if (amount < 10000) {
        std::snprintf(text, sizeof text, "%d", amount);
        return text;
    }
    const int whole = amount / 10000;
    const int rest = amount % 10000;
    // The digits after the point keep their places: 10,050 is 1.005 W.
    int digits = 0;
    int width = 0;
    if (whole <= 10) {
        digits = rest / 10;
        width = 3;
    } else if (whole <= 100) {
        digits = rest / 100;
        width = 2;
    } else if (whole <= 1000) {
        digits = rest / 1000;
        width = 1;
    }
    // Decimals that come to zero go together with their point, so 20,000 is 2W, while 15,000 stays
    // 1.500W.
    if (digits == 0)
        std::snprintf(text, sizeof text, "%dW", whole);
    else
        std::snprintf(text, sizeof text, "%d.%0*dW", whole, width, digits);
    return text;
}

CCScene* NewResearchInfoExScene::scene() {
    return SceneHolding(create());
}

bool NewResearchInfoExScene::init() {
    if (!InitOnSurvey(kLayout))
        return false;
    for (auto [name, id] : {std::pair{"left", 0}, std::pair{"Button_72", 1}}) {
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->event.SetHandler(this, event_selector(NewResearchInfoExScene::OnButton), AsData(id));
    }
    return true;
}

// Controls are filled once, so coming back to this scene keeps the changes made so far.
void NewResearchInfoExScene::onEnter() {
    if (IsFirstEnter())
        InitControls();
    CEasyScene::onEnter();
}

void NewResearchInfoExScene::InitControls() {
    submitOption = survey->submitOption;
    anonymous = survey->anonymous;
    prizeOn = survey->hasPrize;
    values[kCoins] = survey->prizeCoin;
    values[kCount] = survey->prizeTotal;
    signature = survey->creatorName;
    if (signature.empty()) {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        signature = user ? user->m_strUserName : std::string();
    }
    balance = std::max(0, GetSessionDataServices().GetCurrencyAmount(kGoldCoins));
    for (int i = 0; i < 3; ++i) {
        CLCBase* panel = CLCBase::AsControl(FindControl(kBoxPanels[i]));
        boxes[i] = FindChildAs<CLCCheckButton>(panel, "CheckBox_24");
        if (!boxes[i])
            continue;
        // OnBox flips the flag and sets the check mark itself, so the mark follows the flag and
        // not the tap.
        boxes[i]->manualCheck = true;
        boxes[i]->event.SetHandler(this, event_selector(NewResearchInfoExScene::OnBox), AsData(i));
    }
    if (boxes[kSubmitBox])
        boxes[kSubmitBox]->SetChecked(submitOption);
    if (boxes[kAnonymousBox])
        boxes[kAnonymousBox]->SetChecked(anonymous);
    if (auto* title = FindChildAs<CLCText>(CLCBase::AsControl(FindControl("Panel_24")), "Label_23"))
        title->SetText(GetRscString("@research_list_prize_title", ""));
    prizePanel = CLCBase::AsControl(FindControl("Panel_20"));
    // Taken from the layout, so the first UpdatePrizePanel moves the lower panels just when the
    // layout and prizeOn differ.
    prizePanelShown = prizePanel && prizePanel->isVisible();
    if (auto* kind = FindChildAs<CLCText>(prizePanel, "txt1"))
        kind->SetText(GetRscString("@research_edit_prize_type_gold", ""));
    if (auto* pay = FindChildAs<CLCText>(prizePanel, "txt6"))
        pay->SetText(GetRscString("@research_prize_pay", ""));
    for (int i = 0; i < 2; ++i) {
        CLCBase* holder = prizePanel ? prizePanel->FindByName(kAmountHolders[i]) : nullptr;
        amountEdits[i] = FindChildAs<CLCEdit>(holder, "TextField_24");
        if (amountEdits[i]) {
            amountEdits[i]->SetInputMode(CLCEdit::kInputPhoneNumber);
            amountEdits[i]->SetMaxTextCount(kAmountChars[i]);
            amountEdits[i]->event.SetHandler(this, event_selector(NewResearchInfoExScene::OnAmountEdited),
                                             AsData(i));
        }
        // Amount and direction share one number: coins have 0 for down and 1 for up, count has 2
        // and 3. OnStep undoes it, so 3 becomes Step(1, 1).
        for (auto [name, by] : {std::pair{"jia", 1}, std::pair{"jian", -1}}) {
            if (CLCBase* button = holder ? holder->FindByName(name) : nullptr)
                button->event.SetHandler(this, event_selector(NewResearchInfoExScene::OnStep),
                                         AsData(i * 2 + (by > 0 ? 1 : 0)));
        }
    }
    signatureEdit = FindChildAs<CLCEdit>(CLCBase::AsControl(FindControl("Panel_26")), "TextField_63");
    if (signatureEdit)
        signatureEdit->SetPlainText(signature);
    UpdatePrizePanel();
}

// The product is taken in 64 bits: 50,000 times 50,000 is past the range of a 32-bit int. Spending
// the balance to the last coin is allowed.
bool NewResearchInfoExScene::Affordable(int coins, int count) const {
    return static_cast<int64_t>(coins) * count <= balance;
}

void NewResearchInfoExScene::SetPrizeOn(bool on) {
    prizeOn = on;
    UpdatePrizePanel();
}

// The panels below the prize move with it.
void NewResearchInfoExScene::UpdatePrizePanel() {
    if (boxes[kPrizeBox])
        boxes[kPrizeBox]->SetChecked(prizeOn);
    if (prizePanel && prizePanelShown != prizeOn) {
        // The y axis points up, so hiding a panel 100 high adds 100 to the lower panels and
        // showing it takes 100 away. prizePanelShown guards against a second shift when nothing
        // changed.
        const float height = prizePanel->getContentSize().height * (prizeOn ? -1 : 1);
        prizePanel->setVisible(prizeOn);
        prizePanelShown = prizeOn;
        for (const char* name : kBelowPrize) {
            if (CLCBase* panel = CLCBase::AsControl(FindControl(name)))
                panel->setPositionY(panel->getPositionY() + height);
        }
    }
    // Switching off forgets the amounts, so switching on again starts from 0 and 0.
    if (!prizeOn) {
        values[kCoins] = 0;
        values[kCount] = 0;
        return;
    }
    ShowAmounts();
    UpdatePrizeCost();
}

void NewResearchInfoExScene::ShowAmounts() {
    for (int i = 0; i < 2; ++i) {
        if (amountEdits[i])
            amountEdits[i]->SetPlainText(std::to_string(values[i]));
    }
}

std::string NewResearchInfoExScene::GetCostText() const {
    return Formatted("@research_edit_prize_cost_gold", AmountText(values[kCoins] * values[kCount]));
}

std::string NewResearchInfoExScene::GetRemainderText() const {
    return Formatted("@research_edit_prize_have_gold", AmountText(balance - values[kCoins] * values[kCount]));
}

void NewResearchInfoExScene::UpdatePrizeCost() {
    if (auto* cost = FindChildAs<CLCText>(prizePanel, "txt5"))
        cost->SetText(GetCostText().c_str());
    if (auto* rest = FindChildAs<CLCText>(prizePanel, "txt7"))
        rest->SetText(GetRemainderText().c_str());
}

void NewResearchInfoExScene::Step(int amount, int by) {
    int next[2] = {values[kCoins], values[kCount]};
    next[amount] += by;
    // The balance is tested just on the way up; a prize that already costs more than the balance
    // can still be stepped down.
    if (next[amount] < 0 || (by > 0 && !Affordable(next[kCoins], next[kCount])))
        return;
    values[amount] = next[amount];
    ShowAmounts();
    UpdatePrizeCost();
}

// Text that is no number reads as 0, and "12ab" as 12. An amount that is negative or too dear is
// dropped and ShowAmounts puts the old one back: with 100 coins held and a count of 5, typing 30
// asks for 150 and is refused.
void NewResearchInfoExScene::TypeAmount(int amount, const std::string& text) {
    const long typed = std::strtol(text.c_str(), nullptr, 10);
    int next[2] = {values[kCoins], values[kCount]};
    next[amount] = static_cast<int>(std::min<long>(typed, 1000000));
    if (typed >= 0 && Affordable(next[kCoins], next[kCount]))
        values[amount] = next[amount];
    ShowAmounts();
    UpdatePrizeCost();
}

// Refusal gives the key of a message, or null for a signature it accepts. The checks run before
// the first write, so a refused form leaves the survey as it was and the screen open.
bool NewResearchInfoExScene::Confirm() {
    signature = signatureEdit ? signatureEdit->GetText() : signature;
    const char* failure = NewResearchSignature::Refusal(signature);
    if (!failure && prizeOn && (values[kCoins] == 0 || values[kCount] == 0))
        failure = "@research_prize_no";
    if (failure) {
        GetDialogServices().ShowMessageBox(failure, {{"@btntxt_ok", kOk}});
        return false;
    }
    survey->submitOption = submitOption;
    survey->anonymous = anonymous;
    survey->hasPrize = prizeOn;
    survey->prizeCoin = prizeOn ? values[kCoins] : 0;
    survey->prizeTotal = prizeOn ? values[kCount] : 0;
    survey->creatorName = signature;
    CCDirector::sharedDirector()->popScene();
    return true;
}

bool NewResearchInfoExScene::OnBox(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    switch (AsInt(userData)) {
        case kSubmitBox:
            submitOption = !submitOption;
            boxes[kSubmitBox]->SetChecked(submitOption);
            break;
        case kAnonymousBox:
            anonymous = !anonymous;
            boxes[kAnonymousBox]->SetChecked(anonymous);
            break;
        case kPrizeBox:
            SetPrizeOn(!prizeOn);
            break;
        default:
            break;
    }
    return true;
}

bool NewResearchInfoExScene::OnStep(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const int step = AsInt(userData);
    Step(step / 2, step % 2 ? 1 : -1);
    return true;
}

bool NewResearchInfoExScene::OnAmountEdited(int id, void*, void*, void* userData) {
    // Waits until the edit loses focus, as a half-typed number could be refused and overwritten.
    if (id != CLCEdit::kEventBlur)
        return false;
    const int amount = AsInt(userData);
    TypeAmount(amount, amountEdits[amount]->GetText());
    return true;
}

bool NewResearchInfoExScene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    if (AsInt(userData) == 0)
        keyBackClicked();
    else
        Confirm();
    return true;
}

// Leaves without writing back, so the changes on this screen are lost.
void NewResearchInfoExScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}
