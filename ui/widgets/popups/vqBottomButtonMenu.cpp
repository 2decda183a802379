/*
 * Runs one bottom menu at a time and turns its events into at most one call of the caller's
 * function. Open wires both button rows and the menu itself to onButton, which tells a closed menu
 * from a pressed button by the event id. m_pMenu and m_chosen are set only after a successful
 * Show, and Close clears them together.
 */
#include "ui/widgets/popups/vqBottomButtonMenu.h"

#include "runtime/vqEventIds.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CBottomListView.h"

using namespace cocos2d;

namespace {

constexpr int kCancelValue = -1;
constexpr ccColor3B kText{68, 68, 68};

}  // namespace

vqBottomButtonMenu* vqBottomButtonMenu::create() {
    auto* menu = new vqBottomButtonMenu();
    menu->autorelease();
    return menu;
}

vqBottomButtonMenu::~vqBottomButtonMenu() {
    Close();
}

void vqBottomButtonMenu::AddTextButton(CLCMultiNodeButton* items, const char* text, int width, int value) {
    items->AddStdButton(text, kText, width, kButtonStyle, value);
}

bool vqBottomButtonMenu::Open(CLCMultiNodeButton* items, std::function<void(int)> chosen) {
    // An earlier menu goes first, even if the new one then cannot show.
    Close();
    CBottomListView* menu = CBottomListView::create();
    CLCMultiNodeButton* cancel = CLCMultiNodeButton::create();
    cancel->AddImage("images/ico/delete.png", kCancelValue);
    for (CLCMultiNodeButton* row : {items, cancel}) {
        row->event.SetHandler(this, event_selector(vqBottomButtonMenu::onButton), nullptr);
        row->setTouchMode(kCCTouchesOneByOne);
        row->setTouchPriority(kPriority);
        row->Build();
    }
    menu->AddItem(items, true);
    menu->bottomItems->addObject(cancel);
    menu->setKeypadEnabled(true);
    menu->SetHandler(this, event_selector(vqBottomButtonMenu::onButton), nullptr);
    if (!menu->Show())
        return false;
    menu->retain();
    m_pMenu = menu;
    m_chosen = std::move(chosen);
    return true;
}

bool vqBottomButtonMenu::Close() {
    if (!m_pMenu)
        return false;
    m_chosen = nullptr;
    // Cleared before the removal, so an event sent while the menu leaves its parent no longer
    // reaches this object.
    m_pMenu->SetHandler(nullptr, nullptr, nullptr);
    // It may be closing from one of its own buttons, so it is freed at the end of the frame.
    m_pMenu->removeFromParent();
    m_pMenu->autorelease();
    m_pMenu = nullptr;
    return true;
}

bool vqBottomButtonMenu::onButton(int id, void* sender, void*, void*) {
    if (id == CPopLayer::kClosed && sender == m_pMenu) {
        // Closed by a tap beside it or the back key.
        Close();
        return true;
    }
    if (id != vqEvents::kClicked)
        return false;
    auto* row = dynamic_cast<CLCMultiNodeButton*>(static_cast<CCObject*>(sender));
    // A sender that is not a button row counts as cancel.
    const int value = row ? row->GetSelectedValue() : kCancelValue;
    // Close empties m_chosen, so the function moves to a local first. It runs after Close, so a
    // menu it opens is not closed again here.
    std::function<void(int)> chosen = std::move(m_chosen);
    Close();
    if (value != kCancelValue && chosen)
        chosen(value);
    return true;
}
