/*
 * Builds a list screen from one layout by using its sample nodes as templates. init takes a header
 * and a row out of the layout, clears the samples and connects the two buttons; a derived chooser
 * then adds clones with AddHeader and AddRow and calls SortAndShow once they are in. Taps on rows
 * and on OK reach the derived class just while an editor is set, so SetEditor has to come before
 * the user can choose anything.
 */
#include "features/news_channels/vqNewsChooserScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsEditScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstdint>
#include <vector>

using namespace cocos2d;

namespace {

// Passed as the user data of the buttons' click handlers, which lets one OnButton serve both.
enum Button : intptr_t { kBack = 1, kOk };

// Takes a node out of the layout as a hidden template. The retain comes first because
// removeFromParent drops the parent's reference, which may be the last one. The caller owns the
// reference and has to release it.
CLCBase* Take(CLCBase* node) {
    if (!node)
        return nullptr;
    node->retain();
    node->removeFromParent();
    node->setVisible(false);
    return node;
}

}  // namespace

// init can fail before both templates are taken and an editor may never be set, so each of these
// may still be null.
vqNewsChooserScene::~vqNewsChooserScene() {
    CC_SAFE_RELEASE(m_pEditor);
    CC_SAFE_RELEASE(m_pHeaderTemplate);
    CC_SAFE_RELEASE(m_pRowTemplate);
}

bool vqNewsChooserScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_45"));
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    CLCBase* ok = CLCBase::AsControl(FindControl("Button_22"));
    CCNode* panel = FindControl("Panel_11_0");
    if (!m_pList || !back || !ok || !panel)
        return false;
    // Both templates must leave the layout before the list is cleared below, or the row would be
    // destroyed with the other cells.
    m_pHeaderTemplate = Take(CLCBase::AsControl(FindControl("Panel_48")));
    m_pRowTemplate = Take(m_pList->FindByName("Panel_11_1_0"));
    if (!m_pHeaderTemplate || !m_pRowTemplate)
        return false;
    for (const char* hidden : {"Panel_11_1", "Panel_22", "Panel_23", "Panel_85"})
        if (CLCBase* node = m_pList->FindByName(hidden))
            node->removeFromParent();
    if (CCNode* footer = FindControl("Panel_26"))
        footer->setVisible(false);
    m_pList->listView->RemoveAllCells();
    back->event.SetHandler(this, event_selector(vqNewsChooserScene::OnButton),
                           reinterpret_cast<void*>(kBack));
    ok->event.SetHandler(this, event_selector(vqNewsChooserScene::OnButton), reinterpret_cast<void*>(kOk));
    return true;
}

// The new editor is retained before the old one is released, so setting the same editor again
// cannot destroy it in between. Null lets go of the current one.
void vqNewsChooserScene::SetEditor(vqNewsEditScene* editor) {
    CC_SAFE_RETAIN(editor);
    CC_SAFE_RELEASE(m_pEditor);
    m_pEditor = editor;
}

// Events other than a click are reported as not handled. OK without an editor does nothing but
// still counts as handled, so onOkClicked may rely on m_pEditor.
bool vqNewsChooserScene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    if (reinterpret_cast<intptr_t>(userData) == kBack)
        vqNewsChannelScreens::Pop(this);
    else if (m_pEditor)
        onOkClicked();
    return true;
}

void vqNewsChooserScene::SetTitle(const char* key) {
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6_0")))
        title->SetText(GetRscString(key, ""));
}

// The clone is shown explicitly because the template was hidden when it was taken. The second
// order key is 0, so rows meant to follow their header under the same first key need a higher one.
void vqNewsChooserScene::AddHeader(int order, const char* key) {
    CLCBase* header = CLCBase::Clone(m_pHeaderTemplate);
    if (!header)
        return;
    if (auto* label = dynamic_cast<CLCText*>(header->FindByName("Label_34_1_0_0_1")))
        label->SetText(GetRscString(key, ""));
    header->setVisible(true);
    header->SetLayoutOrder(order, 0, 0);
    m_pList->AddItem(header, -1);
}

// Returns the row so that the caller can set its check box or keep it; null when the template
// could not be cloned, in which case nothing was added.
CLCBase* vqNewsChooserScene::AddRow(int order, int subOrder, const std::string& text, bool tappable) {
    CLCBase* row = CLCBase::Clone(m_pRowTemplate);
    if (!row)
        return nullptr;
    if (auto* label = dynamic_cast<CLCText*>(row->FindByName("Label_16"))) {
        label->SetOverflowEllipsis(true, "..");
        label->SetText(text.c_str());
    }
    for (const char* hidden : {"Label_21_0", "Label_34_1_0"})
        if (CLCBase* node = row->FindByName(hidden))
            node->setVisible(false);
    // The row takes the tap; its check box only shows the state.
    if (CLCCheckButton* check = CheckOf(row))
        check->manualCheck = true;
    if (tappable)
        row->AddTouchNode(row, this, touchnode_selector(vqNewsChooserScene::OnRowTouch), false);
    row->setVisible(true);
    row->SetLayoutOrder(order, subOrder, 0);
    m_pList->AddItem(row, -1);
    return row;
}

// The rows are gathered before the first one is removed: removing shifts the cells that Rows reads
// by index.
void vqNewsChooserScene::RemoveRows(int order) {
    std::vector<CLCBase*> removed;
    for (CLCBase* row : Rows(order))
        removed.push_back(row);
    for (CLCBase* row : removed)
        m_pList->listView->RemoveNode(row);
}

// Adding does not sort, so this has to follow each batch of added rows. Sorting comes before the
// layout, since the positions follow from the cell order.
void vqNewsChooserScene::SortAndShow() {
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
    m_pList->listView->ScrollToBeginning(false);
}

// The cast holds because AddRow is the one place that registers this handler, and it passes the
// row itself as the node.
void vqNewsChooserScene::OnRowTouch(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && m_pEditor)
        onRowTapped(static_cast<CLCBase*>(node));
}

// Compares just the first order key, so a header added under that key is returned too; CheckOf
// gives null for a cell without the check box.
std::vector<CLCBase*> vqNewsChooserScene::Rows(int order) const {
    std::vector<CLCBase*> rows;
    for (int i = 0; i < m_pList->GetCellCount(); ++i)
        if (CLCBase* row = CLCBase::AsControl(m_pList->GetCellAt(i)->GetNode());
            row && row->layoutOrder == order)
            rows.push_back(row);
    return rows;
}

CLCCheckButton* vqNewsChooserScene::CheckOf(CLCBase* row) {
    return dynamic_cast<CLCCheckButton*>(row ? row->FindByName("CheckBox_15") : nullptr);
}
