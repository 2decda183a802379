#pragma once

#include "engine/core/CCNode.h"

#include <string>

namespace cocos2d {
namespace ui {
class Button;
}
}  // namespace cocos2d
class CLCButton;

// The wait after an SMS code was sent: the button takes no taps and counts the seconds down in its title,
// then shows its ready title again. It lives on the button, so it ends with it.
class vqCodeCountdown : public cocos2d::CCNode {
public:
    static constexpr int kSeconds = 60;

    // Tells the user the code is on its way and starts (or starts again) the countdown on the button;
    // readyTitle is the text key the button shows after.
    static vqCodeCountdown* Start(cocos2d::ui::Button* button, const char* readyTitle);
    // The same on a button of a screen's controls.
    static vqCodeCountdown* Start(CLCButton* button, const char* readyTitle);
    // The seconds the button still waits; 0 when it takes taps.
    static int SecondsLeft(cocos2d::CCNode* button);

private:
    explicit vqCodeCountdown(const char* readyTitle) : m_strReadyTitle(readyTitle) {}
    static vqCodeCountdown* StartOn(cocos2d::CCNode* button, const char* readyTitle);
    void OnTick(float dt);
    void ShowSeconds();
    // Shows the title on the button, which takes taps only when ready.
    void ShowOnButton(const std::string& title, bool ready);

    std::string m_strReadyTitle;
    int m_nSeconds = kSeconds;
};
