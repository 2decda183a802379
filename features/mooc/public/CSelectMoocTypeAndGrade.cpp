/*
 * Builds a bottom sheet with a row of type buttons, four rows of grade buttons and an OK/Cancel
 * bar, and turns the button states into a list of type ids and a grade bit code. While the sheet
 * is up, the buttons themselves hold the choice: their values carry a type id or a grade mask, and
 * OnGradeRowEvent keeps conflicting grade buttons apart after a tap. In a grade row the first
 * button stands for the whole stage and the others for its single years. OnButtonBar collects the
 * selected values into chosenTypes and chosenGradeCode on OK, fires the event and closes the
 * sheet.
 */
#include "features/mooc/public/CSelectMoocTypeAndGrade.h"

#include "features/mooc/public/vqMoocGrades.h"
#include "features/mooc/public/vqMoocPickerType.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCStdButtonList.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kButtonWidth = 180;
constexpr int kBarButtonWidth = 300;
constexpr ccColor3B kCaption = {128, 128, 128};
constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kSeparator = {236, 236, 236};
constexpr int kFromTop = 2;

// The first button of a grade row and the years behind it. firstBit and years must cover exactly
// the bits of mask: 0x1C0 is bits 6 to 8, so the junior row has 6 and 3.
struct Stage {
    const char* key;
    int mask;
    int firstBit;
    int years;
};
// The order here is the row order on the sheet and the index into m_gradeRows, which GetGradeRow
// exposes to callers.
constexpr Stage kStages[CSelectMoocTypeAndGrade::kStageRows] = {
    {"@btntxt_common_preschool", vqMoocGrades::kPreschool, 12, 4},
    {"@btntxt_common_primary", vqMoocGrades::kPrimary, 0, 6},
    {"@btntxt_common_junior", vqMoocGrades::kJunior, 6, 3},
    {"@btntxt_common_senior", vqMoocGrades::kSenior, 9, 3},
};

// Packs the number into the pointer itself, so there is nothing to allocate or free. The step
// through intptr_t matches the pointer's width, and ValueOf reverses it.
void* AsValue(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}
int ValueOf(void* value) {
    return static_cast<int>(reinterpret_cast<intptr_t>(value));
}

CLCStdButtonList* Row(float width, const char* caption) {
    CLCStdButtonList* row = CLCStdButtonList::create();
    row->Init(kButtonWidth, 1, 4, 5, 5, false, width);
    row->allowDeselect = true;
    std::fill(std::begin(row->textColors), std::end(row->textColors), kText);
    if (caption)
        row->SetCaption(caption, true, 0, kCaption);
    return row;
}

// The line is 2 design units thick but never below 1: a scale of 0.3 gives 1, not 0.6. The result
// can be null, which both uses in Show check for.
CLCEmpty* Separator(float width) {
    CLCEmpty* line =
        CLCEmpty::CreateSeparator(std::max(1.0f, 2 * GetScreenStateServices().GetDesignScale()), kSeparator);
    if (line)
        line->SetLayoutWidth(width);
    return line;
}

}  // namespace

CSelectMoocTypeAndGrade::CSelectMoocTypeAndGrade() = default;

CSelectMoocTypeAndGrade::~CSelectMoocTypeAndGrade() {
    close();
}

bool CSelectMoocTypeAndGrade::ShowWithType(const std::vector<const vqMoocPickerType*>& types, int typeId,
                                           int gradeCode, bool fromTop, bool multiGrade, float offset) {
    std::vector<int> selected;
    // Type id 0 means no type is preselected.
    if (typeId != 0)
        selected.push_back(typeId);
    return Show(types, selected, gradeCode, fromTop, multiGrade, offset, true);
}

bool CSelectMoocTypeAndGrade::Show(const std::vector<const vqMoocPickerType*>& types,
                                   const std::vector<int>& selectedTypes, int gradeCode, bool fromTop,
                                   bool multiGrade, float offset, bool singleType) {
    m_multiGrade = multiGrade;
    CBottomListView* sheet = CBottomListView::create();
    if (!sheet)
        return false;
    // Held from here on, so that close() and the destructor can take the sheet down again.
    m_sheet.reset(sheet);
    sheet->panelColor = ccWHITE;
    const float width = CCDirector::sharedDirector()->getWinSize().width;
    sheet->width = width;
    m_typeRow = Row(width, "@mooc_e_type");
    // Several types can be chosen only when singleType is false and multiGrade is true; in the
    // other cases the buttons are radio buttons.
    const int typeKind = singleType || !multiGrade ? CStdButtonNode::kRadio : CStdButtonNode::kToggle;
    for (const vqMoocPickerType* type : types) {
        const bool on = std::find(selectedTypes.begin(), selectedTypes.end(), type->GetPickerTypeId()) !=
                        selectedTypes.end();
        m_typeRow->AddButton(type->GetPickerTypeName().c_str(), typeKind,
                             on ? CStdButtonNode::kSelected : CStdButtonNode::kUnselected,
                             AsValue(type->GetPickerTypeId()));
    }
    CCNode* rows[] = {m_typeRow, Separator(width)};
    // The cast gives null for a null separator, so a missing line or a control that fails to build
    // is left out and the sheet still opens.
    for (CCNode* node : rows)
        if (auto* control = dynamic_cast<CLCBase*>(node); control && control->Build())
            sheet->AddItem(control, false);
    for (int i = 0; i < kStageRows; ++i) {
        const Stage& stage = kStages[i];
        CLCStdButtonList* row = Row(width, i == 0 ? "@mooc_e_grade" : nullptr);
        row->hangingIndex = 1;
        // A complete stage selects the stage button alone, with its years left unselected. Code
        // 0x47 holds 0x07 of the primary mask 0x3F, so that stage is not whole and years 1 to 3
        // are selected; its remaining bit 6 selects year 7 in the junior row.
        const bool whole = (gradeCode & stage.mask) == stage.mask;
        row->AddButton(stage.key, CStdButtonNode::kToggle,
                       whole ? CStdButtonNode::kSelected : CStdButtonNode::kUnselected, AsValue(stage.mask));
        for (int year = 0; year < stage.years; ++year) {
            const int bit = stage.firstBit + year;
            const bool on = !whole && (gradeCode & (1 << bit));
            row->AddButton(GetNameServices().GetGradeName(vqMoocGrades::YearOfBit(bit)).c_str(),
                           CStdButtonNode::kToggle,
                           on ? CStdButtonNode::kSelected : CStdButtonNode::kUnselected, AsValue(1 << bit));
        }
        row->event.SetHandler(this, event_selector(CSelectMoocTypeAndGrade::OnGradeRowEvent), AsValue(i));
        m_gradeRows[i] = row;
        if (row->Build())
            sheet->AddItem(row, false);
    }
    if (CLCEmpty* line = Separator(width); line && line->Build())
        sheet->AddItem(line, false);
    CLCMultiNodeButton* bar = CLCMultiNodeButton::create();
    bar->AddStdButton(GetRscString("@btntxt_ok"), kText, kBarButtonWidth, 4, kOk);
    bar->AddStdButton(GetRscString("@btntxt_cancel"), kText, kBarButtonWidth, 4, kCancel);
    bar->event.SetHandler(this, event_selector(CSelectMoocTypeAndGrade::OnButtonBar), nullptr);
    bar->Build();
    sheet->bottomItems->addObject(bar);
    if (fromTop)
        sheet->direction = kFromTop;
    sheet->offset = offset;
    sheet->setKeypadEnabled(true);
    return sheet->Show();
}

// A keep of -1 matches no index, so the whole row is cleared. A null row is accepted, as rows are
// null until Show has filled them. Both state and shownState have to change before Refresh, or the
// two would disagree.
void CSelectMoocTypeAndGrade::DeselectOthers(CLCStdButtonList* row, int keep) {
    for (int i = 0; row && i < row->GetButtonCount(); ++i) {
        CStdButtonNode* button = row->GetButton(i);
        if (i == keep || button->state != CStdButtonNode::kSelected)
            continue;
        button->state = button->shownState = CStdButtonNode::kUnselected;
        button->Refresh();
    }
}

// The values are masks, so OR joins them: years 1 and 3 give 0x1 | 0x4 = 0x5, and a selected
// primary stage button gives 0x3F by itself. An empty or null row adds 0.
int CSelectMoocTypeAndGrade::CollectRowBits(CLCStdButtonList* row) const {
    int bits = 0;
    for (int i = 0; row && i < row->GetButtonCount(); ++i)
        if (row->GetButton(i)->state == CStdButtonNode::kSelected)
            bits |= ValueOf(row->GetButton(i)->value);
    return bits;
}

void CSelectMoocTypeAndGrade::DeselectStage(CLCStdButtonList* row) {
    CStdButtonNode* stage = row->GetButtonCount() > 0 ? row->GetButton(0) : nullptr;
    if (stage && stage->state == CStdButtonNode::kSelected) {
        stage->state = stage->shownState = CStdButtonNode::kUnselected;
        stage->Refresh();
    }
}

bool CSelectMoocTypeAndGrade::OnGradeRowEvent(int id, void* sender, void* index, void*) {
    if (id != CLCStdButtonList::kEventTapped)
        return false;
    auto* row = static_cast<CLCStdButtonList*>(sender);
    const int tapped = ValueOf(index);
    // Button 0 is the whole stage, so tapping it clears the single years. With one grade allowed,
    // a tapped year clears its neighbours too. With several allowed, a tapped year clears just the
    // stage button: after "primary", tapping year 3 turns the row's bits from 0x3F into 0x4.
    if (tapped == 0 || !m_multiGrade)
        DeselectOthers(row, tapped);
    else
        DeselectStage(row);
    // One grade is allowed across all stages, so the other rows are emptied as well.
    if (!m_multiGrade)
        for (CLCStdButtonList* other : m_gradeRows)
            if (other != row)
                DeselectOthers(other, -1);
    return true;
}

bool CSelectMoocTypeAndGrade::OnButtonBar(int id, void* sender, void*, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    // A tapped value other than kOk counts as cancel. chosenTypes and chosenGradeCode are not
    // touched on this path.
    if (static_cast<CLCMultiNodeButton*>(sender)->GetSelectedValue() != kOk) {
        Fire(kCancelled, this, nullptr);
        close();
        return true;
    }
    // The results are rebuilt from the buttons on each OK, because an earlier OK may have been
    // refused below and left its values here.
    chosenTypes.clear();
    for (int i = 0; m_typeRow && i < m_typeRow->GetButtonCount(); ++i)
        if (m_typeRow->GetButton(i)->state == CStdButtonNode::kSelected)
            chosenTypes.push_back(ValueOf(m_typeRow->GetButton(i)->value));
    chosenGradeCode = 0;
    for (CLCStdButtonList* row : m_gradeRows)
        chosenGradeCode |= CollectRowBits(row);
    // The sheet stays open after this message, so the user can add a type and press OK again.
    // Without m_multiGrade an empty type list is confirmed as it is, and the listener must expect
    // it.
    if (chosenTypes.empty() && m_multiGrade) {
        GetDialogServices().ShowMessageBoxFor("@mooc_invalidtypeorgrade", {{"@btntxt_ok", vqAnswers::kOk}},
                                              this, nullptr);
        return true;
    }
    Fire(kConfirmed, this, nullptr);
    close();
    return true;
}

void CSelectMoocTypeAndGrade::close() {
    // A sheet that has already left its parent is just released. Calling this again does nothing,
    // which lets the destructor call it after a normal close.
    if (m_sheet && m_sheet->getParent())
        m_sheet->removeFromParent();
    m_sheet.reset(nullptr);
}
