/*
 * Shows a bottom sheet with three gender choices over a closing row and passes the chosen index to
 * a callback. Open builds and shows the sheet, both rows and the sheet itself report to onButton,
 * and Close takes everything down again. m_pSheet is non-null exactly while a shown sheet is held.
 */
#include "features/organization/members/vqOrgGenderSheet.h"

#include "runtime/vqEventIds.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CBottomListView.h"

using namespace cocos2d;

namespace {

// Lies outside the choice indexes 0 to 2, so it cannot be mistaken for a gender.
constexpr int kCloseValue = -1;
constexpr ccColor3B kText{68, 68, 68};
// The choices in the order shown; each one's index is its gender value.
constexpr const char* kChoices[] = {"@personinfo_bone_no", "@male", "@female"};

}  // namespace

vqOrgGenderSheet* vqOrgGenderSheet::create() {
    auto* sheet = new vqOrgGenderSheet();
    sheet->autorelease();
    return sheet;
}

vqOrgGenderSheet::~vqOrgGenderSheet() {
    Close();
}

bool vqOrgGenderSheet::Open(std::function<void(int)> chosen) {
    Close();
    CBottomListView* sheet = CBottomListView::create();
    CLCMultiNodeButton* choices = CLCMultiNodeButton::create();
    for (int value = 0; value < static_cast<int>(std::size(kChoices)); ++value)
        choices->AddStdButton(kChoices[value], kText, kButtonWidth, kButtonStyle, value);
    CLCMultiNodeButton* close = CLCMultiNodeButton::create();
    close->AddImage("images/ico/delete.png", kCloseValue);
    for (CLCMultiNodeButton* row : {choices, close}) {
        row->event.SetHandler(this, event_selector(vqOrgGenderSheet::onButton), nullptr);
        row->setTouchMode(kCCTouchesOneByOne);
        row->setTouchPriority(kPriority);
        row->Build();
    }
    sheet->AddItem(choices, true);
    sheet->bottomItems->addObject(close);
    sheet->setKeypadEnabled(true);
    sheet->SetHandler(this, event_selector(vqOrgGenderSheet::onButton), nullptr);
    if (!sheet->Show())
        return false;
    // Retained only after Show succeeded, so a failed Open leaves nothing to release and IsOpen
    // stays false.
    sheet->retain();
    m_pSheet = sheet;
    m_chosen = std::move(chosen);
    return true;
}

bool vqOrgGenderSheet::Close() {
    if (!m_pSheet)
        return false;
    m_chosen = nullptr;
    // The handler goes first, so that removing the sheet cannot call back into onButton.
    m_pSheet->SetHandler(nullptr, nullptr, nullptr);
    m_pSheet->removeFromParent();
    // It may be closing from one of its own rows: it goes at the end of the frame.
    m_pSheet->autorelease();
    m_pSheet = nullptr;
    return true;
}

bool vqOrgGenderSheet::onButton(int id, void* sender, void*, void*) {
    if (id == CPopLayer::kClosed && sender == m_pSheet) {
        Close();
        return true;
    }
    if (id != vqEvents::kClicked)
        return false;
    auto* row = dynamic_cast<CLCMultiNodeButton*>(static_cast<CCObject*>(sender));
    // A click from anything but a button row counts as closing.
    const int value = row ? row->GetSelectedValue() : kCloseValue;
    // Moved out before Close, which clears m_chosen. The local copy also lets the callback open a
    // new sheet.
    std::function<void(int)> chosen = std::move(m_chosen);
    Close();
    if (value != kCloseValue && chosen)
        chosen(value);
    return true;
}
