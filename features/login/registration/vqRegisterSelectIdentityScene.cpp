/*
 * Holds the user at the terms until a consent box is ticked, then pushes the phone screen. init
 * checks the widgets the screen needs and wires the touch handlers, and the first onEnter clears
 * the logged-in flag and unticks the box. The handlers act when a touch ends, and both ways back
 * pop the side scene.
 */
#include "features/login/registration/vqRegisterSelectIdentityScene.h"

#include "app/public/vqLoginRoad.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/CheckBox.h"
#include "features/login/registration/vqRegisterInputPhoneNoScene.h"
#include "features/login/vqAgreementPages.h"
#include "features/login/vqSideScene.h"
#include "runtime/vqDialogServices.h"

using namespace cocos2d;

namespace {

// Opened from the identity screen, the phone screen counts itself as the second screen of the road.
constexpr int kPhoneScreenMode = 1;

}  // namespace

CCScene* vqRegisterSelectIdentityScene::scene() {
    vqRegisterSelectIdentityScene* screen = create();
    return screen ? vqSideScene::Wrap(screen) : nullptr;
}

bool vqRegisterSelectIdentityScene::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    m_pConsent = dynamic_cast<ui::CheckBox*>(GetWidget(nullptr, "CheckBox_29"));
    ui::Widget* hidden = GetWidget(nullptr, "Button_44");
    // The widgets are checked together up front, so the handlers below can be bound by name and
    // m_pConsent can be used without a null test later.
    if (!m_pConsent || !hidden || !GetWidget("top", "Button_back") || !GetWidget(nullptr, "Button_42") ||
        !GetWidget(nullptr, "Button_30") || !GetWidget(nullptr, "Button_30_0")) {
        CCLog("registration: %s lacks its widgets", kLayout);
        return false;
    }
    SetTouchHandler("top", "Button_back", toucheventselector(vqRegisterSelectIdentityScene::OnReturnClicked));
    SetTouchHandler(nullptr, "Button_42", toucheventselector(vqRegisterSelectIdentityScene::OnNextClicked));
    SetTouchHandler(nullptr, "Button_30",
                    toucheventselector(vqRegisterSelectIdentityScene::OnAgreementClicked));
    SetTouchHandler(nullptr, "Button_30_0",
                    toucheventselector(vqRegisterSelectIdentityScene::OnPrivacyClicked));
    hidden->setVisible(false);
    hidden->setTouchEnabled(false);
    m_pConsent->setSelectedState(false);
    return true;
}

void vqRegisterSelectIdentityScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Coming back from the phone screen keeps the tick the user set, because the reset below runs
    // on the first enter.
    if (!first)
        return;
    // Places the button at the middle of its parent: a parent 640 wide gives x = 320.
    if (ui::Widget* next = GetWidget(nullptr, "Button_42"))
        next->setPositionX(next->getParent()->getContentSize().width / 2);
    // The form must never take the phone of an earlier sign-in.
    vqApp::ClearLoggedInFlag();
    m_pConsent->setSelectedState(false);
}

bool vqRegisterSelectIdentityScene::IsConsentTicked() const {
    return m_pConsent->getSelectedState();
}

void vqRegisterSelectIdentityScene::OnNextClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    // Without the tick the user gets a message and stays here; nothing is pushed.
    if (!IsConsentTicked()) {
        GetDialogServices().ShowMsgBox("@login_createuser_tips", nullptr, kMsgBoxOk, nullptr, nullptr);
        return;
    }
    // A phone screen that cannot be built comes back as null, and this screen then stays on top.
    if (CCScene* phone = vqRegisterInputPhoneNoScene::scene(kPhoneScreenMode))
        CCDirector::sharedDirector()->pushScene(phone);
}

void vqRegisterSelectIdentityScene::OnAgreementClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqAgreementPages::Open("userservice", "userservice_x.html", "用户服务协议");
}

void vqRegisterSelectIdentityScene::OnPrivacyClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqAgreementPages::Open("userprivacy", "userprivacy_x.html", "用户隐私保护政策");
}

void vqRegisterSelectIdentityScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqSideScene::Pop(this);
}

void vqRegisterSelectIdentityScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
