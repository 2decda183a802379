#include "ui/widgets/vqCodeCountdown.h"

#include "engine/core/ui/Button.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"

using namespace cocos2d;

namespace {

// The tag that finds the countdown among the button's children.
constexpr int kCountdownTag = 0x5c0d;
constexpr float kCodeSentToastSeconds = 2;

}  // namespace

vqCodeCountdown* vqCodeCountdown::Start(ui::Button* button, const char* readyTitle) {
    if (!button)
        return nullptr;
    if (CCNode* running = button->getChildByTag(kCountdownTag))
        running->removeFromParentAndCleanup(true);
    auto* countdown = new vqCodeCountdown(readyTitle ? readyTitle : "");
    countdown->autorelease();
    button->addChild(countdown, 0, kCountdownTag);
    button->setBright(false);
    button->setTouchEnabled(false);
    countdown->ShowSeconds();
    countdown->schedule(schedule_selector(vqCodeCountdown::OnTick), 1.0f, kSeconds, 0);
    GetDialogServices().ShowAutoClearToast(GetMsgString("@joinclass_send_code_2_phone", ""), 0,
                                           kCodeSentToastSeconds, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return countdown;
}

int vqCodeCountdown::SecondsLeft(ui::Button* button) {
    auto* countdown = button ? dynamic_cast<vqCodeCountdown*>(button->getChildByTag(kCountdownTag)) : nullptr;
    return countdown ? countdown->m_nSeconds : 0;
}

ui::Button* vqCodeCountdown::Button() {
    return static_cast<ui::Button*>(getParent());
}

void vqCodeCountdown::OnTick(float) {
    if (--m_nSeconds > 0) {
        ShowSeconds();
        return;
    }
    ui::Button* button = Button();
    button->setTitleText(GetRscString(m_strReadyTitle.c_str(), ""));
    button->setBright(true);
    button->setTouchEnabled(true);
    // Removing this node ends the timer with it; it lives to the end of the frame, past this call.
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
}

void vqCodeCountdown::ShowSeconds() {
    std::string title;
    Button()->setTitleText(FormatRscString(&title, "@reg_seconds2retry", m_nSeconds));
}
