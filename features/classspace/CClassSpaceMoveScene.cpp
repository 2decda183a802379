/*
 * Shows one class's folders as a list that the user descends, climbs and finally picks from. Every
 * visit begins at the class root: onEnter resets m_folder and m_stack, and LoadFolder then asks
 * the server for the entries of m_folder. OnListReply filters the answer into m_shown and
 * RebuildRows turns that into rows. The mode and its target must be set before the screen is
 * entered. m_nPending counts replies still awaited and holds back row taps, choosing and
 * confirming a new folder, while m_bLeft makes late replies and clicks harmless once Leave has
 * run.
 */
#include "features/classspace/CClassSpaceMoveScene.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/CClassSpaceScene.h"
#include "features/classspace/CClassSpaceShareScene.h"
#include "features/classspace/CClassSpaceUpload.h"
#include "features/classspace/vqClassSpaceControls.h"
#include "features/classspace/vqClassSpaceHelpers.h"
#include "features/classspace/vqClassSpaceRequests.h"
#include "features/classspace/vqClassSpaceToasts.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;
using namespace vqClassSpaceControls;

namespace {

// One handler, OnButton, serves both the screen and the name dialog, so the ids of the two must
// stay distinct.
enum Button : intptr_t { kBack = 1, kNewFolder, kChooseHere, kDialogCancel, kDialogConfirm };
constexpr int kTitleBytes = 32;
// cocos2d offers a touch to lower priority numbers first, so the dialog's buttons at -11 are asked
// before the dialog itself at -10.
constexpr int kDialogPriority = -10;
constexpr int kDialogButtonPriority = -11;
constexpr int kDialogZ = 200;
constexpr float kRowSpacing = 2;
// Number of purpose values that fit into a listing id. LoadFolder multiplies by it and OnListReply
// divides by it, so a purpose must stay between 0 and 3.
constexpr intptr_t kPurposes = 4;

}  // namespace

// Returns an autoreleased screen, or null when init fails. The caller has to push or retain it to
// keep it.
CClassSpaceMoveScene* CClassSpaceMoveScene::create() {
    auto* screen = new CClassSpaceMoveScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CClassSpaceMoveScene::~CClassSpaceMoveScene() {
    CC_SAFE_RELEASE(m_pRowTemplate);
    CC_SAFE_RELEASE(m_pShare);
    CC_SAFE_RELEASE(m_pUpload);
}

bool CClassSpaceMoveScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pManager = CClassSpaceManagement::Current();
    m_pList = FindChildAs<CLCListView>(root, "ListView_84");
    CLCBase* row = root ? root->FindByName("File") : nullptr;
    if (!m_pManager || !m_pList || !row || !root->FindByName("Label_92") || !row->FindByName("Button_58")) {
        CCLog("class space: %s lacks its widgets", kLayout);
        return false;
    }
    // The row is taken out of the layout and kept as the pattern that RebuildRows clones. It is
    // released in the destructor.
    m_pRowTemplate = CLCBase::TakeOut(row);
    m_pList->listView->spacing = kRowSpacing;
    const SEL_EventHandler handler = event_selector(CClassSpaceMoveScene::OnButton);
    Bind(root, "Return", this, handler, kBack);
    Bind(root, "determine_0", this, handler, kBack);
    Bind(root, "new_folde", this, handler, kNewFolder);
    Bind(root, "mobile", this, handler, kChooseHere);
    // Moving works in the class that the open class space shows. SetShareTarget and
    // SetUploadTarget replace this value with their own class.
    if (CClassSpaceScene* space = CClassSpaceScene::OfOpenSpace())
        m_class = space->GetCurrentClass();
    return true;
}

void CClassSpaceMoveScene::SetMoveSource(int sourceFolder, const std::vector<int>& folders,
                                         const std::vector<std::string>& rscs, bool popTwice) {
    m_nMode = kMove;
    m_nSourceFolder = sourceFolder;
    m_folders = folders;
    m_rscs = rscs;
    m_bPopTwice = popTwice;
}

void CClassSpaceMoveScene::SetShareTarget(CClassSpaceShareScene* share, const CClassSpaceClassEntry& target) {
    m_nMode = kChoose;
    m_class = target;
    // Retaining before releasing keeps the object alive when the same one is set again.
    CC_SAFE_RETAIN(share);
    CC_SAFE_RELEASE(m_pShare);
    m_pShare = share;
}

void CClassSpaceMoveScene::SetUploadTarget(CClassSpaceUpload* upload, const CClassSpaceClassEntry& target) {
    m_nMode = kChoose;
    m_class = target;
    CC_SAFE_RETAIN(upload);
    CC_SAFE_RELEASE(m_pUpload);
    m_pUpload = upload;
}

void CClassSpaceMoveScene::onEnter() {
    CEasyScene::onEnter();
    auto* root = static_cast<CLCBase*>(rootControl);
    // Both buttons send kBack, and each mode shows just one of them: determine_0 when choosing,
    // Return when... moving hides Return and leaves determine_0.
    const char* hidden = m_nMode == kMove ? "Return" : "determine_0";
    Show(root, hidden, false);
    if (CLCBase* back = root->FindByName(hidden))
        back->setTouchEnabled(false);
    if (m_nMode == kChoose)
        if (auto* choose = FindChildAs<CLCButton>(root, "mobile"))
            choose->SetText(GetRscString("@btntxt_choose", ""));
    m_folder = CClassSpaceFileInfo::Root(m_class.zoneId);
    // The root stays at the bottom of the stack from here on. OnListReply relies on this when it
    // calls m_stack.back() without testing for an empty stack.
    m_stack.assign(1, m_folder);
    UpdateTitle();
    LoadFolder(0);
}

std::string CClassSpaceMoveScene::GetTitle() const {
    auto* title = FindChildAs<CLCText>(static_cast<CLCBase*>(rootControl), "Label_92");
    return title ? title->text : std::string();
}

void CClassSpaceMoveScene::UpdateTitle() {
    // Folder id 0 is the class root, which is titled with the class name instead of a folder name.
    SetText(static_cast<CLCBase*>(rootControl), "Label_92",
            m_folder.folder_id != 0 ? ShortenText(m_folder.res_name, kTitleBytes) : m_class.name);
}

// Keeps the pending count in step with the requests: one up for each request sent, one down at the
// start of each reply handler. With nothing sent no handler will run, so the waiting box is closed
// here.
void CClassSpaceMoveScene::Request(bool sent) {
    if (sent)
        ++m_nPending;
    else
        GetDialogServices().HideWaitingBox();
}

// Lists m_folder, which the caller must already have switched to the wanted folder. The purpose
// travels with the request and tells OnListReply how to adjust m_stack.
void CClassSpaceMoveScene::LoadFolder(int purpose) {
    // Packs the sequence number and the purpose into one value. The third listing with purpose 2
    // gives 3 * 4 + 2 = 14, and the reply gets back 14 / 4 = 3 and 14 % 4 = 2.
    const intptr_t id = ++m_nListingSeq * kPurposes + purpose;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    Request(vqClassSpaceRequests::ListFolder(
        {this, httpresponse_selector(CClassSpaceMoveScene::OnListReply), reinterpret_cast<void*>(id)},
        m_class.zoneId, nullptr, m_pManager->role, m_folder.folder_id));
}

void CClassSpaceMoveScene::OnListReply(int status, vqHttpResponse* response, void* userData) {
    // Counted down before any early return, since a skipped decrement would leave the picker busy
    // for good.
    --m_nPending;
    const auto id = reinterpret_cast<intptr_t>(userData);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // Only the latest listing is shown: an older one would put one folder's rows under another.
    if (id / kPurposes != m_nListingSeq || m_bLeft)
        return;
    const intptr_t purpose = id % kPurposes;
    // A failed listing returns to the folder whose rows are still on screen. Entering had already
    // pushed the new folder, so it is popped. Going up had popped nothing: with root, A, B on the
    // stack and m_folder set to A, back() restores B.
    if (!reply) {
        if (purpose == 1 && m_stack.size() > 1)
            m_stack.pop_back();
        m_folder = m_stack.back();
        UpdateTitle();
        return;
    }
    GetDialogServices().HideWaitingBox();
    m_listing = CClassSpaceListing::Parse(reply, m_folder.path);
    m_shown.clear();
    const bool enforced = CClassSpaceRoleMask::IsEnforced(m_pManager->zoneKind);
    for (const CClassSpaceFileInfo& entry : m_listing) {
        // Names are collected before the filters below, so a new folder's name is also compared
        // with folders that get no row.
        if (entry.IsFolder())
            m_seenFolders.push_back(entry.res_name);
        if (entry.IsFolder() && IsMoved(entry.folder_id))
            continue;
        if (enforced &&
            !CClassSpaceRoleMask::Allows(entry.oprate_role, m_pManager->role, CClassSpaceRoleMask::kView))
            continue;
        m_shown.push_back(entry);
    }
    RebuildRows();
    // Going up succeeded, so the folder just left is dropped and the top of the stack matches
    // m_folder again.
    if (purpose == 2 && m_stack.size() > 1)
        m_stack.pop_back();
    UpdateTitle();
}

// A moved folder gets no row, so it cannot be entered either. That also keeps its subfolders out
// of reach and prevents moving a folder into itself.
bool CClassSpaceMoveScene::IsMoved(int folderId) const {
    return m_nMode == kMove && std::find(m_folders.begin(), m_folders.end(), folderId) != m_folders.end();
}

void CClassSpaceMoveScene::RebuildRows() {
    m_pList->listView->RemoveAllCells();
    for (size_t i = 0; i < m_shown.size(); ++i) {
        CLCBase* row = CLCBase::Clone(m_pRowTemplate);
        if (!row)
            continue;
        row->setVisible(true);
        ShowEntry(row, m_shown[i]);
        // The row carries its index in m_shown rather than its position in the list, so a row
        // skipped by a failed clone does not shift the others.
        Bind(row, "Button_58", this, event_selector(CClassSpaceMoveScene::OnRowButton),
             static_cast<intptr_t>(i));
        m_pList->AddItem(row, -1);
    }
    m_pList->listView->Reload();
    m_pList->listView->ScrollToBeginning(false);
    m_pList->setVisible(true);
}

void CClassSpaceMoveScene::OnRowTapped(int index) {
    // While a reply is awaited m_folder may already differ from the rows on screen, so taps are
    // ignored until it arrives.
    if (index < 0 || index >= static_cast<int>(m_shown.size()) || m_nPending > 0)
        return;
    const CClassSpaceFileInfo& entry = m_shown[static_cast<size_t>(index)];
    if (entry.IsFile())
        return;
    CClassSpaceFileInfo folder = entry;
    // The stored copy carries the path for its contents, because OnListReply passes m_folder.path
    // to Parse for the entries beneath it.
    folder.path = entry.ChildPath();
    m_folder = folder;
    m_stack.push_back(folder);
    LoadFolder(1);
}

bool CClassSpaceMoveScene::OnRowButton(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        OnRowTapped(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

bool CClassSpaceMoveScene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kBack:
            OnBackClicked(nullptr, 0);
            break;
        case kNewFolder:
            OnNewFolderClicked();
            break;
        case kChooseHere:
            OnChooseClicked();
            break;
        case kDialogCancel:
            CloseDialog();
            break;
        case kDialogConfirm:
            ConfirmNewFolder();
            break;
        default:
            break;
    }
    return true;
}

// Goes up one level, or leaves when m_folder is the root. Unlike a row tap it does not wait for
// pending replies.
void CClassSpaceMoveScene::OnBackClicked(CCObject*, int) {
    if (m_bLeft)
        return;
    if (m_folder.folder_id != 0 && m_stack.size() > 1) {
        // The stack is popped only when the listing arrives. With root, A, B on it, two quick
        // presses both ask for A, the first reply is discarded as outdated and the second pops B
        // once.
        m_folder = m_stack[m_stack.size() - 2];
        LoadFolder(2);
        return;
    }
    Leave();
}

void CClassSpaceMoveScene::Leave() {
    if (m_bLeft)
        return;
    // Set before the screens are popped, so that the handlers tied to this screen do nothing from
    // now on and it cannot be popped twice over.
    m_bLeft = true;
    CloseDialog();
    PopScreens(m_bPopTwice);
}

void CClassSpaceMoveScene::OnChooseClicked() {
    if (m_bLeft || m_nPending > 0)
        return;
    if (m_nMode == kChoose) {
        // A share target takes precedence over an upload target. The upload screen can turn the
        // folder down by returning false, which keeps the picker open; it receives m_listing, the
        // entries before filtering.
        if (m_pShare)
            m_pShare->OnTargetFolderChosen(m_folder.folder_id, m_folder.path, m_class);
        else if (m_pUpload && !m_pUpload->SetTargetFolder(m_folder, m_listing))
            return;
        Leave();
        return;
    }
    // Moving into the source folder, or moving nothing, needs no request and counts as done.
    if (m_nSourceFolder == m_folder.folder_id || (m_folders.empty() && m_rscs.empty())) {
        Leave();
        return;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    Request(
        vqClassSpaceRequests::Move({this, httpresponse_selector(CClassSpaceMoveScene::OnMoveReply), nullptr},
                                   m_class.zoneId, m_folder.folder_id, m_nSourceFolder, m_folders, m_rscs));
}

void CClassSpaceMoveScene::OnMoveReply(int status, vqHttpResponse* response, void*) {
    --m_nPending;
    // After a refused move the picker stays open, so another folder can be tried.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0) || m_bLeft)
        return;
    GetDialogServices().HideWaitingBox();
    Leave();
}

void CClassSpaceMoveScene::OnNewFolderClicked() {
    if (m_bLeft)
        return;
    // Where roles are enforced, only the teacher role may add folders. Other kinds of zone skip
    // this test.
    if (CClassSpaceRoleMask::IsEnforced(m_pManager->zoneKind) && m_pManager->role != kClassSpaceTeacher) {
        ShowClassSpaceMessage("@msg_classspace_ter_can_creatfolder");
        return;
    }
    // Removes an earlier dialog first, so at most one is attached at a time.
    CloseDialog();
    ui::Widget* tree = LoadLayoutWidget(kNameLayout);
    m_pDialog = tree ? CLCBase::CreateFromWidget(CCPoint(0, 0), tree) : nullptr;
    auto* edit = m_pDialog ? FindChildAs<CLCEdit>(m_pDialog, "TextField_15") : nullptr;
    if (!edit) {
        m_pDialog = nullptr;
        return;
    }
    m_pDialog->EnsureTouchPriority(kDialogPriority);
    edit->SetText("");
    edit->SetMaxLength(kMaxNameChars);
    const SEL_EventHandler handler = event_selector(CClassSpaceMoveScene::OnButton);
    BindAt(m_pDialog, "cancel", this, handler, kDialogCancel, kDialogButtonPriority);
    BindAt(m_pDialog, "determine", this, handler, kDialogConfirm, kDialogButtonPriority);
    addChild(m_pDialog, kDialogZ);
}

// The dialog is held by the scene as a child and m_pDialog does not retain it, so the pointer is
// cleared together with the removal.
void CClassSpaceMoveScene::CloseDialog() {
    if (m_pDialog)
        m_pDialog->removeFromParent();
    m_pDialog = nullptr;
}

// Checks the typed name in order: empty after trimming, already seen, then not allowed as a file
// name. Each failure shows its own message and leaves the dialog open for correction.
void CClassSpaceMoveScene::ConfirmNewFolder() {
    auto* edit = m_pDialog ? FindChildAs<CLCEdit>(m_pDialog, "TextField_15") : nullptr;
    if (!edit || m_nPending > 0)
        return;
    const std::string name = TrimBlanks(edit->GetText() ? edit->GetText() : "");
    if (name.empty()) {
        ShowClassSpaceMessage("@inputFolderName");
        return;
    }
    // The comparison is exact and covers all folders listed so far, not just those in m_folder.
    if (std::find(m_seenFolders.begin(), m_seenFolders.end(), name) != m_seenFolders.end()) {
        ShowClassSpaceMessage("@msg_classspace_newfolder_erro");
        return;
    }
    if (!IsValidFileName(name)) {
        ShowClassSpaceMessage("@msg_classspace_filename_erro");
        return;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    Request(vqClassSpaceRequests::AddFolder(
        {this, httpresponse_selector(CClassSpaceMoveScene::OnAddFolderReply), nullptr}, m_class.zoneId,
        m_folder.folder_id, name));
}

void CClassSpaceMoveScene::OnAddFolderReply(int status, vqHttpResponse* response, void*) {
    --m_nPending;
    // On failure the dialog and the typed name remain, so the user can try again.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0) || m_bLeft)
        return;
    CloseDialog();
    // Lists the same folder again to show the new one. Purpose 0 leaves m_stack alone, and the
    // list reply closes the waiting box.
    LoadFolder(0);
}
