#include "runtime/vqEngineHelpers.h"

#include "engine/core/ui/Button.h"
#include "runtime/vqTextTables.h"

using namespace cocos2d;

namespace {

constexpr float kTitlePoints = 40;

}  // namespace

ui::Button* CreateUIButton(const char* normalImage, CCObject* target, ui::SEL_TouchEvent selector,
                           const char* pressedImage, const char* title, float scale) {
    ui::Button* button = ui::Button::create();
    if (!button)
        return nullptr;
    // A button made in code is as large as its picture; without this it would stay 0 x 0 and only a touch on
    // its corner would reach it.
    button->ignoreContentAdaptWithSize(true);
    button->loadTextures(normalImage, pressedImage, nullptr);
    button->setAnchorPoint(CCPoint(0, 0));
    button->setTitleFontSize(kTitlePoints * scale);
    if (title)
        button->setTitleText(GetRscString(title));
    if (target) {
        button->addTouchEventListener(target, selector);
        button->setTouchEnabled(true);
    }
    return button;
}
