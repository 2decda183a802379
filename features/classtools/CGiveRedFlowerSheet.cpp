// The reason sheet of the red-flower screen: every reason of the count's sign, and the way to the manager.

#include "features/classtools/CGiveRedFlower.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "features/classtools/CRedFlowerReasons.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/vqItemFaces.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kTitleColour = {33, 33, 33};
constexpr ccColor3B kArrowColour = {80, 80, 80};
constexpr int kReasonItem = 1;
constexpr int kManageButton = 1;

}  // namespace

CCSprite* CGiveRedFlower::MakeSideArrow(float scale) {
    CCSprite* arrow = CCSprite::create("images/ico/arrow.png");
    if (!arrow)
        return nullptr;
    arrow->setRotation(90);
    arrow->setColor(kArrowColour);
    arrow->setScale(0.75f * scale);
    return arrow;
}

// Every row gets the same kReasonItem, so a pick is known by its row index alone, and
// OnSheetReasonPicked reads the text back from the list.
CLCClickList* CGiveRedFlower::MakeReasonList(const std::vector<std::string>& reasons) {
    CLCClickList* list = CLCClickList::create();
    list->Init(static_cast<float>(StdFontSize(30)), mainSize.width);
    list->SetItemBackground("ui/teachtool/select1.png", CCRect(13, 13, 112, 47));
    for (const std::string& reason : reasons)
        list->AddItem(nullptr, reason.c_str(), kReasonItem, nullptr);
    list->Build();
    return list;
}

bool CGiveRedFlower::OnReasonFieldEvent(int id, void*, void*, void*) {
    if (id != CLCBase::kEventNotify)
        return false;
    OpenReasonSheet();
    return true;
}

void CGiveRedFlower::OpenReasonSheet() {
    // At most one sheet is tracked, so an earlier one is closed and released before its pointers
    // are overwritten.
    CloseReasonSheet();
    const float s = GetScreenStateServices().GetDesignScales().y;
    CBottomListView* sheet = CBottomListView::create();
    if (!sheet)
        return;
    sheet->width = mainSize.width;
    if (CCLabelTTF* title = CCLabelTTF::create(GetRscString("@redflower_select", ""), CLCBase::kControlFont,
                                               static_cast<float>(StdFontSize(35)), false, false,
                                               CLCBase::kControlFontWeight)) {
        title->setColor(kTitleColour);
        sheet->AddItem(title, true);
    }
    // Borrowed pointer: the list belongs to the sheet, so it is cleared wherever reasonSheet is.
    sheetReasons = MakeReasonList(CRedFlowerReasons::ReadForDisplay(count));
    // A lower number is served first: -204 puts the list, and the button below, ahead of handlers
    // at kSheetPriority, -203.
    sheetReasons->EnsureTouchPriority(kSheetPriority - 1);
    sheetReasons->event.SetHandler(this, event_selector(CGiveRedFlower::OnSheetReasonPicked), nullptr);
    sheet->AddItem(sheetReasons, false);
    // Scales with the design but never gets thinner than 2: a scale of 0.4 would give 1.6 and is
    // raised to 2, while 1.5 gives 6.
    sheet->separatorHeight = std::max(2.0f, 4 * s);
    CLCMultiNodeButton* manage = CLCMultiNodeButton::create();
    manage->layoutWidth = mainSize.width;
    manage->AddNode(MakeImageTextNode(kWhite, "ui/teachtool/btn1.png", "@rf_manage_reasons", s), kManageButton);
    manage->setTouchPriority(kSheetPriority - 1);
    manage->Build();
    manage->event.SetHandler(this, event_selector(CGiveRedFlower::OnSheetEvent), nullptr);
    sheet->bottomItems->addObject(manage);
    sheet->setKeypadEnabled(true);
    // The manage button and the sheet share this handler, which tells them apart by the event id.
    sheet->SetHandler(this, event_selector(CGiveRedFlower::OnSheetEvent), nullptr);
    if (!sheet->Show())
        return;
    // This reference is given back once, either by CloseReasonSheet or by the closed event in
    // OnSheetEvent; both clear the pointer, so the other finds nothing to release.
    sheet->retain();
    reasonSheet = sheet;
}

// Does nothing when no sheet is open. The members are cleared first and the sheet is worked on
// through the local pointer.
void CGiveRedFlower::CloseReasonSheet() {
    CBottomListView* sheet = reasonSheet;
    reasonSheet = nullptr;
    sheetReasons = nullptr;
    if (!sheet)
        return;
    // Unhooked before closing, so that the close below cannot come back through OnSheetEvent and
    // release the sheet a second time.
    sheet->SetHandler(nullptr, nullptr, nullptr);
    if (sheet->getParent())
        sheet->keyBackClicked();
    sheet->release();
}

bool CGiveRedFlower::OnSheetReasonPicked(int id, void* p1, void*, void*) {
    // The event carries the row index in the pointer argument itself, so it is checked against the
    // item count before use.
    const int index = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    if (id != CLCClickList::kEventRowTapped || !sheetReasons || index < 0 || index >= sheetReasons->GetItemCount())
        return false;
    if (reasonEdit)
        reasonEdit->SetPlainText(sheetReasons->GetItemText(index) ? sheetReasons->GetItemText(index) : "");
    // The list is still reporting its tap: the sheet goes on the next frame.
    scheduleOnce(schedule_selector(CGiveRedFlower::CloseSheetLater), 0);
    return true;
}

bool CGiveRedFlower::OnSheetEvent(int id, void* p1, void*, void*) {
    // Reached when the sheet closes other than through CloseReasonSheet. Comparing p1 keeps the
    // event of another sheet from releasing the current one.
    if (id == CBottomListView::kClosed && p1 == reasonSheet) {
        reasonSheet->release();
        reasonSheet = nullptr;
        sheetReasons = nullptr;
        return true;
    }
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    // The button sits in the sheet and is still reporting its tap, so both steps wait for the
    // scheduler, with the close queued ahead of the manager.
    scheduleOnce(schedule_selector(CGiveRedFlower::CloseSheetLater), 0);
    scheduleOnce(schedule_selector(CGiveRedFlower::OpenManagerLater), 0);
    return true;
}

// Harmless if the sheet was closed in the meantime, since CloseReasonSheet returns when there is
// none.
void CGiveRedFlower::CloseSheetLater(float) {
    CloseReasonSheet();
}

// Gives OpenReasonManager the float parameter that a scheduled selector must have.
void CGiveRedFlower::OpenManagerLater(float) {
    OpenReasonManager();
}
