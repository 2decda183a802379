/*
 * Keeps a set of switches exclusive: AddItem stores each value in its switch, and OnSwitch, called
 * after a switch has changed, unchecks the others and records the value.
 */
#include "ui/scene/CSwitchGroup.h"

#include "ui/scene/CEasyScene.h"
#include "ui/widgets/CSwitchNode.h"

#include <cstdint>

CSwitchGroup* CSwitchGroup::create(int initialValue) {
    auto* group = new CSwitchGroup();
    group->m_nInitial = group->m_nSelected = initialValue;
    group->autorelease();
    return group;
}

CSwitchGroup::~CSwitchGroup() {
    for (CSwitchNode* item : m_items) {
        // A switch may outlive the group, and its handler points to the group.
        item->ClearHandler();
        item->release();
    }
}

bool CSwitchGroup::AddItem(CEasyScene* screen, cocos2d::ui::Widget* checkBox, int value) {
    if (!screen || !checkBox)
        return false;
    CSwitchNode* item = screen->CreateSwitchFromWidget(checkBox, true);
    if (!item)
        return false;
    // The number itself travels in the pointer; OnSwitch casts it back.
    item->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(value)));
    item->SetChecked(value == m_nInitial);
    item->SetHandler(this, event_selector(CSwitchGroup::OnSwitch), nullptr);
    item->retain();
    m_items.push_back(item);
    return true;
}

bool CSwitchGroup::OnSwitch(int, void*, void* sender, void*) {
    auto* switched = static_cast<CSwitchNode*>(sender);
    if (!switched->IsChecked()) {
        // A tap on the checked item has just unchecked it; checking it again keeps one selected.
        switched->SetChecked(true);
        return true;
    }
    m_nSelected = static_cast<int>(reinterpret_cast<intptr_t>(switched->getUserData()));
    for (CSwitchNode* item : m_items) {
        if (item != switched)
            item->SetChecked(false);
    }
    return true;
}
