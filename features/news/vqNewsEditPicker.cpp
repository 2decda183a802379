/*
 * Shared base of the news pickers that show a list with a back and an OK button. init loads the
 * layout, takes the row templates out of it and wires the buttons; the first onEnter sets the
 * title and has BuildRows fill the list through AddRow and AddChoiceRow. A tap on a choice row is
 * turned into its index for onRowTouched, and OK goes to onOkClicked. m_choiceRows and m_boxes run
 * in parallel, one entry each per choice row.
 */
#include "features/news/vqNewsEditPicker.h"

#include "engine/core/CCScene.h"
#include "features/news/vqNewsScreens.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

enum Button : intptr_t { kBack = 1, kOk };
const char* const kTemplates[] = {"Panel_48", "Panel_49", "Panel_11_1", "Panel_11_1_0"};

}  // namespace

// Each entry of m_templates holds one reference to its shape; those collected before a failed init
// are released here too.
vqNewsEditPicker::~vqNewsEditPicker() {
    for (CLCBase* shape : m_templates)
        shape->release();
}

// The owner has to be set before init, which fails without one.
bool vqNewsEditPicker::init() {
    if (!m_pOwner || !CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_45"));
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    auto* ok = CLCBase::AsControl(FindControl("Button_22"));
    if (!m_pList || !back || !ok)
        return false;
    for (const char* name : kTemplates) {
        // The shapes leave the layout and serve only as patterns for AddRow to clone.
        CLCBase* shape = CLCBase::TakeOut(CLCBase::AsControl(FindControl(name)));
        if (!shape)
            return false;
        m_templates.push_back(shape);
    }
    for (const char* name : {"Panel_22", "Panel_23", "Panel_85", "Panel_26"})
        if (CCNode* spare = FindControl(name))
            spare->setVisible(false);
    for (const char* name : {"Panel_22", "Panel_23", "Panel_85"})
        if (CLCBase* spare = m_pList->FindByName(name))
            spare->removeFromParent();
    back->event.SetHandler(this, event_selector(vqNewsEditPicker::OnButton), reinterpret_cast<void*>(kBack));
    ok->event.SetHandler(this, event_selector(vqNewsEditPicker::OnButton), reinterpret_cast<void*>(kOk));
    m_pList->listView->spacing = 0;
    FitListToPanel();
    return true;
}

// With a panel height of 1100, the title bar at y 1040 and the list at y 40, the height is the
// smaller of 1100 and 1000. The control and its inner list view both need the size.
void vqNewsEditPicker::FitListToPanel() {
    CCNode* panel = FindControl("Panel_11_0");
    CCNode* header = FindControl("Image_2");
    if (!panel)
        return;
    CCSize size = panel->getContentSize();
    // The list fills the panel below the title bar.
    if (header)
        size.height = std::min(size.height, header->getPositionY() - m_pList->getPositionY());
    m_pList->setContentSize(size);
    m_pList->listView->setViewSize(size);
    m_pList->listView->setContentSize(size);
}

// Rows are built on the first entry only, so coming back from a screen opened on top keeps the
// rows and the choices made.
void vqNewsEditPicker::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6_0")))
        title->SetText(GetRscString(TitleKey(), ""));
    BuildRows();
    // Sorting waits until all rows are in, so BuildRows may add them in any order; layout and
    // scrolling then work on the final order.
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
    m_pList->listView->ScrollToBeginning(false);
}

// Null when the name is not one of the templates taken in init. Kind and index form the row's sort
// position.
CLCBase* vqNewsEditPicker::AddRow(const char* templateName, RowKind kind, int index) {
    CLCBase* shape = nullptr;
    for (CLCBase* candidate : m_templates)
        if (candidate->name == templateName)
            shape = candidate;
    CLCBase* row = shape ? CLCBase::Clone(shape) : nullptr;
    if (!row)
        return nullptr;
    row->setVisible(true);
    row->SetLayoutOrder(kind, index, 0);
    m_pList->AddItem(row, -1);
    return row;
}

CLCBase* vqNewsEditPicker::AddChoiceRow(const char* templateName, const std::string& label, bool checked) {
    // The count before adding is this row's index: the first choice row gets 0, the next 1.
    CLCBase* row = AddRow(templateName, kChoiceRow, static_cast<int>(m_choiceRows.size()));
    auto* box = row ? FindChildAs<CLCCheckButton>(row, "CheckBox_15") : nullptr;
    if (!box)
        return nullptr;
    if (auto* text = FindChildAs<CLCText>(row, "Label_16")) {
        text->SetOverflowEllipsis(true, "..");
        text->SetText(label.c_str());
    }
    box->SetChecked(checked);
    // The box itself takes no touches, so the tap reaches the row, and its mark changes only when
    // code sets it.
    box->touchEnabledAfterBuild = false;
    box->setTouchEnabled(false);
    row->AddTouchNode(row, this, touchnode_selector(vqNewsEditPicker::OnRowNodeTouched), false);
    m_choiceRows.push_back(row);
    m_boxes.push_back(box);
    return row;
}

// Acts on the finished tap alone; a node that is not a choice row is ignored.
void vqNewsEditPicker::OnRowNodeTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    auto found = std::find(m_choiceRows.begin(), m_choiceRows.end(), node);
    if (found != m_choiceRows.end())
        onRowTouched(static_cast<size_t>(found - m_choiceRows.begin()));
}

void vqNewsEditPicker::keyBackClicked() {
    Close();
}

bool vqNewsEditPicker::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // Any value other than kBack counts as OK.
    if (reinterpret_cast<intptr_t>(userData) == kBack)
        Close();
    else
        onOkClicked();
    return true;
}

void vqNewsEditPicker::Close() {
    vqNewsScreens::Pop(this);
}
