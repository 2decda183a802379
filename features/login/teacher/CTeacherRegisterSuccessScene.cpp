/*
 * Wires the buttons of the success page: one pops down to the root scene, one opens the sign-in
 * screen with the invitation, and one goes back a screen, as the back event does. SetInviteInfo
 * has to come before the page is used, because the pointer is passed on just as it stands.
 */
#include "features/login/teacher/CTeacherRegisterSuccessScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/Label.h"
#include "features/login/teacher/CRegisterTeacherLoginScene.h"
#include "features/login/vqSideScene.h"
#include "features/login/teacher/vqTeacherRoad.h"

#include <string>

using namespace cocos2d;

bool CTeacherRegisterSuccessScene::init() {
    ui::Widget* panel = nullptr;
    // The panel is assigned inside the condition, so it is not null in the code below.
    if (!CEasyScene::init() || !LoadLayout(kLayout) || !(panel = GetWidget(nullptr, "tap")) ||
        !GetWidget(nullptr, "Button_login") || !GetWidget(nullptr, "Button_perfect_information")) {
        CCLog("teacher registration: %s lacks its widgets", kLayout);
        return false;
    }
    SetTouchHandler(nullptr, "Button_login",
                    toucheventselector(CTeacherRegisterSuccessScene::OnLoginClicked));
    SetTouchHandler(nullptr, "Button_perfect_information",
                    toucheventselector(CTeacherRegisterSuccessScene::OnCompleteClicked));
    SetTouchHandler("top", "return2", toucheventselector(CTeacherRegisterSuccessScene::OnReturnClicked));
    // The two lines stand centred over the panel whatever their texts' widths.
    for (const char* name : {"Label_36_0", "Label_36_0_0"}) {
        auto* label = dynamic_cast<ui::Label*>(panel->getChildByName(name));
        if (!label)
            continue;
        label->setText(std::string(label->getStringValue()));
        // With the anchor at half the label's width, half the panel's width is its centre: in a
        // panel of 600 the label stands at 300, and a text 200 wide runs from 200 to 400.
        label->setAnchorPoint(CCPoint(0.5f, 0));
        label->setPositionX(panel->getSize().width / 2);
        label->setTextHorizontalAlignment(kCCTextAlignmentCenter);
    }
    return true;
}

void CTeacherRegisterSuccessScene::OnCompleteInfo() {
    // The sign-in screen gets the pointer and not a copy, so the invitation must outlive that
    // screen too. If the screen cannot be made, this page simply stays.
    if (CRegisterTeacherLoginScene* signIn = CRegisterTeacherLoginScene::create()) {
        signIn->SetInviteInfo(m_pInvite);
        vqTeacherRoad::Push(signIn);
    }
}

void CTeacherRegisterSuccessScene::OnLoginClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        CCDirector::sharedDirector()->popToRootScene();
}

void CTeacherRegisterSuccessScene::OnCompleteClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        OnCompleteInfo();
}

void CTeacherRegisterSuccessScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqSideScene::Pop(this);
}

void CTeacherRegisterSuccessScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
