/*
 * Builds the drop-down of the other saved accounts from copies of one template row and runs the
 * sliding layer that holds it. Toggle opens the list or starts sliding it out, onSlide takes the
 * layer away once it has slid out, and onRowChosen leaves the choice in a global parameter before
 * signing out. These methods share m_pLayer, which is null while no list is up. The page and the
 * place are plain pointers, so both must outlive the object.
 */
#include "features/mysetup/home/vqMySetupAccountList.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqLoginRoad.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/LCSlideLayer.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/base/CLCLayout.h"

#include <strings.h>

using namespace cocos2d;

namespace {

constexpr float kSlideSeconds = 0.4f;
// Sorts after the accounts, whose order is their slot, 0 to 4.
constexpr int kSignOutOrder = 6;
constexpr const char* kExchangeParam = "exchange_user";

std::string signedInLogin() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_strLoginName : std::string();
}

}  // namespace

vqMySetupAccountList* vqMySetupAccountList::create(CCNode* page, CLCBase* rowTemplate, CCNode* place) {
    if (!page || !rowTemplate || !place)
        return nullptr;
    auto* list = new vqMySetupAccountList();
    list->m_pPage = page;
    list->m_pTemplate = rowTemplate;
    rowTemplate->retain();
    list->m_pPlace = place;
    list->autorelease();
    return list;
}

vqMySetupAccountList::~vqMySetupAccountList() {
    Remove();
    CC_SAFE_RELEASE(m_pTemplate);
}

std::vector<int> vqMySetupAccountList::OtherAccountSlots(const std::string& signedIn) {
    std::vector<int> slots;
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string login = vqApp::GetSavedUserName(slot);
        // An empty name is a free slot. With "Ann", "" and "Bob" saved and "ann" signed in the
        // result is {2}; with nobody signed in it is {0, 2}.
        if (!login.empty() && strcasecmp(login.c_str(), signedIn.c_str()) != 0)
            slots.push_back(slot);
    }
    return slots;
}

void vqMySetupAccountList::Toggle() {
    if (!m_pLayer)
        open();
    else if (!m_pLayer->IsSliding())
        m_pLayer->SlideOut();
}

CLCBase* vqMySetupAccountList::makeRow(const std::string& text, int order, int choice) {
    CLCBase* row = CLCBase::Clone(m_pTemplate);
    if (!row)
        return nullptr;
    // The page hides its template, so each copy has to be shown.
    row->setVisible(true);
    if (auto* button = dynamic_cast<CLCButton*>(row)) {
        button->SetText(text.c_str());
        button->FitTitleInto(row->getContentSize().width);
    }
    row->layoutOrder = order;
    row->event.SetHandler(this, event_selector(vqMySetupAccountList::onRowChosen),
                          reinterpret_cast<void*>(static_cast<intptr_t>(choice)));
    return row;
}

// The accounts above the sign-out row, in slot order; the list hangs under its place.
void vqMySetupAccountList::open() {
    const CCSize rowSize = m_pTemplate->getContentSize();
    const std::vector<int> slots = OtherAccountSlots(signedInLogin());
    const float count = static_cast<float>(slots.size() + 1);
    CLCLayout* rows = CLCLayout::CreateClear(CCSize(rowSize.width, rowSize.height * count));
    // y grows upwards, so the first account gets the highest place. Two accounts with rows 40 high
    // make a list of 120: they stand at 80 and 40, the sign-out row at 0.
    float n = count - 1;
    for (int slot : slots) {
        std::string text;
        FormatRscString(&text, "@labeltxt_login_exchange", vqApp::GetSavedNickName(slot).c_str());
        if (CLCBase* row = makeRow(text, slot, slot + 1)) {
            row->setPosition(ccp(0, n * rowSize.height));
            rows->addChild(row);
        }
        --n;
    }
    if (CLCBase* signOut = makeRow(GetRscString("@mysetup_quit2login", ""), kSignOutOrder, kSignOutRow)) {
        signOut->setPosition(CCPointZero);
        rows->addChild(signOut);
    }
    const CCSize listSize = rows->getContentSize();
    // The place's position is in its parent's coordinates but the layer is added to the page,
    // hence the way through world space.
    const CCPoint placeAt = m_pPlace->getParent()
                                ? m_pPage->convertToNodeSpace(m_pPlace->getParent()->convertToWorldSpace(m_pPlace->getPosition()))
                                : m_pPlace->getPosition();
    m_pLayer = LCSlideLayer::create();
    // With the place at y 500, a list of 120 and rows of 40 the layer starts at 500 - 120 + 2 =
    // 382, so its top is at 502.
    LCSlideLayer::Rect rect{ccp(placeAt.x, placeAt.y - listSize.height + rowSize.height / 20), listSize, ccc3(0, 0, 0), 0};
    m_pLayer->InitWithRect(rect);
    m_pLayer->SetSlideNode(rows, &listSize);
    m_pLayer->fixedTime = true;
    m_pLayer->fixedDuration = kSlideSeconds;
    m_pLayer->callbackTarget = this;
    m_pLayer->callback = slide_selector(vqMySetupAccountList::onSlide);
    m_pLayer->SlideIn();
    m_pPage->addChild(m_pLayer, kZOrder);
}

void vqMySetupAccountList::Remove() {
    if (!m_pLayer)
        return;
    // Cleared first, so that taking the layer off the page cannot call onSlide again.
    m_pLayer->callbackTarget = nullptr;
    m_pLayer->removeFromParent();
    m_pLayer = nullptr;
}

void vqMySetupAccountList::onSlide(LCSlideLayer*, int outsideTouch, int slidOut, int) {
    if (slidOut)
        Remove();
    else if (outsideTouch && m_pLayer && !m_pLayer->IsSliding())
        m_pLayer->SlideOut();
}

// The sign-out removes the user's folders after it when the user asked for that.
bool vqMySetupAccountList::onRowChosen(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    // An account arrives as its slot + 1, slot 2 as 3, which leaves 0 for the sign-out row. That
    // row removes the parameter, so an earlier choice does not linger.
    const auto choice = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (choice == kSignOutRow)
        RemoveGlobalParam(kExchangeParam);
    else
        SetGlobalParam(kExchangeParam, GlobalParamInt(choice));
    vqApp::SignOutToLoginScreen();
    return true;
}
