#pragma once

#include "engine/core/CCObject.h"

#include <vector>

class CEasyScene;
class CSwitchNode;
namespace cocos2d::ui {
class Widget;
}

// A radio group of labelled switches made from layout check boxes: one item is checked at a time,
// and tapping the checked one leaves it checked.
class CSwitchGroup : public cocos2d::CCObject {
public:
    static CSwitchGroup* create(int initialValue);
    ~CSwitchGroup() override;

    // Replaces the check box by a switch carrying value; false for a null widget or a failed switch.
    bool AddItem(CEasyScene* screen, cocos2d::ui::Widget* checkBox, int value);
    bool OnSwitch(int eventId, void* p1, void* sender, void* userData);

    int GetSelectedValue() const { return m_nSelected; }
    const std::vector<CSwitchNode*>& GetItems() const { return m_items; }

private:
    int m_nInitial = 0;
    int m_nSelected = 0;
    std::vector<CSwitchNode*> m_items;  // retained
};
