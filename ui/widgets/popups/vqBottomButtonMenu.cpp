#include "features/classmoments/vqClassMomentsButtonMenu.h"

#include "features/classmoments/vqClassMomentsPopups.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CBottomListView.h"

using namespace cocos2d;

namespace {

constexpr int kCancelValue = -1;
constexpr ccColor3B kText{68, 68, 68};

}  // namespace

vqClassMomentsButtonMenu* vqClassMomentsButtonMenu::create() {
    auto* menu = new vqClassMomentsButtonMenu();
    menu->autorelease();
    return menu;
}

vqClassMomentsButtonMenu::~vqClassMomentsButtonMenu() {
    Close();
}

void vqClassMomentsButtonMenu::AddTextButton(CLCMultiNodeButton* items, const char* text, int width,
                                             int value) {
    items->AddStdButton(text, kText, width, kButtonStyle, value);
}

bool vqClassMomentsButtonMenu::Open(CLCMultiNodeButton* items, std::function<void(int)> chosen) {
    Close();
    CBottomListView* menu = CBottomListView::create();
    CLCMultiNodeButton* cancel = CLCMultiNodeButton::create();
    cancel->AddImage("images/ico/delete.png", kCancelValue);
    for (CLCMultiNodeButton* row : {items, cancel}) {
        row->event.SetHandler(this, event_selector(vqClassMomentsButtonMenu::onButton), nullptr);
        row->setTouchMode(kCCTouchesOneByOne);
        row->setTouchPriority(kPriority);
        row->Build();
    }
    menu->AddItem(items, true);
    menu->bottomItems->addObject(cancel);
    menu->setKeypadEnabled(true);
    menu->SetHandler(this, event_selector(vqClassMomentsButtonMenu::onButton), nullptr);
    if (!menu->Show())
        return false;
    menu->retain();
    m_pMenu = menu;
    m_chosen = std::move(chosen);
    return true;
}

bool vqClassMomentsButtonMenu::Close() {
    if (!m_pMenu)
        return false;
    m_chosen = nullptr;
    m_pMenu->SetHandler(nullptr, nullptr, nullptr);
    DropPopup(m_pMenu);
    return true;
}

bool vqClassMomentsButtonMenu::onButton(int id, void* sender, void*, void*) {
    if (id == CPopLayer::kClosed && sender == m_pMenu) {
        // Closed by a tap beside it or the back key.
        Close();
        return true;
    }
    if (id != vqEvents::kClicked)
        return false;
    auto* row = dynamic_cast<CLCMultiNodeButton*>(static_cast<CCObject*>(sender));
    const int value = row ? row->GetSelectedValue() : kCancelValue;
    std::function<void(int)> chosen = std::move(m_chosen);
    Close();
    if (value != kCancelValue && chosen)
        chosen(value);
    return true;
}
