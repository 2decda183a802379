/*
 * Runs one reusable member card over a page. The card's controls are cut out of the layout once
 * and kept, while the dimmed layer that carries them is made afresh for each showing. Opening may
 * pass through an organisation look-up, whose reply ends in the same showing step as a direct
 * open. Closing only starts a slide; the layer goes away when its slide callback reports the end,
 * or when the card object dies first. The layer pointer doubles as the open state: it is null
 * whenever no card shows.
 */
#include "features/schoolmgr/groups/vqCustomGroupMemberCard.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqChatServices.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/schoolmgr/helpers/vqSchoolFriends.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "features/schoolmgr/teachers/vqSchoolTeacherDetailView.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqPersonInfoServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

// In cocos2d a lower priority number is offered the touch first, so the buttons at -201 are asked
// before the layer at -20 that they slide in on.
constexpr int kLayerPriority = -20;
constexpr int kButtonPriority = -201;
constexpr GLubyte kDimmed = 128;
constexpr int kSchoolKind = 2;
constexpr int kBureauKind = 1;
constexpr int kTeacherRole = 3;
constexpr int kBureauRole = 4;

int SignedInUser() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

vqCustomGroupMemberCard::vqCustomGroupMemberCard(CLCBase* cardPanel, CCNode* page)
    : cardPanel(cardPanel), page(page) {}

vqCustomGroupMemberCard* vqCustomGroupMemberCard::create(CLCBase* cardPanel, CCNode* page) {
    auto* card = cardPanel && page ? new vqCustomGroupMemberCard(cardPanel, page) : nullptr;
    if (card && !card->FindWidgets()) {
        // Drops the reference from new, which destroys the card; a failed search has not yet
        // detached anything from the layout.
        card->release();
        return nullptr;
    }
    if (card)
        card->autorelease();
    return card;
}

vqCustomGroupMemberCard::~vqCustomGroupMemberCard() {
    RemoveLayer();
}

bool vqCustomGroupMemberCard::FindWidgets() {
    // This reference keeps the card alive once it is taken out of its panel, and with it the plain
    // label and button pointers found below.
    cardInner.reset(cardPanel->FindByName("bai"));
    CLCBase* inner = cardInner.get();
    phoneLabel = inner ? FindChildAs<CLCText>(inner, "shouj") : nullptr;
    nameLabel = inner ? FindChildAs<CLCText>(inner, "name") : nullptr;
    unitLabel = inner ? FindChildAs<CLCText>(inner, "danw") : nullptr;
    chatButton = inner ? FindChildAs<CLCButton>(inner, "liao") : nullptr;
    callButton = inner ? FindChildAs<CLCButton>(inner, "dianh") : nullptr;
    personButton = inner ? FindChildAs<CLCButton>(inner, "ger") : nullptr;
    // The order guards inner: when it is null, phoneLabel is null too, so FindByName is never
    // reached on it.
    if (!phoneLabel || !nameLabel || !unitLabel || !chatButton || !callButton || !personButton ||
        !inner->FindByName("toux"))
        return false;
    // The card slides alone; its panel only placed it in the layout.
    cardPanel->removeFromParent();
    inner->removeFromParent();
    callButton->setVisible(false);
    for (CLCButton* button : {chatButton, personButton})
        button->EnsureTouchPriority(kButtonPriority);
    chatButton->event.SetHandler(this, event_selector(vqCustomGroupMemberCard::onChat), nullptr);
    personButton->event.SetHandler(this, event_selector(vqCustomGroupMemberCard::onPersonPage), nullptr);
    return true;
}

bool vqCustomGroupMemberCard::openCard(vqUserInfo* member) {
    // One card at a time: a tap during a look-up or while a card shows is refused, so cardMember
    // can't change under either.
    if (!member || cardLayer || m_lookingUp)
        return false;
    cardMember.reset(member);
    const int role = member->userRole;
    if (member->orgName.empty() && (role == kTeacherRole || role == kBureauRole)) {
        // A role 4 member without a unit name asks with kind 1, a role 3 member with kind 2. When
        // this yields true, the caller gets true before anything is visible; otherwise the card
        // shows at once with the unit empty.
        m_lookingUp = member->requestOrgInfo(role == kBureauRole ? kBureauKind : kSchoolKind, this,
                                             (SEL_CallbackInfo)(&vqCustomGroupMemberCard::onOrgInfo));
        if (m_lookingUp)
            return true;
    }
    return showCard();
}

// A failed look-up still shows the card, with the unit left empty.
void vqCustomGroupMemberCard::onOrgInfo(int, void*) {
    m_lookingUp = false;
    showCard();
}

bool vqCustomGroupMemberCard::showCard() {
    vqUserInfo* member = cardMember.get();
    // The look-up reply also ends here, and by then the page may have left the screen; no layer is
    // added in that case.
    if (!member || cardLayer || !page->isRunning())
        return false;
    chatButton->setVisible(member->userId != SignedInUser());
    phoneLabel->SetText(member->loginName.c_str());
    nameLabel->SetText(member->name.c_str());
    unitLabel->SetText(member->orgName.c_str());
    SetUserLogoWithTap(cardInner.get(), "toux", member->userId);
    cardLayer = vqSchoolTeacherDetailView::create();
    const CCSize screen = cardPanel->getContentSize();
    LCSlideLayer::Rect rect{CCPointZero, screen, {0, 0, 0}, 0};
    cardLayer->InitWithRect(rect);
    cardLayer->EnsureTouchPriority(kLayerPriority);
    cardLayer->SetCard(cardInner.get());
    cardLayer->direction = LCSlideLayer::kFromBottom;
    cardLayer->fixedTime = true;
    cardLayer->fixedDuration = kSlideTime;
    cardLayer->owner = page;
    cardLayer->callbackTarget = this;
    cardLayer->callback = slide_selector(vqCustomGroupMemberCard::onCardSlide);
    page->addChild(cardLayer, kCardZOrder);
    cardLayer->runAction(CCFadeTo::create(kSlideTime, kDimmed));
    cardLayer->SlideIn();
    return true;
}

void vqCustomGroupMemberCard::onCardSlide(LCSlideLayer*, int outsideTouch, int slidOut, int) {
    if (!cardLayer)
        return;
    if (slidOut)
        RemoveLayer();
    else if (outsideTouch)
        closeCard();
}

void vqCustomGroupMemberCard::closeCard() {
    if (!cardLayer || cardLayer->IsSliding())
        return;
    // Ends a fade in that may still be running, which would otherwise work against the fade out.
    cardLayer->stopAllActions();
    cardLayer->runAction(CCFadeTo::create(kSlideTime, 0));
    cardLayer->SlideOut();
}

void vqCustomGroupMemberCard::RemoveLayer() {
    if (!cardLayer)
        return;
    // Cut before the removal, so the layer can't call back into a card that is being destroyed.
    // The page's child list holds the layer and cardLayer is a plain pointer, so it must be
    // cleared here.
    cardLayer->callbackTarget = nullptr;
    cardLayer->removeFromParent();
    cardLayer = nullptr;
}

// A friend is chatted with; anybody else's person page asks for the friendship or accepts a request.
bool vqCustomGroupMemberCard::onChat(int event, void*, void*, void*) {
    vqUserInfo* member = cardMember.get();
    if (event != vqEvents::kClicked || !member || !cardLayer)
        return false;
    if (IsFriend(member->userId))
        GetChatServices().OpenChatWithUser(member->userId);
    else
        GetPersonInfoServices().OpenPersonInfo(member->userId);
    return true;
}

bool vqCustomGroupMemberCard::onPersonPage(int event, void*, void*, void*) {
    vqUserInfo* member = cardMember.get();
    if (event != vqEvents::kClicked || !member || !cardLayer)
        return false;
    GetPersonInfoServices().OpenPersonInfo(member->userId);
    return true;
}
