/*
 * Lays a named panel of a layout over a screen and reports the number tied to the button that was
 * tapped. Open stores the panel and the handler and gives each button its number as event data;
 * onButton reads that number back.
 */
#include "features/classmoments/publish/vqClassMomentsChoicePanel.h"

#include "engine/core/CCNode.h"
#include "features/classmoments/vqClassMomentsPopups.h"
#include "runtime/vqEventIds.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"

using namespace cocos2d;

vqClassMomentsChoicePanel* vqClassMomentsChoicePanel::create() {
    auto* panel = new vqClassMomentsChoicePanel();
    panel->autorelease();
    return panel;
}

vqClassMomentsChoicePanel::~vqClassMomentsChoicePanel() {
    Close();
}

bool vqClassMomentsChoicePanel::Open(CCNode* screen, const char* layout, const char* panelName,
                                     const std::vector<Choice>& buttons, std::function<void(int)> onChoice) {
    Close();
    CLCBase* tree = CLCBase::AsControl(LoadLayoutControlTree(layout));
    CLCBase* panel = tree ? CLCBase::TakeOut(tree->FindByName(panelName)) : nullptr;
    if (!panel || !screen)
        return false;
    m_pPanel = panel;
    m_onChoice = std::move(onChoice);
    panel->setPosition(CCPointZero);
    screen->addChild(panel, 100);
    // cocos2d offers a touch to lower priorities first, so the buttons at -401 come before the
    // panel at -200.
    panel->EnsureTouchPriority(kPanelPriority);
    for (const auto& [name, value] : buttons) {
        // A name the panel lacks is skipped, and Open still succeeds.
        if (CLCBase* button = panel->FindByName(name)) {
            button->event.SetHandler(this, event_selector(vqClassMomentsChoicePanel::onButton),
                                     AsEventData(value));
            button->EnsureTouchPriority(kButtonPriority);
        }
    }
    return true;
}

bool vqClassMomentsChoicePanel::Close() {
    // Noted before the drop, so the result tells whether this call had a panel to close.
    const bool open = m_pPanel != nullptr;
    DropPopup(m_pPanel);
    return open;
}

bool vqClassMomentsChoicePanel::onButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // The answer may open the next panel: it gets its own copy of the handler.
    std::function<void(int)> answer = m_onChoice;
    // An Open called from the answer assigns m_onChoice; calling the member itself would replace
    // the function while it runs.
    Close();
    if (answer)
        answer(FromEventData(userData));
    return true;
}
