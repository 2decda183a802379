/*
 * Runs the screen that edits one stored list of texts. init picks the list and builds the save bar
 * and the list view, and the first onEnter turns the stored texts into cells. The cells vector is
 * the model: adding, deleting and moving change it, then ReloadRows fills the list view from it
 * again. Nothing is written to CRedFlowerReasons until Save, which stores the texts, sets the
 * opener's flag and leaves the scene.
 */
#include "features/classtools/CReasonMng.h"

#include "engine/core/CCDirector.h"
#include "features/classtools/CLCReasonEditCell.h"
#include "features/classtools/CRedFlowerReasons.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/vqItemFaces.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kSpacerGroup = 1;
constexpr int kAddGroup = 3;
constexpr int kListOrder = 100;
constexpr int kAddNode = 1;
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kTextColour = {33, 33, 33};
constexpr ccColor3B kSeparator = {220, 220, 220};

float HeightScale() {
    return GetScreenStateServices().GetDesignScales().y;
}

}  // namespace

// Gives back the reference MakeCell took for each cell; a cell the user deleted has left the
// vector and was released then.
CReasonMng::~CReasonMng() {
    for (CLCReasonEditCell* cell : cells)
        cell->release();
}

bool CReasonMng::init() {
    // This pointer is kept and written in Save, so the opener's int must live as long as the
    // scene. The count is read here and not kept.
    needUpdate = static_cast<int*>(GetGlobalParam("redflower_needupdate"));
    const auto* count = static_cast<const int*>(GetGlobalParam("redflower_cnt"));
    if (!count)
        return false;
    // Of the count only the sign matters: -3 and 0 give ListKey(0), "neg_reasonlist", and 5 gives
    // ListKey(1), "reasonlist".
    listKey = CRedFlowerReasons::ListKey(*count < 1 ? 0 : 1);
    if (!CCommonScene::init())
        return false;
    SetTitle(GetRscString("@rf_reason_title", ""));
    const float s = HeightScale();
    saveBar = CLCMultiNodeButton::create();
    saveBar->layoutWidth = mainSize.width;
    saveBar->tbBorderGap = 40 * s;
    saveBar->AddNode(MakeImageTextNode(kWhite, "ui/teachtool/btn1.png", "@btntxt_save", s), kSaveNode);
    saveBar->Build();
    saveBar->event.SetHandler(this, event_selector(CReasonMng::OnSaveBarEvent), nullptr);
    SetFooterNode(std::max(2.0f, 4 * s), saveBar, kSeparator, nullptr);
    listView = CLCListView::create();
    if (!listView || !listView->InitList(CListView::kDirectionVertical, 0, "reasons", mainPosition, mainSize))
        return false;
    addChild(listView, kListOrder);
    return true;
}

void CReasonMng::onEnter() {
    SetGlobalParam("curlistview", listView ? listView->listView : nullptr);
    CCommonScene::onEnter();
    // onEnter runs again when the scene comes back to the front; making the rows a second time
    // would double them.
    if (rowsMade)
        return;
    rowsMade = true;
    // The stored list as it is: defaults are filled where reasons are shown, not here.
    const std::vector<std::string> reasons = CRedFlowerReasons::Read(listKey == "reasonlist" ? 1 : 0);
    for (size_t i = 0; i < reasons.size(); ++i)
        cells.push_back(MakeCell(reasons[i], static_cast<int>(i)));
    ReloadRows();
    if (listView->listView)
        listView->listView->ScrollToBeginning(false);
}

// The extra retain keeps a cell, and the text in its editor, alive while ReloadRows takes it out
// of the list view. The 7 goes to a parameter that InitWithText ignores.
CLCReasonEditCell* CReasonMng::MakeCell(const std::string& text, int order) {
    CLCReasonEditCell* cell = CLCReasonEditCell::create();
    cell->InitWithText(this, text.c_str(), 7, mainSize.width);
    cell->tbBorderGap = cell->tbBorderGap / 2;
    cell->SetOrder(order);
    cell->Build();
    cell->retain();
    return cell;
}

// The spacer and the add row are made anew, while the reason cells are reused with their edits.
// Rows are added in the order they are shown, and their groups 1, 2 and 3 follow the same order.
void CReasonMng::ReloadRows() {
    CListView* list = listView ? listView->listView : nullptr;
    if (!list)
        return;
    list->RemoveAllCells();
    CLCLayout* spacer = CLCLayout::CreateClear(CCSize(mainSize.width, CLCBase::GetDefaultGap()));
    spacer->setColor(kWhite);
    spacer->setOpacity(255);
    spacer->SetLayoutOrder(kSpacerGroup, 0, 0);
    list->AddNode(spacer);
    for (CLCReasonEditCell* cell : cells) {
        cell->removeFromParent();
        list->AddNode(cell);
    }
    CLCMultiNodeButton* add = CLCMultiNodeButton::create();
    add->layoutWidth = mainSize.width;
    add->SetLayoutOrder(kAddGroup, 0, 0);
    add->AddFrameText("@btntxt_add", kTextColour, static_cast<float>(StdFontSize(45)), kAddNode,
                      1.2f);
    add->Build();
    add->event.SetHandler(this, event_selector(CReasonMng::OnAddReason), nullptr);
    list->AddNode(add);
    list->Relayout(0);
}

// Looks the cell up by pointer, so a command from a row that is not in the vector is ignored.
// Moves swap neighbours; the first row cannot go up nor the last one down, and these cases return
// before any reload.
void CReasonMng::OnReasonCommand(CLCReasonEditCell* cell, int command) {
    const auto at = std::find(cells.begin(), cells.end(), cell);
    if (at == cells.end())
        return;
    const size_t index = static_cast<size_t>(at - cells.begin());
    if (command == CLCReasonEditCell::kDelete) {
        if (cells.size() <= 1)
            return;
        cells.erase(at);
        cell->removeFromParent();
        // The vector's reference is given back last, since it may be the one that keeps the cell
        // alive.
        cell->release();
    } else if (command == CLCReasonEditCell::kMoveUp) {
        if (index == 0)
            return;
        std::swap(cells[index], cells[index - 1]);
    } else if (command == CLCReasonEditCell::kMoveDown) {
        if (index + 1 >= cells.size())
            return;
        std::swap(cells[index], cells[index + 1]);
    } else {
        return;
    }
    // Renumbers from 0 without holes: after the middle of 0, 1, 2 is deleted the others are 0 and
    // 1, and the last order + 1 in OnAddReason gives 2.
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i]->SetOrder(static_cast<int>(i));
    ReloadRows();
}

bool CReasonMng::OnAddReason(int id, void*, void*, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    cells.push_back(MakeCell("", cells.empty() ? 0 : cells.back()->GetOrder() + 1));
    ReloadRows();
    if (listView->listView)
        listView->listView->ScrollToEnd(false);
    return true;
}

bool CReasonMng::OnSaveBarEvent(int id, void*, void* p2, void*) {
    // p2 carries the bar's own item number, which GetItemValue turns into the value given to
    // AddNode.
    if (id != CLCMultiNodeButton::kEventTapped ||
        saveBar->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2))) != kSaveNode)
        return false;
    Save();
    return true;
}

// One empty text stops the whole save with a message, and the screen stays open with the edits. A
// text of spaces counts as filled.
void CReasonMng::Save() {
    std::vector<std::string> texts;
    for (CLCReasonEditCell* cell : cells)
        texts.push_back(cell->GetReason());
    if (std::any_of(texts.begin(), texts.end(), [](const std::string& text) { return text.empty(); })) {
        GetDialogServices().ShowMsgBox("@rf_reasonmng_empty", nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    // A write that failed is said so: the user would otherwise find the old list on the next run.
    if (!CRedFlowerReasons::Store(listKey.c_str(), texts)) {
        GetDialogServices().ShowMsgBox("@rf_reasonmng_savefail", nullptr, kMsgBoxFailIcon, nullptr, nullptr);
        return;
    }
    // Set only after a successful write, so the flag stands for a list that was stored; the opener
    // may have left the pointer null.
    if (needUpdate)
        *needUpdate = 1;
    CCDirector::sharedDirector()->popScene();
}
