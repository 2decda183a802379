/*
 * Shows the transfers of one tab with tick boxes and deletes the ticked ones through the manager.
 * Each entry or tab change runs SetTab and FillList, which collect the rows anew and so drop
 * earlier ticks. Taps on a row go through ToggleTick, which keeps the row's flag, its box and the
 * two buttons in step. Delete asks first for downloads, then DeleteTicked works through the rows
 * and pops the screen.
 */
#include "features/classspace/CClassSpaceTransferDeleteScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/vqClassSpaceControls.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

using namespace cocos2d;
using namespace vqClassSpaceControls;

namespace {

// The ids are bound as user data in init and cast back in OnButton.
enum Button : intptr_t { kBack = 1, kSelectAll, kDelete, kDownloadTab, kUploadTab };

}  // namespace

// Child names of this layout's row, in the order the Names struct expects; the shared row helpers
// find their widgets through them.
const vqClassSpaceTransferRows::Names CClassSpaceTransferDeleteScene::kNames = {
    "Image_265", "Source_0_1", "xiazai_biao_0", "shangchuan-biao_1", "kaishi_biao_4", "jindutiao_0"};

CClassSpaceTransferDeleteScene::~CClassSpaceTransferDeleteScene() {
    // Both templates are still null if init failed before taking them out, which the macro allows
    // for.
    CC_SAFE_RELEASE(m_pRowTemplate);
    CC_SAFE_RELEASE(m_pHeaderTemplate);
}

CClassSpaceTransferDeleteScene* CClassSpaceTransferDeleteScene::create(int tab) {
    auto* screen = new CClassSpaceTransferDeleteScene();
    // The tab is only stored here; the list is not filled until onEnter calls SetTab with it.
    screen->m_nTab = tab;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool CClassSpaceTransferDeleteScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pManager = CClassSpaceManagement::Current();
    m_pList = FindChildAs<CLCListView>(root, "ListView_List");
    m_pSelectAll = FindChildAs<CLCButton>(root, "Multi_check");
    // The leading space belongs to the widget's name in this code; the Bind call below has to
    // spell it the same way.
    m_pDelete = FindChildAs<CLCButton>(root, " delete");
    CLCBase* row = root ? root->FindByName("multi_select_delete_File") : nullptr;
    CLCBase* header = root ? root->FindByName("Panel_31_0") : nullptr;
    // These widgets are used later without a check, so init fails without them. The two tab
    // buttons are not on the list, and SetTab tests each before using it.
    if (!m_pManager || !m_pList || !m_pSelectAll || !m_pDelete || !row || !header ||
        !root->FindByName("Multi-choice") || !row->FindByName("CheckBox_61")) {
        CCLog("class space: %s lacks its widgets", kLayout);
        return false;
    }
    // The templates leave the tree so that they do not show as rows themselves, and this screen
    // then holds them until its destructor.
    m_pRowTemplate = CLCBase::TakeOut(row);
    m_pHeaderTemplate = CLCBase::TakeOut(header);
    const SEL_EventHandler handler = event_selector(CClassSpaceTransferDeleteScene::OnButton);
    Bind(root, "Multi-choice", this, handler, kBack);
    Bind(root, "Multi_check", this, handler, kSelectAll);
    Bind(root, " delete", this, handler, kDelete);
    Bind(root, "download_list", this, handler, kDownloadTab);
    Bind(root, "upload_last", this, handler, kUploadTab);
    return true;
}

void CClassSpaceTransferDeleteScene::onEnter() {
    CEasyScene::onEnter();
    SetTab(m_nTab);
}

void CClassSpaceTransferDeleteScene::SetTab(int tab) {
    m_nTab = tab;
    auto* root = static_cast<CLCBase*>(rootControl);
    if (auto* downloads = FindChildAs<CLCButton>(root, "download_list")) {
        downloads->SetSelected(tab == vqClassSpaceTransferRows::kDownloadTab);
        // The button of the open tab takes no touches, so tapping it cannot rebuild the list and
        // lose the ticks.
        downloads->setTouchEnabled(tab != vqClassSpaceTransferRows::kDownloadTab);
    }
    if (auto* uploads = FindChildAs<CLCButton>(root, "upload_last")) {
        uploads->SetSelected(tab == vqClassSpaceTransferRows::kUploadTab);
        uploads->setTouchEnabled(tab != vqClassSpaceTransferRows::kUploadTab);
    }
    FillList();
}

void CClassSpaceTransferDeleteScene::FillList() {
    m_pList->listView->RemoveAllCells();
    int finished = 0;
    m_rows = vqClassSpaceTransferRows::Collect(*m_pManager, m_nTab, &finished);
    bool headerShown = false;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        vqClassSpaceTransferRow& row = m_rows[i];
        // The header is added once, ahead of the first finished row. With two unfinished rows and
        // two finished ones it becomes the third cell, so from there on a cell's position is one
        // more than its index in m_rows.
        if (row.group == vqClassSpaceTransferRow::kDone && !headerShown) {
            headerShown = true;
            if (CLCBase* header = vqClassSpaceTransferRows::MakeHeader(m_pHeaderTemplate, m_nTab, finished))
                m_pList->AddItem(header, -1);
        }
        row.control = vqClassSpaceTransferRows::MakeControl(row, m_pRowTemplate, kNames);
        if (!row.control)
            continue;
        // Transfers cannot be started, paused or followed from this screen, so the copied row
        // hides those widgets and its progress bar.
        for (const char* hidden : {kNames.downloadStart, kNames.uploadStart, kNames.pause, kNames.bar})
            if (CLCBase* child = row.control->FindByName(hidden))
                child->setVisible(false);
        const SEL_EventHandler handler = event_selector(CClassSpaceTransferDeleteScene::OnRowButton);
        // The row and its box share one handler, so a tap on either toggles the tick. The user
        // data is the index in m_rows, not the cell position, which the header shifts.
        Bind(row.control, "Button_row", this, handler, static_cast<intptr_t>(i));
        Bind(row.control, "CheckBox_61", this, handler, static_cast<intptr_t>(i));
        // ToggleTick writes the box state itself; a box that also switched on its own could
        // disagree with row.ticked.
        if (auto* tick = FindChildAs<CLCCheckButton>(row.control, "CheckBox_61"))
            tick->manualCheck = true;
        m_pList->AddItem(row.control, -1);
    }
    m_pList->listView->Reload();
    UpdateButtons();
}

bool CClassSpaceTransferDeleteScene::AnyTicked() const {
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [](const vqClassSpaceTransferRow& row) { return row.ticked; });
}

void CClassSpaceTransferDeleteScene::UpdateButtons() {
    const bool any = AnyTicked();
    // One tick is enough to turn the label to its deselect form, matching SelectAll, which clears
    // the ticks in that case.
    m_pSelectAll->SetText(
        GetRscString(any ? "@classspace_btn_notselect_all" : "@classspace_btn_select_all", ""));
    m_pDelete->SetDisabled(!any);
    m_pDelete->setTouchEnabled(any);
}

void CClassSpaceTransferDeleteScene::ToggleTick(size_t index) {
    if (index >= m_rows.size())
        return;
    vqClassSpaceTransferRow& row = m_rows[index];
    row.ticked = !row.ticked;
    if (auto* tick = FindChildAs<CLCCheckButton>(row.control, "CheckBox_61")) {
        tick->checked = row.ticked;
        tick->UpdateState();
    }
    UpdateButtons();
}

void CClassSpaceTransferDeleteScene::SelectAll() {
    // The goal is fixed before the loop because ToggleTick changes what AnyTicked returns. With
    // one of three rows ticked the goal is false and only that row is toggled; the next tap finds
    // none ticked and ticks all three.
    const bool tick = !AnyTicked();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].ticked != tick)
            ToggleTick(i);
    }
    // Needed for an empty list too, where the loop toggles nothing.
    UpdateButtons();
}

void CClassSpaceTransferDeleteScene::Delete() {
    if (!AnyTicked())
        return;
    // Uploads are deleted at once, while the download tab asks first because its files on disk go
    // as well.
    if (m_nTab == vqClassSpaceTransferRows::kUploadTab) {
        DeleteTicked();
        return;
    }
    GetDialogServices().ShowMessageBoxFor(
        "@msg_classspace_is_del_localfile",
        {{"@labeltxt_common_yes", vqAnswers::kOk}, {"@labeltxt_common_no", vqAnswers::kCancel}}, this,
        msgbox_selector(CClassSpaceTransferDeleteScene::OnDeleteConfirm));
}

void CClassSpaceTransferDeleteScene::OnDeleteConfirm(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        DeleteTicked();
}

void CClassSpaceTransferDeleteScene::DeleteTicked() {
    // The loop runs on a copy, so it does not depend on m_rows staying unchanged while the manager
    // alters its records.
    const std::vector<vqClassSpaceTransferRow> rows = m_rows;
    for (const vqClassSpaceTransferRow& row : rows) {
        if (!row.ticked)
            continue;
        switch (row.kind) {
            case vqClassSpaceTransferRow::kUpload:
                m_pManager->DeleteUpload(row.upload);
                break;
            case vqClassSpaceTransferRow::kFolder:
                // A transfer is paused before its record goes, so that it is not left running
                // without one.
                m_pManager->PauseFolder(row.folder);
                m_pManager->DeleteFolderDownload(row.folder, true);
                break;
            default:
                m_pManager->PauseDownload(row.download);
                // For a single download the file goes between the pause and the removal of the
                // record. All three calls work on the row's own copy of that record.
                CClassSpaceManagement::DeleteDownloadedFile(row.download);
                m_pManager->DeleteDownload(row.download);
                break;
        }
    }
    // The count is brought up to date once, after all deletions. Popping comes last, as the screen
    // may not outlive it for long and no member is used afterwards.
    m_pManager->UpdateRunningCount();
    m_rows.clear();
    CCDirector::sharedDirector()->popScene();
}

bool CClassSpaceTransferDeleteScene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kBack:
            CCDirector::sharedDirector()->popScene();
            break;
        case kSelectAll:
            SelectAll();
            break;
        case kDelete:
            Delete();
            break;
        case kDownloadTab:
            SetTab(vqClassSpaceTransferRows::kDownloadTab);
            break;
        case kUploadTab:
            SetTab(vqClassSpaceTransferRows::kUploadTab);
            break;
        default:
            break;
    }
    return true;
}

bool CClassSpaceTransferDeleteScene::OnRowButton(int id, void*, void*, void* userData) {
    // The index is checked in ToggleTick, so the cast value needs no test here.
    if (id == vqEvents::kClicked)
        ToggleTick(static_cast<size_t>(reinterpret_cast<intptr_t>(userData)));
    return true;
}
