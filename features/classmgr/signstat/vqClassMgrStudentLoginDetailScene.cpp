/*
 * Lists the members of one kind of sign-in list as rows of avatar cells. The caller makes the
 * screen, gives it a kind, a day and a shared manager through setSource, and then shows it; the
 * first onEnter either uses the list the manager already holds or asks for it and waits for
 * onListed. Both paths end in showMembers, which clones the row and cell templates that initScreen
 * took out of the layout.
 */
#include "features/classmgr/signstat/vqClassMgrStudentLoginDetailScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/records/CClassStudentLoginMgr.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"

#include <string>

using namespace cocos2d;

vqClassMgrStudentLoginDetailScene::~vqClassMgrStudentLoginDetailScene() {
    CC_SAFE_RELEASE(m_pCellTemplate);
    CC_SAFE_RELEASE(m_pEmptyRow);
    CC_SAFE_RELEASE(m_pRowTemplate);
    CC_SAFE_RELEASE(m_pManager);
}

// The && chain fixes the order: initScreen searches the widgets that LoadLayoutAsControls has just
// loaded. The first step to fail ends in a release and a null result.
vqClassMgrStudentLoginDetailScene* vqClassMgrStudentLoginDetailScene::create() {
    auto* screen = new vqClassMgrStudentLoginDetailScene();
    if (!screen->CEasyScene::init() || !screen->LoadLayoutAsControls(kLayout) || !screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool vqClassMgrStudentLoginDetailScene::initScreen() {
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "weidl");
    CLCBase* row = m_pList ? m_pList->FindByName("ren1") : nullptr;
    CLCBase* empty = m_pList ? m_pList->FindByName("wu") : nullptr;
    CLCBase* cell = row ? row->FindByName("r1") : nullptr;
    if (!cell || !empty || !root->FindByName("rens")) {
        CCLog("class management: %s lacks its widgets", kLayout);
        return false;
    }
    // The grid is measured while the cell still sits in its row, because its column positions
    // derive from the row's width and the cell's x and width there.
    m_grid.emplace(row->getContentSize().width, cell->getPositionX(), cell->getContentSize().width);
    // The cell is taken out before its row is emptied; otherwise removeAllChildren would drop it
    // with the rest of the row's children.
    m_pCellTemplate = CLCBase::TakeOut(cell);
    m_pEmptyRow = CLCBase::TakeOut(empty);
    m_pRowTemplate = CLCBase::TakeOut(row);
    m_pRowTemplate->removeAllChildren();
    vqClassMgrHelper::SetChildVisible(root, "rens", false);
    vqClassMgrHelper::BindClick(root, "Button_back", this,
                                event_selector(vqClassMgrStudentLoginDetailScene::onBackClicked), nullptr);
    return true;
}

// Call this before the screen is first entered, as onEnter reads the source on that entry alone.
// The new manager is retained before the old one is released, so passing the same one again does
// not free it.
void vqClassMgrStudentLoginDetailScene::setSource(int kind, const std::string& day,
                                                  CClassStudentLoginMgr* manager) {
    CC_SAFE_RETAIN(manager);
    CC_SAFE_RELEASE(m_pManager);
    m_pManager = manager;
    m_nKind = kind;
    m_strDay = day;
}

void vqClassMgrStudentLoginDetailScene::onEnter() {
    if (IsFirstEnter() && m_pManager) {
        vqClassMgrHelper::SetChildText(static_cast<CLCBase*>(rootControl), "wen",
                                       GetRscString("@class_mgr_never_login", ""));
        // A null list goes straight to showMembers, which counts it as zero members; an empty one
        // is requested first.
        vqRecordList<CClassStudentLoginInfo>* list = m_pManager->ListOf(m_nKind);
        if (list && list->empty())
            m_pManager->RequestDayList(
                m_nKind, m_strDay, {this, classmgr_selector(vqClassMgrStudentLoginDetailScene::onListed), 0});
        else
            showMembers();
    }
    CEasyScene::onEnter();
}

void vqClassMgrStudentLoginDetailScene::onListed(int status, int) {
    if (status != vqClassMgrRecord::kStatusOk) {
        GetDialogServices().ShowMsgBox("@class_mgr_login_stat_fail", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    showMembers();
}

// Rebuilds the whole list from the manager's records, keeping m_gridRows in step with the rows
// added.
void vqClassMgrStudentLoginDetailScene::showMembers() {
    vqRecordList<CClassStudentLoginInfo>* list = m_pManager->ListOf(m_nKind);
    const int count = list ? static_cast<int>(list->size()) : 0;
    m_pList->listView->RemoveAllCells();
    m_gridRows.clear();
    auto* root = static_cast<CLCBase*>(rootControl);
    std::string number;
    FormatRscString(&number, "@class_mgr_student_num", count);
    vqClassMgrHelper::SetChildText(root->FindByName("kuang"), "rens", number.c_str());
    vqClassMgrHelper::SetChildVisible(root, "rens", true);
    const int perRow = m_grid->PerRow();
    // Each pass fills one row and the last may be short: 10 members at 4 per row give rows
    // starting at 0, 4 and 8, the last with 2 cells. PerRow must be at least 1, or the loop would
    // not advance.
    for (int first = 0; first < count; first += perRow) {
        CLCBase* row = CLCBase::Clone(m_pRowTemplate);
        std::vector<int> ids;
        for (int place = 0; place < perRow && first + place < count; ++place) {
            CLCBase* cell = makeCell(first + place);
            cell->setPositionX(m_grid->XAt(place));
            row->addChild(cell);
            ids.push_back((*list)[static_cast<size_t>(first + place)]->m_nId);
        }
        m_gridRows.push_back(ids);
        m_pList->AddItem(row, -1);
    }
    // With no members the loop adds nothing, so the "wu" row is shown and an empty id list stands
    // for it.
    if (count == 0) {
        m_gridRows.emplace_back();
        m_pList->AddItem(m_pEmptyRow, -1);
    }
    m_pList->listView->Reload();
}

// The index must lie within the manager's list, which showMembers ensures by its loop bounds. The
// cell keeps a plain pointer to the record as user data, so it depends on the record staying in
// existence.
CLCBase* vqClassMgrStudentLoginDetailScene::makeCell(int index) {
    CClassStudentLoginInfo* record = (*m_pManager->ListOf(m_nKind))[static_cast<size_t>(index)];
    CLCBase* cell = CLCBase::Clone(m_pCellTemplate);
    cell->setUserData(record);
    vqClassMgrHelper::SetUserAvatar(cell, "toux", record->m_nId, nullptr, nullptr);
    vqClassMgrHelper::SetChildTextString(vqClassMgrHelper::ShownText(record->m_strName), cell, "mingz");
    return cell;
}

bool vqClassMgrStudentLoginDetailScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
