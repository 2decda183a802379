#include "ui/widgets/vqCodeCountdown.h"

#include "engine/core/ui/Button.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCButton.h"

using namespace cocos2d;

namespace {

// The tag that finds the countdown among the button's children.
constexpr int kCountdownTag = 0x5c0d;
constexpr float kCodeSentToastSeconds = 2;

}  // namespace

vqCodeCountdown* vqCodeCountdown::Start(ui::Button* button, const char* readyTitle) {
    return StartOn(button, readyTitle);
}

vqCodeCountdown* vqCodeCountdown::Start(CLCButton* button, const char* readyTitle) {
    return StartOn(button, readyTitle);
}

vqCodeCountdown* vqCodeCountdown::StartOn(CCNode* button, const char* readyTitle) {
    if (!button)
        return nullptr;
    if (CCNode* running = button->getChildByTag(kCountdownTag))
        running->removeFromParentAndCleanup(true);
    auto* countdown = new vqCodeCountdown(readyTitle ? readyTitle : "");
    countdown->autorelease();
    button->addChild(countdown, 0, kCountdownTag);
    countdown->ShowSeconds();
    countdown->schedule(schedule_selector(vqCodeCountdown::OnTick), 1.0f, kSeconds, 0);
    GetDialogServices().ShowAutoClearToast(GetMsgString("@joinclass_send_code_2_phone", ""), 0,
                                           kCodeSentToastSeconds, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return countdown;
}

int vqCodeCountdown::SecondsLeft(CCNode* button) {
    auto* countdown = button ? dynamic_cast<vqCodeCountdown*>(button->getChildByTag(kCountdownTag)) : nullptr;
    return countdown ? countdown->m_nSeconds : 0;
}

void vqCodeCountdown::ShowOnButton(const std::string& title, bool ready) {
    if (auto* button = dynamic_cast<ui::Button*>(getParent())) {
        button->setTitleText(title);
        button->setBright(ready);
        button->setTouchEnabled(ready);
    } else if (auto* control = dynamic_cast<CLCButton*>(getParent())) {
        control->SetText(title.c_str());
        control->SetDisabled(!ready);
    }
}

void vqCodeCountdown::OnTick(float) {
    if (--m_nSeconds > 0) {
        ShowSeconds();
        return;
    }
    ShowOnButton(GetRscString(m_strReadyTitle.c_str(), ""), true);
    // Removing this node ends the timer with it; it lives to the end of the frame, past this call.
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
}

void vqCodeCountdown::ShowSeconds() {
    std::string title;
    ShowOnButton(FormatRscString(&title, "@reg_seconds2retry", m_nSeconds), false);
}
