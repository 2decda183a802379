#pragma once

#include "engine/core/CCLayerColor.h"
#include "runtime/CVQEvent.h"

namespace cocos2d::ui {
class CheckBox;
class Label;
}  // namespace cocos2d::ui

// A labelled check box that toggles on a tap anywhere on it and then fires event 0 (p2 the node).
class CSwitchNode : public cocos2d::CCLayerColor, public CVQEvent {
public:
    CREATE_FUNC(CSwitchNode);

    // rightSide puts the box at the right end; width 0 makes the node just wide enough.
    virtual bool InitWithText(const char* text, int fontSize, cocos2d::ccColor3B textColor, bool rightSide,
                              float width);
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    cocos2d::ui::CheckBox* GetCheckBox() const { return m_pCheckBox; }
    cocos2d::ui::Label* GetLabel() const { return m_pLabel; }
    bool IsChecked() const;
    void SetChecked(bool checked);

private:
    cocos2d::ui::CheckBox* m_pCheckBox = nullptr;
    cocos2d::ui::Label* m_pLabel = nullptr;
    bool m_bRightSide = false;
};

// An opaque colour layer of that size.
cocos2d::CCLayerColor* CreateColorLayer(float width, float height, cocos2d::ccColor3B color);
