/*
 * Lists the downloads or uploads of the class space and lets the user start, pause and open them.
 * SetTab and RefreshList collect rows from the manager and build a control for each, while the
 * progress callbacks update existing rows without a rebuild. A tap goes through OnAction, which
 * opens, pauses or starts the row by its mode and then refreshes. The rows hold copies of the
 * manager's records, so they are matched by ids and names rather than by address. Since manager
 * calls can lead back into RefreshList, that method guards against running inside itself, and
 * actions work on copied rows.
 */
#include "features/classspace/CClassSpaceTransferScene.h"

#include "base/vqFileSystem.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/CClassSpaceScene.h"
#include "features/classspace/CClassSpaceTransferDeleteScene.h"
#include "features/classspace/vqClassSpaceScenes.h"
#include "runtime/CPlatformInterface.h"
#include "features/classspace/vqClassSpaceControls.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;
using namespace vqClassSpaceControls;

namespace {

// The ids are bound as user data in init and cast back in OnButton.
enum Button : intptr_t { kBack = 1, kDelete, kDownloadTab, kUploadTab, kUpload, kFiles, kToggle };

// The manager knows the file view only as a scene, whose user object is the actual screen. The
// result is null without a manager, without a scene, or when that object is of another type, so
// callers have to test it.
CClassSpaceScene* FileView(CClassSpaceManagement* manager) {
    CCScene* scene = manager ? manager->GetClassSpaceScene() : nullptr;
    return scene ? dynamic_cast<CClassSpaceScene*>(scene->getUserObject()) : nullptr;
}

}  // namespace

// Child names of this layout's row. The delete screen has its own set, which lets both screens
// share the row helpers.
const vqClassSpaceTransferRows::Names CClassSpaceTransferScene::kNames = {
    "Image_icon", "Source_0", "xiazai-biao", "shangchuan_biao", "kaishi_biao", "jindutiao"};

CClassSpaceTransferScene::~CClassSpaceTransferScene() {
    CC_SAFE_RELEASE(m_pRowTemplate);
    CC_SAFE_RELEASE(m_pHeaderTemplate);
}

CClassSpaceTransferScene* CClassSpaceTransferScene::create() {
    auto* screen = new CClassSpaceTransferScene();
    // On failure release drops the only reference and the destructor runs with whatever init had
    // set so far.
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CClassSpaceTransferScene::scene() {
    CClassSpaceTransferScene* screen = create();
    // A screen that could not be built gives a null scene, and MakeClassSpaceTransferScene passes
    // that on to its caller.
    return screen ? SceneHolding(screen) : nullptr;
}

CCScene* MakeClassSpaceTransferScene() {
    return CClassSpaceTransferScene::scene();
}

bool CClassSpaceTransferScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pManager = CClassSpaceManagement::Current();
    m_pList = FindChildAs<CLCListView>(root, "ListView_List");
    m_pBadge = root ? root->FindByName("number") : nullptr;
    m_pToggle = FindChildAs<CLCCheckButton>(root, "CheckBox_3");
    CLCBase* row = root ? root->FindByName("File") : nullptr;
    CLCBase* header = root ? root->FindByName("Panel_31_0") : nullptr;
    // Only widgets used later without a check are required. The tab buttons and "transmission" may
    // be absent, as the code using them tests for null.
    if (!m_pManager || !m_pList || !m_pBadge || !m_pToggle || !row || !header ||
        !root->FindByName("Panel_31")) {
        CCLog("class space: %s lacks its widgets", kLayout);
        return false;
    }
    // Taken out of the tree, the templates no longer show as rows themselves. The screen holds
    // them until its destructor, and each refresh makes its rows from them.
    m_pRowTemplate = CLCBase::TakeOut(row);
    m_pHeaderTemplate = CLCBase::TakeOut(header);
    m_pBadge->setVisible(false);
    // SyncAllToggle works out the toggle's state from the rows, so a tap must not switch it by
    // itself; OnButton relies on that too.
    m_pToggle->manualCheck = true;
    const SEL_EventHandler handler = event_selector(CClassSpaceTransferScene::OnButton);
    Bind(root, "Return_0", this, handler, kBack);
    Bind(root, "Multi_choice", this, handler, kDelete);
    Bind(root, "download_list", this, handler, kDownloadTab);
    Bind(root, "upload-last", this, handler, kUploadTab);
    // The trailing space is part of the name used for the lookup, as is the hyphen in
    // "upload-last" above, which the delete screen's layout spells with an underscore.
    Bind(root, "upload ", this, handler, kUpload);
    Bind(root, "all", this, handler, kFiles);
    Bind(root, "CheckBox_3", this, handler, kToggle);
    // This button stands for the screen already open, so it is shown selected and takes no
    // touches.
    if (auto* here = FindChildAs<CLCButton>(root, "transmission")) {
        here->SetSelected(true);
        here->setTouchEnabled(false);
    }
    return true;
}

void CClassSpaceTransferScene::onEnter() {
    CEasyScene::onEnter();
    // The list is collected again on each entry, so rows removed in the delete screen are gone
    // after returning from it.
    SetTab(m_nTab);
    if (m_pManager)
        m_pManager->UpdateRunningCount();
}

void CClassSpaceTransferScene::SetTab(int tab) {
    m_nTab = tab;
    auto* root = static_cast<CLCBase*>(rootControl);
    if (auto* downloads = FindChildAs<CLCButton>(root, "download_list"))
        downloads->SetSelected(tab == vqClassSpaceTransferRows::kDownloadTab);
    if (auto* uploads = FindChildAs<CLCButton>(root, "upload-last"))
        uploads->SetSelected(tab == vqClassSpaceTransferRows::kUploadTab);
    SetText(root->FindByName("Panel_31"), "Label_32",
            GetRscString(tab == vqClassSpaceTransferRows::kUploadTab ? "@classspace_upload_prompt"
                                                                     : "@classspace_download_prompt",
                         ""));
    // Asks for one pass whatever was counted before. If a refresh is already running, the call
    // below only adds to the count and the running loop shows the new tab.
    m_nPendingRefreshes = 1;
    RefreshList();
}

void CClassSpaceTransferScene::RefreshList() {
    // A call made during a pass does not start a second loop over the same rows, but is counted
    // for later. One such call raises the count from 0 to 1, and the outer loop runs once more
    // with fresh records.
    if (m_bRefreshing) {
        ++m_nPendingRefreshes;
        return;
    }
    // A plain call arrives with a count of 0 and still has to get one pass; a count set by the
    // caller is kept.
    m_nPendingRefreshes = std::max(m_nPendingRefreshes, 1);
    m_bRefreshing = true;
    while (m_nPendingRefreshes > 0 && m_pManager) {
        // The count drops before the pass, not after it, so a request arriving during the pass is
        // not lost.
        --m_nPendingRefreshes;
        m_pList->listView->RemoveAllCells();
        int finished = 0;
        m_rows = vqClassSpaceTransferRows::Collect(*m_pManager, m_nTab, &finished);
        bool headerShown = false;
        for (size_t i = 0; i < m_rows.size(); ++i) {
            vqClassSpaceTransferRow& row = m_rows[i];
            // The header with the finished count goes in once, before the first finished row. From
            // there on list positions are one ahead of m_rows, which is why the rows are bound to
            // their index i.
            if (row.group == vqClassSpaceTransferRow::kDone && !headerShown) {
                headerShown = true;
                if (CLCBase* header =
                        vqClassSpaceTransferRows::MakeHeader(m_pHeaderTemplate, m_nTab, finished))
                    m_pList->AddItem(header, -1);
            }
            row.control = vqClassSpaceTransferRows::MakeControl(row, m_pRowTemplate, kNames);
            // A row without a control stays in m_rows, so later indices still fit; the progress
            // callbacks skip it.
            if (!row.control)
                continue;
            vqClassSpaceTransferRows::ShowMode(row, kNames);
            Bind(row.control, "Button_row", this, event_selector(CClassSpaceTransferScene::OnRowButton),
                 static_cast<intptr_t>(i));
            m_pList->AddItem(row.control, -1);
        }
        m_pList->listView->Reload();
        // The second call has the last word. With any unfinished row that is not paused, both
        // calls check the toggle. With all unfinished rows paused, the first checks it and the
        // second clears it again, so a cleared toggle means that nothing is running.
        SyncAllToggle(vqClassSpaceTransferRow::kRunning);
        SyncAllToggle(vqClassSpaceTransferRow::kPaused);
    }
    m_nPendingRefreshes = 0;
    m_bRefreshing = false;
}

void CClassSpaceTransferScene::SyncAllToggle(int mode) {
    bool any = false;
    bool all = true;
    for (const vqClassSpaceTransferRow& row : m_rows) {
        // Finished rows can be neither started nor paused, so they do not count; a list of only
        // finished rows disables the toggle like an empty one.
        if (row.mode == vqClassSpaceTransferRow::kFinished)
            continue;
        any = true;
        all = all && row.mode == mode;
    }
    m_pToggle->SetEnabled(any);
    m_pToggle->setTouchEnabled(any);
    if (!any) {
        m_pToggle->SetChecked(false);
        return;
    }
    // When all rows share the asked mode, the toggle shows whether that mode is running. A mixed
    // list shows it checked, so that the next tap pauses what still runs.
    m_pToggle->SetChecked(all ? mode == vqClassSpaceTransferRow::kRunning : true);
}

void CClassSpaceTransferScene::UpdateTransferCount(int count) {
    // At 0 the badge is hidden and keeps its old text, which is replaced before it is shown again.
    m_pBadge->setVisible(count >= 1);
    if (count >= 1)
        SetText(m_pBadge, "Label_32", std::to_string(count));
}

void CClassSpaceTransferScene::OnDownloadProgress(int percent, const CClassSpaceDownloadInfo& record) {
    for (vqClassSpaceTransferRow& row : m_rows) {
        // The record passed in is not the row's own copy, so four fields together identify the
        // file; the name and folder tell apart records that share a file id. Rows of the other tab
        // or without a control do not match, and the call then changes nothing.
        if (row.kind == vqClassSpaceTransferRow::kDownload && row.control &&
            row.download.fileId == record.fileId && row.download.fileName == record.fileName &&
            row.download.folderId == record.folderId && row.download.zoneId == record.zoneId)
            vqClassSpaceTransferRows::ShowProgress(row, kNames, percent, record.fileSize);
    }
}

void CClassSpaceTransferScene::OnFolderProgress(int percent, const CClassSpaceFolderDownloadInfo& record) {
    for (vqClassSpaceTransferRow& row : m_rows) {
        // A folder is identified by zone and folder id alone. Its percentage refers to the size of
        // the whole folder.
        if (row.kind == vqClassSpaceTransferRow::kFolder && row.control &&
            row.folder.folderId == record.folderId && row.folder.zoneId == record.zoneId)
            vqClassSpaceTransferRows::ShowProgress(row, kNames, percent, record.folderSize);
    }
}

void CClassSpaceTransferScene::OnUploadProgress(int percent, const CClassSpaceUploadInfo& record) {
    for (vqClassSpaceTransferRow& row : m_rows) {
        // Uploads are compared by the same four fields as downloads, but against the row's upload
        // record.
        if (row.kind == vqClassSpaceTransferRow::kUpload && row.control &&
            row.upload.fileId == record.fileId && row.upload.fileName == record.fileName &&
            row.upload.folderId == record.folderId && row.upload.zoneId == record.zoneId)
            vqClassSpaceTransferRows::ShowProgress(row, kNames, percent, record.fileSize);
    }
}

bool CClassSpaceTransferScene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kBack:
            OnBackClicked(nullptr, 0);
            break;
        case kDelete:
            // The delete screen opens on the tab shown here. If it cannot be built, nothing is
            // pushed and this screen stays.
            if (CClassSpaceTransferDeleteScene* screen = CClassSpaceTransferDeleteScene::create(m_nTab))
                CCDirector::sharedDirector()->pushScene(SceneHolding(screen));
            break;
        case kDownloadTab:
            SetTab(vqClassSpaceTransferRows::kDownloadTab);
            break;
        case kUploadTab:
            SetTab(vqClassSpaceTransferRows::kUploadTab);
            break;
        case kUpload:
            // The request is left with the file view before that view is shown, so it is already
            // there when the view comes up.
            if (CClassSpaceScene* files = FileView(m_pManager))
                files->SetPendingUpload();
            m_pManager->ShowScene(CClassSpaceManagement::kFileView);
            break;
        case kFiles:
            m_pManager->ShowScene(CClassSpaceManagement::kFileView);
            break;
        case kToggle:
            // With manual checking the box still holds its state from before the tap, so the
            // negation is what the user wants: a checked toggle gives false, which pauses the
            // running rows. The refresh in ToggleAll then sets the box.
            ToggleAll(!m_pToggle->checked);
            break;
        default:
            break;
    }
    return true;
}

void CClassSpaceTransferScene::OnBackClicked(CCObject*, int) {
    // The file view holds the class space's one reference to the manager.
    if (CClassSpaceScene* files = FileView(m_pManager))
        files->Close();
}

bool CClassSpaceTransferScene::OnRowButton(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        OnAction(static_cast<size_t>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

// Starting or pausing may finish a record at once and refresh the list, so both work on a copy of the row.
void CClassSpaceTransferScene::StartRow(const vqClassSpaceTransferRow& row) {
    // Folders are resumed by their ids, while uploads and single downloads pass their whole
    // record. The default branch is for single downloads.
    switch (row.kind) {
        case vqClassSpaceTransferRow::kUpload:
            m_pManager->StartUpload(row.upload, 1302, 0, 1);
            break;
        case vqClassSpaceTransferRow::kFolder:
            m_pManager->ResumeFolder(row.folder.zoneId, row.folder.folderId);
            break;
        default:
            m_pManager->StartDownload(row.download, true);
            break;
    }
}

void CClassSpaceTransferScene::PauseRow(const vqClassSpaceTransferRow& row) {
    // The branches mirror StartRow; a new kind of row has to be added to both, or it would be
    // treated as a single download.
    switch (row.kind) {
        case vqClassSpaceTransferRow::kUpload:
            m_pManager->PauseUpload(row.upload);
            break;
        case vqClassSpaceTransferRow::kFolder:
            m_pManager->PauseFolder(row.folder);
            break;
        default:
            m_pManager->PauseDownload(row.download);
            break;
    }
}

void CClassSpaceTransferScene::OnAction(size_t index) {
    // The index comes from a control made in an earlier pass, so it is checked against the present
    // rows.
    if (index >= m_rows.size() || !m_pManager)
        return;
    // A copy is needed because the calls below can refresh the list and replace m_rows, which
    // would leave a reference dangling.
    const vqClassSpaceTransferRow row = m_rows[index];
    if (row.mode == vqClassSpaceTransferRow::kFinished) {
        OpenFinished(row);
        return;
    }
    // Anything neither finished nor running is started, so a tap on a paused row resumes it.
    if (row.mode == vqClassSpaceTransferRow::kRunning)
        PauseRow(row);
    else
        StartRow(row);
    // The manager's records changed: show them as they are now.
    m_nPendingRefreshes = 1;
    RefreshList();
}

void CClassSpaceTransferScene::ToggleAll(bool start) {
    if (!m_pManager)
        return;
    // The copy keeps the loop valid when a start or pause refreshes m_rows midway. Each row is
    // judged by its mode at the time of the tap.
    const std::vector<vqClassSpaceTransferRow> rows = m_rows;
    for (const vqClassSpaceTransferRow& row : rows) {
        // Only rows in the opposite state are touched. With two running, one paused and one
        // finished, false pauses the two and leaves the others as they are.
        if (start && row.mode == vqClassSpaceTransferRow::kPaused)
            StartRow(row);
        else if (!start && row.mode == vqClassSpaceTransferRow::kRunning)
            PauseRow(row);
    }
    m_nPendingRefreshes = 1;
    RefreshList();
}

void CClassSpaceTransferScene::OpenFinished(const vqClassSpaceTransferRow& row) {
    // Finished uploads have nothing to open here, so a tap on one does nothing.
    if (row.kind == vqClassSpaceTransferRow::kUpload)
        return;
    const bool folder = row.kind == vqClassSpaceTransferRow::kFolder;
    const std::string path = folder ? CClassSpaceManagement::DownloadedFolderPath(row.folder)
                                    : CClassSpaceManagement::DownloadedFilePath(row.download);
    // The record may outlive its file, for example when the user removed it from the disk, so the
    // disk is asked on each tap. An empty path counts as absent, and a folder path has to be a
    // directory.
    const bool present = !path.empty() && (folder ? vq_is_dir(path.c_str()) : vq_file_exists(path.c_str()));
    if (!present) {
        GetDialogServices().ShowMsgBox(folder ? "@msg_classspace_no_folder" : "@msg_classspace_no_file",
                                       nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    // The answer arrives later through a callback that does not carry the row, so path and kind
    // are kept in members. A later question overwrites both.
    m_strPathToOpen = path;
    m_bOpenFolder = folder;
    std::string text;
    FormatMsgString(&text, "@opensaveddocprompt", path.c_str());
    GetDialogServices().ShowMessageBoxFor(
        text.c_str(), {{"@btntxt_open", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
        msgbox_selector(CClassSpaceTransferScene::OnOpenAnswered));
}

void CClassSpaceTransferScene::OnOpenAnswered(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk || m_strPathToOpen.empty())
        return;
    // The platform opens only documents and media of its allow list, never programs; a folder (inside the
    // class-space folder, as its path says) is shown in the file manager.
    CPlatformInterface& platform = GetPlatformInterface();
    const bool opened =
        m_bOpenFolder ? platform.ShowInFileManager(m_strPathToOpen) : platform.OpenDocument(m_strPathToOpen);
    // Both ways of opening report failure by their return value, and the user gets the same
    // message for either. No handler is needed, as nothing follows from closing that box.
    if (!opened)
        GetDialogServices().ShowMsgBox("@doc_open_fail", nullptr, kMsgBoxOk, nullptr, nullptr);
}
