/*
 * Lays out a column of text buttons from the top down and reports taps as commands. Build makes
 * one colour layer and label per item and records them in m_buttons, which the other methods
 * search by command or by node. A tap does not flip a toggle here: the owner receives the command
 * and calls SetToggle, which changes the stored state and the opacity together.
 */
#include "features/ebook/scene/CBookSideBar.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"

#include <cstdint>

using namespace cocos2d;

namespace {

const ccColor3B kBarColour{3, 157, 149};
const ccColor4B kOff{255, 255, 255, 40};
const ccColor4B kOn{255, 255, 255, 140};

}  // namespace

CBookSideBar* CBookSideBar::create(const std::vector<Item>& items, float width, float height) {
    auto* bar = new CBookSideBar();
    if (!bar->init() || !bar->Build(items, width, height)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool CBookSideBar::Build(const std::vector<Item>& items, float width, float height) {
    setContentSize(CCSize(width, height));
    setColor(kBarColour);
    setOpacity(255);
    const float font = 24 * GetScreenStateServices().GetFontScale();
    // The extra row leaves space below the buttons and keeps an empty list from dividing by zero.
    // With height 600 and font 24, nine items get 60 each, while four items get 76.8 because 600 /
    // 5 = 120 is over the cap of 3.2 fonts.
    const float rowHeight = std::min(height / static_cast<float>(items.size() + 1), 3.2f * font);
    float y = height - rowHeight;
    for (const Item& item : items) {
        CCLayerColor* button = CCLayerColor::create(kOff, width - 8, rowHeight - 6);
        button->setPosition(ccp(4, y + 3));
        CCLabelTTF* label = CCLabelTTF::create(GetRscString(item.text, ""), "宋体", font);
        if (label) {
            label->setColor(ccc3(255, 255, 255));
            label->setPosition(ccp((width - 8) / 2, (rowHeight - 6) / 2));
            FitLabel(label);
            button->addChild(label);
        }
        addChild(button);
        AddTouchNode(button, this, touchnode_selector(CBookSideBar::OnButton), true);
        // The label may be null here, which SetText checks for. A toggle starts off, matching the
        // kOff colour its button was made with.
        m_buttons.push_back(Button{item.command, item.toggle, false, button, label});
        y -= rowHeight;
    }
    return true;
}

// A long name shrinks to the button rather than run past its edges.
void CBookSideBar::FitLabel(CCLabelTTF* label) const {
    // The button is 8 narrower than the bar, so 16 leaves 4 free at each end of the text. In a bar
    // 136 wide the room is 120, and a label 150 wide is scaled to 0.8. The content size ignores
    // the scale, so fitting again after a new text does not shrink it twice.
    const float room = getContentSize().width - 16;
    const float width = label->getContentSize().width;
    label->setScale(width > room && room > 0 ? room / width : 1);
}

void CBookSideBar::SetText(int command, const char* text) {
    for (Button& button : m_buttons) {
        if (button.command == command && button.label) {
            button.label->setString(GetRscString(text, ""));
            FitLabel(button.label);
        }
    }
}

void CBookSideBar::SetToggle(int command, bool on) {
    for (Button& button : m_buttons) {
        // Commands whose button is not a toggle are ignored, so their look stays as built.
        if (button.command == command && button.toggle) {
            button.on = on;
            static_cast<CCLayerColor*>(button.node)->setOpacity(on ? kOn.a : kOff.a);
        }
    }
}

bool CBookSideBar::IsToggleOn(int command) const {
    for (const Button& button : m_buttons) {
        if (button.command == command)
            return button.on;
    }
    return false;
}

CCNode* CBookSideBar::ButtonOf(int command) const {
    for (const Button& button : m_buttons) {
        if (button.command == command)
            return button.node;
    }
    return nullptr;
}

void CBookSideBar::OnButton(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    for (const Button& button : m_buttons) {
        if (button.node == node) {
            Fire(kEventCommand, reinterpret_cast<void*>(static_cast<intptr_t>(button.command)), nullptr);
            return;
        }
    }
}
