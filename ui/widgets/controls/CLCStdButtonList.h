#pragma once

#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CStdButtonNode.h"

#include <vector>

// Stock buttons of one width laid out in rows: push buttons, toggles and exclusive radio choices. A tap
// fires 2001 with the button's index.
class CLCStdButtonList : public CLCBase {
public:
    static constexpr int kTypeCode = 303;
    static constexpr int kEventTapped = vqEvents::kClicked;

    CREATE_FUNC(CLCStdButtonList);
    CLCStdButtonList();
    ~CLCStdButtonList() override;

    virtual void Init(int width, int style1, int style2, int style3, int style4, bool spreadRow,
                      float layout);
    virtual void InitSimple(int width, int style, bool spreadRow, float layout);
    virtual void OnButtonTouch(CStdButtonNode* button, int phase);
    bool AddButton(const char* title, int kind, int state, void* value);
    // Null when the selected index is out of range.
    void* GetSelectedValue() const;
    // False for an index out of range; the look follows at the next build.
    bool SetSelected(int index, int state);
    bool HasSelected() const;
    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    CStdButtonNode* GetButton(int index) const;

    bool BuildContent() override;
    void ResetBeforeInit() override;

    int buttonWidth = 0;
    CStdButtonStateStyle styles;
    bool spread = false;
    float rowGap = 0;
    float columnGap = 0;
    int selectedIndex = 0;
    bool touchEnabled = true;
    bool allowDeselect = false;
    // On the first row, this button's x becomes the start of the later rows.
    int hangingIndex = 0;
    cocos2d::ccColor3B textColors[CStdButtonNode::kStyles] = {
        {255, 255, 255}, {180, 180, 180}, {255, 255, 255}, {0, 167, 144}, {180, 180, 180}};

private:
    void OnTouch(cocos2d::CCNode* node, int phase);
    void RemoveButtons();

    // Retained, in order.
    std::vector<CStdButtonNode*> m_buttons;
};
