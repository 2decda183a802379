/*
 * Lets the user pick one target class and a folder in it, then has the server copy the chosen
 * entries there. The init method checks the layout and takes out the row template, the first
 * onEnter builds the rows, and CheckRow and OnTargetFolderChosen change them in place.
 * OnSendTouched hands the checked row to the copy object, whose callback leads through OnCopyDone
 * and its message box to Leave. Row controls carry their index in m_rows as user data, so that
 * vector must keep its order while the list is shown.
 */
#include "features/classspace/CClassSpaceShareScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqText.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/CClassSpaceMoveScene.h"
#include "features/classspace/CClassSpaceScene.h"
#include "features/classspace/CClassSpaceShareCopy.h"
#include "features/classspace/vqClassSpaceControls.h"
#include "features/classspace/vqClassSpaceHelpers.h"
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

// These ids travel as the user data pointer of each bound button and are cast back in OnButton.
enum Button : intptr_t { kBack = 1, kSend };
constexpr int kFolderButtonPriority = -250;
constexpr float kRowSpacing = 1;
// Longer paths are cut anyway: only this much of one is ever looked at.
constexpr size_t kMaxPathBytes = 4096;

}  // namespace

CClassSpaceShareScene* CClassSpaceShareScene::create() {
    auto* screen = new CClassSpaceShareScene();
    // A new object starts with one reference, so release destroys a screen whose init failed; the
    // destructor must therefore cope with members that were not set yet.
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CClassSpaceShareScene::~CClassSpaceShareScene() {
    // The copy's callback holds a bare this pointer, so it has to be dropped before the screen
    // goes; releasing alone would not do it if the copy still has another owner. The pointer is
    // null when init failed early.
    if (m_pCopy)
        m_pCopy->Detach();
    CC_SAFE_RELEASE(m_pCopy);
    CC_SAFE_RELEASE(m_pRowTemplate);
}

bool CClassSpaceShareScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pManager = CClassSpaceManagement::Current();
    CClassSpaceScene* space = CClassSpaceScene::OfOpenSpace();
    m_pList = FindChildAs<CLCListView>(root, "ListView_List");
    CLCBase* row = root ? root->FindByName("share-File") : nullptr;
    // All widgets used later without a check are required here, before the template leaves the
    // tree. A missing one makes create return null.
    if (!m_pManager || !space || !m_pList || !row || !root->FindByName("send") ||
        !row->FindByName("CheckBox_60_0") || !row->FindByName("Label_3") || !row->FindByName("Button_34")) {
        CCLog("class space: %s lacks its widgets", kLayout);
        return false;
    }
    // The open class is the default source. SetSource can replace it afterwards, but
    // m_nCurrentZone keeps the zone read here.
    m_source = space->GetCurrentClass();
    m_nCurrentZone = m_source.zoneId;
    m_classList = space->GetClassList();
    m_pRowTemplate = CLCBase::TakeOut(row);
    m_pList->listView->spacing = kRowSpacing;
    m_pCopy = CClassSpaceShareCopy::create();
    m_pCopy->retain();
    const SEL_EventHandler handler = event_selector(CClassSpaceShareScene::OnButton);
    Bind(root, "cancel_0", this, handler, kBack);
    Bind(root, "send", this, handler, kSend);
    // No row is checked yet; UpdateSendButton enables the button after the first choice.
    Enable(root, "send", false);
    return true;
}

void CClassSpaceShareScene::SetSource(const CClassSpaceClassEntry& source, bool popTwice) {
    m_source = source;
    m_bPopTwice = popTwice;
}

void CClassSpaceShareScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Rows are built on the first entry only. Coming back from the folder picker enters the screen
    // again, and a rebuild would lose the checked row and the chosen folders.
    if (first)
        BuildRows();
}

std::vector<CClassSpaceClassEntry> CClassSpaceShareScene::Targets() const {
    // For this kind the targets are the class list read from the open space in init; for other
    // kinds they are the session's zones of the same kind.
    if (m_pManager->zoneKind == 201)
        return m_classList;
    std::vector<CClassSpaceClassEntry> targets;
    vqSessionDataServices& data = GetSessionDataServices();
    for (CGroupInfo* zone : data.GetZoneList()) {
        if (zone->m_nModeForm != m_pManager->zoneKind)
            continue;
        // The name is shortened before the suffix is added, so a long name does not push the
        // suffix out at this step. TargetLabel later cuts the joined text to kLabelBytes.
        targets.push_back(
            {ShortenText(GetZoneNameOrMembers(zone), kZoneNameBytes) + GetRscString("@classspace", ""),
             zone->m_nZoneId, zone->IsManager(data.HasGlobalLobbyPower())});
    }
    return targets;
}

void CClassSpaceShareScene::BuildRows() {
    m_pList->listView->RemoveAllCells();
    m_rows.clear();
    for (const CClassSpaceClassEntry& target : Targets()) {
        if (target.zoneId == m_nCurrentZone)
            continue;
        CClassSpaceShareClassItem item;
        item.entry = target;
        // A path of just the zone stands for the root. Zone 12 gives "12/", which TargetLabel
        // turns into the class name followed by "/".
        item.label = TargetLabel(target, std::to_string(target.zoneId) + "/");
        m_rows.push_back(item);
    }
    // Controls are made only once m_rows is complete, so the references and indices used here stay
    // valid. A row whose clone fails keeps its place in m_rows and is merely left out of the list.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        CClassSpaceShareClassItem& item = m_rows[i];
        item.control = CLCBase::Clone(m_pRowTemplate);
        if (!item.control)
            continue;
        item.control->setVisible(true);
        SetText(item.control, "Label_3", item.label);
        if (auto* check = FindChildAs<CLCCheckButton>(item.control, "CheckBox_60_0")) {
            // The box does not decide its own state: CheckRow sets all boxes together, so that
            // only one is checked.
            check->manualCheck = true;
            check->SetChecked(false);
            check->event.SetHandler(this, event_selector(CClassSpaceShareScene::OnRowCheck),
                                    reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        }
        BindAt(item.control, "Button_34", this, event_selector(CClassSpaceShareScene::OnRowFolder),
               static_cast<intptr_t>(i), kFolderButtonPriority);
        m_pList->AddItem(item.control, -1);
    }
    m_pList->listView->Reload();
    m_pList->listView->ScrollToBeginning(false);
}

std::string CClassSpaceShareScene::TargetLabel(const CClassSpaceClassEntry& target,
                                               const std::string& folderPath) {
    const std::string zone = std::to_string(target.zoneId) + "/";
    std::string below;
    // The prefix includes the slash, so zone 12 does not match a path of zone 123. Starting one
    // character early keeps that slash: "12/Docs/" becomes "/Docs/", and with the name "Math" the
    // label is "Math/Docs/". A path of another zone falls back to the root.
    if (folderPath.compare(0, zone.size(), zone) == 0)
        below = folderPath.substr(zone.size() - 1, kMaxPathBytes);
    else
        below = "/";
    // Control characters and broken UTF-8 are not shown as they are.
    std::string shown = vq_utf8_sanitize(target.name.substr(0, kMaxPathBytes) + below);
    // This runs after the UTF-8 repair and replaces single bytes below 0x20 and 0x7f. Bytes of
    // multi-byte characters are 0x80 or higher, so they are left alone.
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    return ShortenText(shown, kLabelBytes);
}

bool CClassSpaceShareScene::IsCopying() const {
    return m_pCopy->IsRunning();
}

void CClassSpaceShareScene::CheckRow(size_t index) {
    if (index >= m_rows.size() || IsCopying())
        return;
    // The boxes act as one choice: with row 0 checked, index 2 clears row 0 and checks row 2. A
    // second tap on row 2 leaves it checked, so a choice can be moved but not withdrawn.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i].checked = i == index;
        if (auto* check = FindChildAs<CLCCheckButton>(m_rows[i].control, "CheckBox_60_0"))
            check->SetChecked(m_rows[i].checked);
    }
    UpdateSendButton();
}

void CClassSpaceShareScene::UpdateSendButton() {
    const bool any = std::any_of(m_rows.begin(), m_rows.end(),
                                 [](const CClassSpaceShareClassItem& item) { return item.checked; });
    Enable(static_cast<CLCBase*>(rootControl), "send", any);
}

void CClassSpaceShareScene::ChooseFolderFor(size_t index) {
    if (index >= m_rows.size() || IsCopying())
        return;
    CClassSpaceMoveScene* picker = CClassSpaceMoveScene::create();
    if (!picker)
        return;
    // The picker gets this screen and the row's entry, and the answer comes back through
    // OnTargetFolderChosen with that entry.
    picker->SetShareTarget(this, m_rows[index].entry);
    if (CCScene* scene = SceneHolding(picker))
        CCDirector::sharedDirector()->pushScene(scene);
}

void CClassSpaceShareScene::OnTargetFolderChosen(int folderId, const std::string& folderPath,
                                                 const CClassSpaceClassEntry& target) {
    if (IsCopying())
        return;
    // The row is found by zone, not by index, as the picker knows only the entry. The folder is
    // stored even if the row is not checked, and choosing a folder does not check it.
    for (CClassSpaceShareClassItem& item : m_rows) {
        if (item.entry.zoneId != target.zoneId)
            continue;
        item.targetFolder = folderId;
        item.label = TargetLabel(item.entry, folderPath);
        SetText(item.control, "Label_3", item.label);
    }
}

void CClassSpaceShareScene::OnSendTouched() {
    if (IsCopying() || m_bLeft)
        return;
    auto target = std::find_if(m_rows.begin(), m_rows.end(),
                               [](const CClassSpaceShareClassItem& item) { return item.checked; });
    if (target == m_rows.end())
        return;
    const CClassSpaceShareCopy::Source source{m_source.zoneId, m_pManager->zoneKind, m_pManager->role};
    // The waiting box goes up before the copy starts, so that OnCopyDone has a box to take down
    // whenever the callback comes.
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    // A false return means nothing is on its way and no callback will follow, so the failure is
    // reported here by hand.
    if (!m_pCopy->StartCopy(source, target->entry.zoneId, target->targetFolder, m_chosen,
                            [this](bool succeeded) { OnCopyDone(succeeded); })) {
        GetDialogServices().HideWaitingBox();
        OnCopyDone(false);
    }
}

void CClassSpaceShareScene::OnCopyDone(bool succeeded) {
    GetDialogServices().HideWaitingBox();
    // Both outcomes use the same handler, so the screen also closes after a failed copy once the
    // user confirms.
    GetDialogServices().ShowMsgBox(succeeded ? "@msg_classspace_share_finish" : "@msg_classspace_share_false",
                                   nullptr, kMsgBoxOk | (succeeded ? kMsgBoxSuccessIcon : kMsgBoxFailIcon),
                                   this, msgbox_selector(CClassSpaceShareScene::OnDoneBoxClosed));
}

void CClassSpaceShareScene::OnDoneBoxClosed(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        Leave();
}

void CClassSpaceShareScene::Leave() {
    // Back and the message box both end here; the flag keeps a second call from popping a screen
    // that is not this one. OnSendTouched checks it too, so no copy starts after leaving.
    if (m_bLeft)
        return;
    m_bLeft = true;
    PopScreens(m_bPopTwice);
}

void CClassSpaceShareScene::OnBackClicked(CCObject*, int) {
    // Leaving is refused during a copy, which keeps the screen alive to receive the result.
    if (!IsCopying())
        Leave();
}

bool CClassSpaceShareScene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    if (reinterpret_cast<intptr_t>(userData) == kBack)
        OnBackClicked(nullptr, 0);
    else
        OnSendTouched();
    return true;
}

bool CClassSpaceShareScene::OnRowCheck(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        CheckRow(static_cast<size_t>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

bool CClassSpaceShareScene::OnRowFolder(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        ChooseFolderFor(static_cast<size_t>(reinterpret_cast<intptr_t>(userData)));
    return true;
}
