/*
 * Lets the user tick rows copied from the class space screen's listing and run one action on all
 * of them. The rows are built on the first entry only, so ticks survive a visit to a screen pushed
 * on top. Clicks change the ticked flag of a row, and UpdateButtons then derives the state of the
 * action buttons from those flags. The actions collect the ticked entries afresh and reach the
 * opener through Space(), which can be null. m_bDeleting freezes the ticks while a delete is under
 * way, and m_bLeft stops anything from popping the screen a second time.
 */
#include "features/classspace/CClassSpaceMultiChoiceScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/CClassSpaceMoveScene.h"
#include "features/classspace/CClassSpaceScene.h"
#include "features/classspace/CClassSpaceShareScene.h"
#include "features/classspace/vqClassSpaceControls.h"
#include "features/classspace/vqClassSpaceRequests.h"
#include "features/classspace/vqClassSpaceSelection.h"
#include "features/classspace/vqClassSpaceToasts.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

using namespace cocos2d;
using namespace vqClassSpaceControls;

namespace {

enum Button : intptr_t { kBack = 1, kAll, kDownload, kShare, kMove, kDelete };
constexpr float kRowSpacing = 2;

}  // namespace

// Returns an autoreleased screen, or null when init fails, for example because no class space
// screen is open.
CClassSpaceMultiChoiceScene* CClassSpaceMultiChoiceScene::create() {
    auto* screen = new CClassSpaceMultiChoiceScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CClassSpaceMultiChoiceScene::~CClassSpaceMultiChoiceScene() {
    CC_SAFE_RELEASE(m_pRowTemplate);
}

bool CClassSpaceMultiChoiceScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pManager = CClassSpaceManagement::Current();
    // Remembered without a retain. Space() checks it against the open screen before an action uses
    // it.
    m_pSpace = CClassSpaceScene::OfOpenSpace();
    m_pList = FindChildAs<CLCListView>(root, "ListView_69");
    CLCBase* row = root ? root->FindByName("mobile_file") : nullptr;
    if (!m_pManager || !m_pSpace || !m_pList || !row || !row->FindByName("CheckBox_60") ||
        !row->FindByName("Button_row")) {
        CCLog("class space: %s lacks its widgets", kLayout);
        return false;
    }
    // Taken out of the layout to serve as the pattern for BuildRows, and released in the
    // destructor.
    m_pRowTemplate = CLCBase::TakeOut(row);
    m_pList->listView->spacing = kRowSpacing;
    const SEL_EventHandler handler = event_selector(CClassSpaceMultiChoiceScene::OnButton);
    // The widget names do not tell their use here: determine_0 leaves the screen and cancel_0
    // ticks or unticks all rows.
    Bind(root, "determine_0", this, handler, kBack);
    Bind(root, "cancel_0", this, handler, kAll);
    Bind(root, "download", this, handler, kDownload);
    Bind(root, "share", this, handler, kShare);
    Bind(root, "mobile", this, handler, kMove);
    Bind(root, "delete", this, handler, kDelete);
    return true;
}

// Returns the opener only if it is still the open class space and is not closing. The remembered
// pointer is merely compared, never followed, so callers get null instead of a screen that has
// gone.
CClassSpaceScene* CClassSpaceMultiChoiceScene::Space() const {
    CClassSpaceScene* open = CClassSpaceScene::OfOpenSpace();
    return open == m_pSpace && open && !open->IsClosing() ? open : nullptr;
}

void CClassSpaceMultiChoiceScene::onEnter() {
    // Read before the base onEnter runs, so it describes the state before this entry.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // On a return from a pushed screen the existing rows and ticks are kept.
    if (!first)
        return;
    BuildRows();
    auto* root = static_cast<CLCBase*>(rootControl);
    // Those who do not manage the class lose the move and delete buttons, both to the eye and to
    // touch. UpdateButtons leaves the two alone in that case, so it does not enable them again.
    const bool manages = m_pSpace->GetCurrentClass().canManage;
    for (const char* name : {"mobile", "delete"}) {
        Show(root, name, manages);
        if (!manages)
            if (CLCBase* button = root->FindByName(name))
                button->setTouchEnabled(false);
    }
    UpdateButtons();
}

void CClassSpaceMultiChoiceScene::BuildRows() {
    m_pList->listView->RemoveAllCells();
    m_rows.clear();
    for (const CClassSpaceFileInfo& entry : m_pSpace->GetListing()) {
        // Entries hidden from the user's role get no row, so ticking all rows cannot include them.
        if (m_pSpace->IsShownToRole(entry))
            m_rows.push_back({entry, nullptr, false});
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        CMultiChoiceFileListViewItem& item = m_rows[i];
        item.control = CLCBase::Clone(m_pRowTemplate);
        if (!item.control)
            continue;
        item.control->setVisible(true);
        ShowEntry(item.control, item.entry);
        const SEL_EventHandler handler = event_selector(CClassSpaceMultiChoiceScene::OnRowButton);
        // The row and its check box send the same index into m_rows, so a click on either one
        // toggles the same entry.
        Bind(item.control, "Button_row", this, handler, static_cast<intptr_t>(i));
        Bind(item.control, "CheckBox_60", this, handler, static_cast<intptr_t>(i));
        if (auto* tick = FindChildAs<CLCCheckButton>(item.control, "CheckBox_60")) {
            // The mark is set through SetChecked by ToggleRow and ToggleAll, which keeps it equal
            // to item.ticked whichever control was clicked.
            tick->manualCheck = true;
            tick->SetChecked(false);
        }
        m_pList->AddItem(item.control, -1);
    }
    m_pList->listView->Reload();
    m_pList->listView->ScrollToBeginning(false);
}

// Builds a new list of copies in row order, so the result does not change when ticks do.
std::vector<CClassSpaceFileInfo> CClassSpaceMultiChoiceScene::Ticked() const {
    std::vector<CClassSpaceFileInfo> ticked;
    for (const CMultiChoiceFileListViewItem& item : m_rows) {
        if (item.ticked)
            ticked.push_back(item.entry);
    }
    return ticked;
}

// Must run after each change of ticks, as it sets both the button states and the meaning of the
// next ToggleAll.
void CClassSpaceMultiChoiceScene::UpdateButtons() {
    const std::vector<CClassSpaceFileInfo> ticked = Ticked();
    const bool any = !ticked.empty();
    // One downloadable entry is enough to enable the button, because Download passes over the
    // rest.
    const bool downloadable =
        std::any_of(ticked.begin(), ticked.end(),
                    [this](const CClassSpaceFileInfo& entry) { return m_pSpace->MayDownload(entry); });
    // True as soon as a single row is ticked, despite the name. With 3 of 10 rows ticked the
    // button offers to clear the selection, and the next ToggleAll unticks those 3 instead of
    // ticking the other 7.
    m_bAllTicked = any;
    auto* root = static_cast<CLCBase*>(rootControl);
    if (auto* all = FindChildAs<CLCButton>(root, "cancel_0"))
        all->SetText(GetRscString(any ? "@classspace_btn_notselect_all" : "@classspace_btn_select_all", ""));
    Enable(root, "share", any);
    if (m_pSpace->GetCurrentClass().canManage) {
        Enable(root, "mobile", any);
        Enable(root, "delete", any);
    }
    Enable(root, "download", downloadable);
}

void CClassSpaceMultiChoiceScene::ToggleRow(size_t index) {
    // A negative index turns into a huge size_t in OnRowButton and is rejected here as well. Ticks
    // stay fixed during a delete, so they still show what was sent.
    if (index >= m_rows.size() || m_bDeleting)
        return;
    CMultiChoiceFileListViewItem& item = m_rows[index];
    item.ticked = !item.ticked;
    if (auto* tick = FindChildAs<CLCCheckButton>(item.control, "CheckBox_60"))
        tick->SetChecked(item.ticked);
    UpdateButtons();
}

void CClassSpaceMultiChoiceScene::ToggleAll() {
    if (m_bDeleting)
        return;
    // Decided once before the loop, so all rows end up in the same state whatever they were
    // before.
    const bool tick = !m_bAllTicked;
    for (CMultiChoiceFileListViewItem& item : m_rows) {
        item.ticked = tick;
        if (auto* box = FindChildAs<CLCCheckButton>(item.control, "CheckBox_60"))
            box->SetChecked(tick);
    }
    UpdateButtons();
}

// Hands each permitted entry to the class space screen and reports the outcome in one box. The
// screen closes only when that box is answered with OK.
void CClassSpaceMultiChoiceScene::Download() {
    CClassSpaceScene* space = Space();
    if (!space || m_bLeft)
        return;
    std::string refused;
    for (const CClassSpaceFileInfo& entry : Ticked()) {
        // Entries the role may not download are left out without a word.
        if (space->MayDownload(entry) && !space->DownloadEntry(entry))
            refused += (refused.empty() ? "" : ", ") + entry.res_name;
    }
    std::string text = "@msg_classspace_add2download";
    if (!refused.empty())
        FormatMsgString(&text, "@msg_classspace_add2download_refused", refused.c_str());
    GetDialogServices().ShowMsgBox(
        text.c_str(), nullptr, kMsgBoxOk | (refused.empty() ? kMsgBoxSuccessIcon : kMsgBoxExclamationIcon),
        this, msgbox_selector(CClassSpaceMultiChoiceScene::OnDownloadBoxClosed));
}

void CClassSpaceMultiChoiceScene::OnDownloadBoxClosed(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk && !m_bLeft) {
        // Marked as left before popping, so a second answer or a back press does not pop another
        // screen.
        m_bLeft = true;
        PopScreens(false);
    }
}

// Opens the share screen above this one with the ticked entries. m_bLeft stays false, since the
// user can come back here and go on with the same ticks.
void CClassSpaceMultiChoiceScene::Share() {
    CClassSpaceScene* space = Space();
    const std::vector<CClassSpaceFileInfo> ticked = Ticked();
    if (!space || ticked.empty() || m_bLeft)
        return;
    if (!space->HasShareTargets())
        return;
    CClassSpaceShareScene* share = CClassSpaceShareScene::create();
    if (!share)
        return;
    for (const CClassSpaceFileInfo& entry : ticked)
        share->AddChosen(entry);
    share->SetSource(space->GetCurrentClass(), true);
    if (CCScene* scene = SceneHolding(share))
        CCDirector::sharedDirector()->pushScene(scene);
}

void CClassSpaceMultiChoiceScene::Move() {
    CClassSpaceScene* space = Space();
    if (!space || m_bLeft)
        return;
    // Splits the ticked entries into folders and files, the two lists that SetMoveSource takes.
    // Refused entries are reported, and the move goes on with what remains.
    const vqClassSpaceSelection chosen = vqClassSpaceSelection::Of(Ticked());
    chosen.TellRefused();
    if (chosen.Empty())
        return;
    CClassSpaceMoveScene* picker = CClassSpaceMoveScene::create();
    if (!picker)
        return;
    // The final true makes the picker close this screen along with itself, which returns the user
    // to the class space screen.
    picker->SetMoveSource(space->GetCurrentFolder().folder_id, chosen.folders, chosen.files, true);
    if (CCScene* scene = SceneHolding(picker))
        CCDirector::sharedDirector()->pushScene(scene);
}

// Only asks for confirmation. The request is sent from OnDeleteAnswered.
void CClassSpaceMultiChoiceScene::Delete() {
    if (Ticked().empty() || m_bDeleting || m_bLeft)
        return;
    GetDialogServices().ShowMessageBoxFor(
        "@msg_classspace_is_del_file",
        {{"@btntxt_delete", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
        msgbox_selector(CClassSpaceMultiChoiceScene::OnDeleteAnswered));
}

void CClassSpaceMultiChoiceScene::OnDeleteAnswered(int, int buttonId, void*, void*) {
    CClassSpaceScene* space = Space();
    // The conditions are tested again because things may have changed while the question was open.
    // For the same reason the ticked entries are collected anew below.
    if (buttonId != vqAnswers::kOk || !space || m_bDeleting || m_bLeft)
        return;
    const vqClassSpaceSelection chosen = vqClassSpaceSelection::Of(Ticked());
    chosen.TellRefused();
    if (chosen.Empty())
        return;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    // Becomes true only if the request went out. Otherwise no reply would come to clear the flag,
    // and the waiting box has to be closed here.
    m_bDeleting = vqClassSpaceRequests::Remove(
        {this, httpresponse_selector(CClassSpaceMultiChoiceScene::OnDeleteReply), nullptr},
        space->GetCurrentClass().zoneId, space->GetCurrentFolder().folder_id, chosen.folders, chosen.files);
    if (!m_bDeleting)
        GetDialogServices().HideWaitingBox();
}

void CClassSpaceMultiChoiceScene::OnDeleteReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the result is checked, so rows can be ticked again after a failure too.
    m_bDeleting = false;
    // A refused delete keeps the ticks.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0) || m_bLeft)
        return;
    GetDialogServices().HideWaitingBox();
    // The opener lists its folder again before it comes back into view. If it is gone or closing,
    // this step is skipped and the screen just closes.
    if (CClassSpaceScene* space = Space())
        space->LoadFolder(0, "");
    m_bLeft = true;
    PopScreens(false);
}

void CClassSpaceMultiChoiceScene::OnBackClicked(CCObject*, int) {
    if (m_bLeft)
        return;
    m_bLeft = true;
    PopScreens(false);
}

// Handles only clicks, and returns true for other events as well.
bool CClassSpaceMultiChoiceScene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kBack:
            OnBackClicked(nullptr, 0);
            break;
        case kAll:
            ToggleAll();
            break;
        case kDownload:
            Download();
            break;
        case kShare:
            Share();
            break;
        case kMove:
            Move();
            break;
        case kDelete:
            Delete();
            break;
        default:
            break;
    }
    return true;
}

bool CClassSpaceMultiChoiceScene::OnRowButton(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        ToggleRow(static_cast<size_t>(reinterpret_cast<intptr_t>(userData)));
    return true;
}
