#pragma once

#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"

#include <memory>
#include <string>
#include <vector>

class CCLayerRound;

// Titled colour buttons in one row when they fit the width, else in a grid. A tap fires 2001 with the
// button's index.
class CLCMultiButton : public CLCBase {
public:
    static constexpr int kTypeCode = 7;
    static constexpr int kEventTapped = vqEvents::kClicked;

    CREATE_FUNC(CLCMultiButton);
    CLCMultiButton();
    ~CLCMultiButton() override;

    virtual void InitMultiButton(float size, float width);
    virtual void OnButtonTouch(cocos2d::CCNode* button, int phase);
    // "@key" titles are looked up.
    bool AddButton(const char* title);
    const std::vector<CCLayerRound*>& GetButtons() const { return m_buttons; }

    bool BuildContent() override;
    void Clear() override;
    void ResetBeforeInit() override;

    bool fixedSize = false;
    cocos2d::CCSize buttonSize;
    float rowGap = 0;
    float fontSize = 45;
    bool disabled = false;
    bool border = true;
    cocos2d::ccColor3B fillColor = {215, 245, 215};
    bool pressedFillSet = false;
    cocos2d::ccColor3B pressedFillColor = {215, 245, 215};
    cocos2d::ccColor3B borderColor = {211, 211, 211};
    cocos2d::ccColor3B textColor = {33, 33, 33};
    cocos2d::ccColor3B disabledFillColor = {128, 128, 128};
    int lastTapped = -1;

private:
    CCLayerRound* MakeButton(const std::string& title);
    void ForgetTitles();

    // Children of the container while built.
    std::vector<CCLayerRound*> m_buttons;
    // Bound to the nickname texts by address: never moved once added.
    std::vector<std::unique_ptr<std::string>> m_titles;
};
