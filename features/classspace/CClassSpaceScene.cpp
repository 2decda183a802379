/*
 * Runs the file view of a class space, from finding the user's classes to showing one folder's
 * entries as rows. The first entry into the scene builds the class list and picks the requested
 * class; each entry then goes to that class's root and asks for its listing. Taps change the
 * current folder and call LoadFolder, and OnListingReply either rebuilds the rows or restores the
 * previous folder. The folder stack, the listing number and the closing flag keep late replies and
 * repeated taps from mixing up the state.
 */
#include "features/classspace/CClassSpaceScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classspace/CClassSpaceFolderDownloader.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/vqClassSpaceControls.h"
#include "features/classspace/vqClassSpaceHelpers.h"
#include "features/classspace/vqClassSpaceRequests.h"
#include "features/classspace/vqClassSpaceScenes.h"
#include "features/classspace/vqClassSpaceScreenFactories.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;
using namespace vqClassSpaceControls;

namespace {

// These values travel as user data through Bind and come back in OnButton, where one switch serves
// all the fixed buttons.
enum Button : intptr_t { kBack = 1, kMultiChoice, kTitle, kNewFolder, kSearch, kTransfers, kUpload };
constexpr int kClassNameBytes = 16;
constexpr int kFolderTitleBytes = 24;
// The two masks are tested against a zone's m_nEduRole, where one common bit is enough for the
// zone to be listed.
constexpr int kTeacherEduRoles = 0x30;
constexpr int kPupilEduRoles = 0x7;
constexpr int kManageRoleBits = 2 | 4;
constexpr int kRelModeChild = 201;
constexpr float kRowSpacing = 2;

// Only the name is shortened; the suffix is added whole afterwards, so the result can be longer
// than kClassNameBytes.
std::string WithClassSuffix(const std::string& name) {
    return ShortenText(name, kClassNameBytes) + GetRscString("@classspace", "");
}

}  // namespace

std::string CClassSpaceScene::PageLabel() {
    return GetRscString("@class_space_page_name", "");
}

CClassSpaceScene::CClassSpaceScene() {
    pageAppId = kPageAppId;
}

// The release macro skips null, so a screen whose init failed before the templates were taken out
// or the downloader was made can be destroyed the same way.
CClassSpaceScene::~CClassSpaceScene() {
    for (CLCBase* kept : {m_pRowTemplate, m_pActionTemplate, m_pChooserTemplate})
        CC_SAFE_RELEASE(kept);
    CC_SAFE_RELEASE(m_pDownloader);
}

CClassSpaceScene* CClassSpaceScene::create() {
    auto* screen = new CClassSpaceScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CClassSpaceScene::scene() {
    CClassSpaceScene* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

CCScene* MakeClassSpaceFileScene() {
    return CClassSpaceScene::scene();
}

// The manager is created only after both checks that can fail, so a refused screen has no manager
// to give back when create releases it.
bool CClassSpaceScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !FindWidgets()) {
        CCLog("class space: %s lacks its widgets", kLayout);
        return false;
    }
    // One class space at a time: its transfer manager is one per process.
    if (CClassSpaceManagement::Current()) {
        CCLog("class space: already open");
        return false;
    }
    m_pManager = CClassSpaceManagement::createPublished();
    m_pManager->LoadTransferFile();
    m_pDownloader = CClassSpaceFolderDownloader::create();
    // Balances the release in the destructor.
    m_pDownloader->retain();
    BindButtons();
    return true;
}

// Everything is looked up before anything is taken out of the tree, so a layout that lacks a part
// fails with its tree intact and the template pointers still null.
bool CClassSpaceScene::FindWidgets() {
    auto* root = static_cast<CLCBase*>(rootControl);
    if (!root)
        return false;
    m_pList = FindChildAs<CLCListView>(root, "ListView_List");
    m_pEmpty = root->FindByName("No_files");
    m_pBadge = root->FindByName("number_0");
    // The blank at the end belongs to the widget's name; BindButtons looks it up with the same
    // blank.
    m_pTitle = FindChildAs<CLCButton>(root, "Class_a_network_backup ");
    m_pMultiChoice = root->FindByName("Multi_choice");
    m_pSearch = FindChildAs<CLCEdit>(root, "TextField_28");
    CLCBase* row = root->FindByName("File");
    CLCBase* action = root->FindByName("Image_9");
    CLCBase* chooser = root->FindByName("User_all");
    if (!m_pList || !m_pEmpty || !m_pBadge || !m_pTitle || !m_pMultiChoice || !m_pSearch || !row || !action ||
        !chooser || !chooser->FindByName("User_01") || !root->FindByName("Label_33"))
        return false;
    // The parts of a row are checked once on the originals, because the rows shown later are
    // clones of them.
    for (const char* name : {"Image_icon", "Time", "CheckBox_61", "Source", "Button_58", "Name"}) {
        if (!row->FindByName(name))
            return false;
    }
    for (const char* name : {"download", "share", "delete", "more"}) {
        if (!action->FindByName(name))
            return false;
    }
    // Once out of the tree, the three widgets serve only as patterns: MakeRow and MakeActionRow
    // clone theirs for each row they build.
    m_pRowTemplate = CLCBase::TakeOut(row);
    m_pActionTemplate = CLCBase::TakeOut(action);
    m_pChooserTemplate = CLCBase::TakeOut(chooser);
    m_pList->listView->spacing = kRowSpacing;
    m_pEmpty->setVisible(false);
    m_pBadge->setVisible(false);
    SetText(root, "Label_41", "");
    return true;
}

void CClassSpaceScene::BindButtons() {
    auto* root = static_cast<CLCBase*>(rootControl);
    const SEL_EventHandler handler = event_selector(CClassSpaceScene::OnButton);
    Bind(root, "Return", this, handler, kBack);
    Bind(root, "Multi_choice", this, handler, kMultiChoice);
    Bind(root, "Class_a_network_backup ", this, handler, kTitle);
    Bind(root, "increase", this, handler, kNewFolder);
    Bind(root, "Button_91", this, handler, kSearch);
    Bind(root, "transmission", this, handler, kTransfers);
    Bind(root, "upload ", this, handler, kUpload);
    if (auto* all = FindChildAs<CLCButton>(root, "all"))
        all->SetSelected(true);
}

// Coming back to the scene skips the class search but still rebinds the manager and lists the root
// again, so the user does not return to the folder that was open before.
void CClassSpaceScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // A closing screen has already given up m_pManager, and BindManager below would use the null
    // pointer.
    if (m_bClosing)
        return;
    if (first) {
        BuildClassList();
        // Until the first entry the scene's user data is a zone id stored in a pointer; further
        // down it is replaced by a pointer to this screen. Reading it as a number is therefore
        // valid only here.
        const auto requested =
            static_cast<int>(reinterpret_cast<intptr_t>(getParent() ? getParent()->getUserData() : nullptr));
        if (!ChooseRequestedClass(requested)) {
            ShowMessage("@msg_appdepend_class");
            // The flag goes up before the manager is released, so whatever the release sets off on
            // this screen finds it closing already.
            m_bClosing = true;
            CC_SAFE_RELEASE_NULL(m_pManager);
            return;
        }
        if (getParent())
            getParent()->setUserData(this);
    }
    BindManager();
    ResetToRoot();
    LoadFolder(0, "");
}

// The role follows from the user type alone: 1 ends as pupil, 2 as parent, any other number as
// teacher. The children's classes are added whatever the type, so a teacher with a child in
// another class gets that class in the list while keeping the teacher role.
void CClassSpaceScene::BuildClassList() {
    m_classes.clear();
    vqSessionDataServices& data = GetSessionDataServices();
    const int userType = GetSessionUserServices().GetUserType();
    int role = 0;
    auto addZones = [&](int eduMask) {
        for (CGroupInfo* zone : data.GetZoneList()) {
            if ((zone->m_nModeForm != 201 && zone->m_nModeForm != 202) || (zone->m_nEduRole & eduMask) == 0)
                continue;
            m_classes.push_back({WithClassSuffix(zone->m_strZoneName), zone->m_nZoneId,
                                 (zone->m_nRole & kManageRoleBits) != 0});
        }
    };
    if (userType != 1 && userType != 2) {
        role = kClassSpaceTeacher;
        addZones(kTeacherEduRoles);
    }
    bool hasChildren = false;
    for (CFriendUserInfo* child : data.GetFriendList()) {
        if (child->m_nRelMode != kRelModeChild)
            continue;
        hasChildren = true;
        if (child->m_nClassId == 0)
            continue;
        // The first zone whose parent is the child's class proves the class is known and supplies
        // the manager right. The entry itself stores the class id, not the id of that zone.
        CGroupInfo* found = nullptr;
        for (CGroupInfo* zone : data.GetZoneList()) {
            if (zone->m_nParentZoneId == child->m_nClassId)
                found = zone;
            if (found)
                break;
        }
        // Two children in one class, or a child in a class the teacher loop already added, must
        // give one entry only.
        const bool listed = std::any_of(
            m_classes.begin(), m_classes.end(),
            [&](const CClassSpaceClassEntry& entry) { return entry.zoneId == child->m_nClassId; });
        if (!found || listed)
            continue;
        const std::string name = GetNameServices().GetDisplayName(child->m_nClassId, true, true, nullptr);
        m_classes.push_back(
            {WithClassSuffix(name), child->m_nClassId, found->IsManager(data.HasGlobalLobbyPower())});
    }
    // A parent account without a child entry still acts as a parent.
    if ((hasChildren || userType == 2) && role != kClassSpaceTeacher)
        role = kClassSpaceParent;
    if (userType == 1) {
        role = kClassSpacePupil;
        addZones(kPupilEduRoles);
    }
    // Must be set before the first LoadFolder, which sends the role with the request, and before
    // UpdateTitle, which decides by it whether the title can be tapped.
    m_pManager->role = role;
}

// A class from the list is opened with zone kind 201 and its index. Any other zone known to the
// session gets index -1 and its own m_nModeForm as kind. Id 0 or an unknown zone gives false, on
// which onEnter closes the class space.
bool CClassSpaceScene::ChooseRequestedClass(int zoneId) {
    for (size_t i = 0; i < m_classes.size(); ++i) {
        if (m_classes[i].zoneId == zoneId) {
            m_nCurrentIndex = static_cast<int>(i);
            m_current = m_classes[i];
            m_pManager->zoneKind = 201;
            return true;
        }
    }
    vqSessionDataServices& data = GetSessionDataServices();
    CGroupInfo* zone = zoneId != 0 ? data.FindZone(zoneId) : nullptr;
    if (!zone)
        return false;
    m_nCurrentIndex = -1;
    m_pManager->zoneKind = zone->m_nModeForm;
    m_current = {WithClassSuffix(zone->GetDisplayName()), zoneId,
                 zone->IsManager(data.HasGlobalLobbyPower())};
    return true;
}

// Runs on each entry, not just the first, and hands over the engine scene that OfOpenSpace later
// asks the manager for.
void CClassSpaceScene::BindManager() {
    m_pManager->SetViewMode(CClassSpaceManagement::kFileView);
    m_pManager->SetClassSpaceScene(dynamic_cast<CCScene*>(getParent()));
    m_pManager->UpdateRunningCount();
}

// m_stack is the path from the root to the folder on display, for example root, A, B with B open.
// It is never empty after this, which OnListingReply relies on when it takes the last element.
void CClassSpaceScene::ResetToRoot() {
    m_folder = CClassSpaceFileInfo::Root(m_current.zoneId);
    m_stack.assign(1, m_folder);
    UpdateTitle();
}

// Gives null when any link is absent: no manager, no scene, or a user object of another type. It
// reads the scene's user object, not the user data that onEnter fills.
CClassSpaceScene* CClassSpaceScene::OfOpenSpace() {
    CClassSpaceManagement* manager = CClassSpaceManagement::Current();
    CCScene* scene = manager ? manager->GetClassSpaceScene() : nullptr;
    return scene ? dynamic_cast<CClassSpaceScene*>(scene->getUserObject()) : nullptr;
}

CListView* CClassSpaceScene::GetListView() const {
    return m_pList ? m_pList->listView : nullptr;
}

std::string CClassSpaceScene::GetTitle() const {
    return m_pTitle ? m_pTitle->title : std::string();
}

// Inside a folder the title shows the folder's name and cannot be tapped. At the root it becomes
// the class chooser only for a teacher in a zone of kind 201, and not when the list holds exactly
// one class.
void CClassSpaceScene::UpdateTitle() {
    if (m_folder.folder_id != 0) {
        m_pTitle->SetText(ShortenText(m_folder.res_name, kFolderTitleBytes).c_str());
        m_pTitle->setTouchEnabled(false);
        return;
    }
    const bool chooser =
        m_pManager->zoneKind == 201 && m_pManager->role == kClassSpaceTeacher && m_classes.size() != 1;
    const std::string title =
        chooser ? m_current.name + GetRscString("@classspace_cur_classname", "") : m_current.name;
    m_pTitle->SetText(title.c_str());
    m_pTitle->setTouchEnabled(chooser);
}

void CClassSpaceScene::UpdateTransferCount(int count) {
    // At zero or below the badge is hidden and its old number stays in the label, unseen.
    m_pBadge->setVisible(count >= 1);
    if (count >= 1)
        SetText(m_pBadge, "Label_33", std::to_string(count));
}

void CClassSpaceScene::ShowMessage(const char* key) {
    CloseMenus();
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

// ---- listing

void CClassSpaceScene::LoadFolder(int purpose, const std::string& searchText) {
    PendingListing listing;
    // Raising the number makes all earlier listings outdated at once, even those whose replies are
    // still to come.
    listing.seq = ++m_nListingSeq;
    listing.purpose = purpose;
    listing.zoneId = m_current.zoneId;
    // A copy, because m_folder can change before the reply arrives and the entries' paths are
    // built from the folder that was asked for.
    listing.folder = m_folder;
    m_listings.push_back(listing);
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    if (!vqClassSpaceRequests::ListFolder({this, httpresponse_selector(CClassSpaceScene::OnListingReply),
                                           reinterpret_cast<void*>(static_cast<intptr_t>(listing.seq))},
                                          m_current.zoneId, &searchText, m_pManager->role,
                                          m_folder.folder_id)) {
        // No reply will come for a request that was not sent, so its record must go, or IsListing
        // would stay true. The record is the newest one, hence pop_back.
        m_listings.pop_back();
        GetDialogServices().HideWaitingBox();
    }
}

void CClassSpaceScene::OnListingReply(int status, vqHttpResponse* response, void* userData) {
    const auto seq = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    auto found = std::find_if(m_listings.begin(), m_listings.end(),
                              [seq](const PendingListing& listing) { return listing.seq == seq; });
    if (found == m_listings.end())
        return;
    // Copied first, since erasing invalidates the iterator.
    const PendingListing listing = *found;
    m_listings.erase(found);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // Only the answer to the latest listing is shown: an older one would put one folder's entries
    // under another.
    if (seq != m_nListingSeq || m_bClosing)
        return;
    // Both directions are undone through the stack. Entering a folder had pushed it, so it is
    // popped again; going up had not popped yet, so the last element is still the folder the user
    // tried to leave. With root, A on the stack and a failed step up, m_folder returns to A. The
    // old rows stay on display.
    if (!reply) {
        if (listing.purpose == 1 && m_stack.size() > 1)
            m_stack.pop_back();
        m_folder = m_stack.back();
        UpdateTitle();
        if (m_bPendingUpload) {
            m_bPendingUpload = false;
            OnUploadClicked();
        }
        return;
    }
    // The open row is an index into the old m_shown and would point at an unrelated entry of the
    // new one.
    m_nOpenRow = -1;
    m_listing = CClassSpaceListing::Parse(reply, listing.folder.path);
    m_shown.clear();
    // m_listing keeps all parsed entries, m_shown those the role may see. Row indices refer to
    // m_shown.
    for (const CClassSpaceFileInfo& entry : m_listing) {
        if (!IsHiddenFromRole(entry))
            m_shown.push_back(entry);
    }
    m_pEmpty->setVisible(m_listing.empty());
    RebuildRows();
    m_pList->listView->ScrollToBeginning(false);
    // The folder being left comes off the stack only now, when its parent's listing has arrived.
    if (listing.purpose == 2 && m_stack.size() > 1)
        m_stack.pop_back();
    UpdateTitle();
    if (m_bPendingUpload) {
        m_bPendingUpload = false;
        OnUploadClicked();
    }
}

// Zone kinds without enforcement hide nothing. A manager sees everything only if the class itself
// is among the session's zones; the right taken over from a zone below a child's class is not
// enough, and the entry's mask is then tested.
bool CClassSpaceScene::IsHiddenFromRole(const CClassSpaceFileInfo& entry) const {
    if (!CClassSpaceRoleMask::IsEnforced(m_pManager->zoneKind))
        return false;
    const bool mine = GetSessionDataServices().FindZone(m_current.zoneId) != nullptr;
    if (mine && m_current.canManage)
        return false;
    return !CClassSpaceRoleMask::Allows(entry.oprate_role, m_pManager->role, CClassSpaceRoleMask::kView);
}

// The view test's exception for managers does not apply here; the decision rests on zone kind,
// mask and role.
bool CClassSpaceScene::MayDownload(const CClassSpaceFileInfo& entry) const {
    return CClassSpaceRoleMask::Permits(m_pManager->zoneKind, entry.oprate_role, m_pManager->role,
                                        CClassSpaceRoleMask::kDownload);
}

// The list is always rebuilt whole. With entry 1 open the cells are 0, 1, the action row, 2, so
// cell positions after the open row no longer equal entry indices.
void CClassSpaceScene::RebuildRows() {
    m_pList->listView->RemoveAllCells();
    for (size_t i = 0; i < m_shown.size(); ++i) {
        if (CLCBase* row = MakeRow(m_shown[i], static_cast<int>(i)))
            m_pList->AddItem(row, -1);
        if (static_cast<int>(i) == m_nOpenRow)
            if (CLCBase* actions = MakeActionRow(m_shown[i]))
                m_pList->AddItem(actions, -1);
    }
    m_pList->listView->Reload();
    m_pList->setVisible(true);
}

// The index goes into the user data of both the check box and the button, so the row stays valid
// only as long as m_shown keeps its order.
CLCBase* CClassSpaceScene::MakeRow(const CClassSpaceFileInfo& entry, int index) {
    CLCBase* row = CLCBase::Clone(m_pRowTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    ShowEntry(row, entry);
    if (auto* check = FindChildAs<CLCCheckButton>(row, "CheckBox_61")) {
        check->SetChecked(index == m_nOpenRow);
        check->event.SetHandler(this, event_selector(CClassSpaceScene::OnRowCheck),
                                reinterpret_cast<void*>(static_cast<intptr_t>(index)));
    }
    Bind(row, "Button_58", this, event_selector(CClassSpaceScene::OnRowButton), index);
    return row;
}

CLCBase* CClassSpaceScene::MakeActionRow(const CClassSpaceFileInfo& entry) {
    CLCBase* row = CLCBase::Clone(m_pActionTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    const SEL_EventHandler handler = event_selector(CClassSpaceScene::OnActionButton);
    // Buttons the user may not use are dimmed and stay without a handler.
    const bool download = MayDownload(entry);
    if (download)
        Bind(row, "download", this, handler, 0);
    Enable(row, "download", download);
    // Sharing is bound for everyone, while deleting and the further menu need the manager right.
    // The numbers 0 to 3 tell OnActionButton which button was pressed.
    Bind(row, "share", this, handler, 1);
    if (m_current.canManage) {
        Bind(row, "delete", this, handler, 2);
        Bind(row, "more", this, handler, 3);
    }
    Enable(row, "delete", m_current.canManage);
    Enable(row, "more", m_current.canManage);
    return row;
}

// The range test covers both -1 and an index beyond the list. The pointer leads into m_shown and
// must not be kept across a new listing.
const CClassSpaceFileInfo* CClassSpaceScene::Selected() const {
    return m_nOpenRow >= 0 && m_nOpenRow < static_cast<int>(m_shown.size())
               ? &m_shown[static_cast<size_t>(m_nOpenRow)]
               : nullptr;
}

// A file opens or closes its action row; any other entry is entered as a folder.
void CClassSpaceScene::OnRowTapped(int index) {
    if (index < 0 || index >= static_cast<int>(m_shown.size()))
        return;
    const CClassSpaceFileInfo entry = m_shown[static_cast<size_t>(index)];
    if (entry.IsFile()) {
        ToggleActionRow(index);
        return;
    }
    m_folder = entry;
    // From here on the path is the one the folder's children are parsed with, no longer that of
    // the folder as an entry of its parent.
    m_folder.path = entry.ChildPath();
    // Pushed before the request goes out; a failed reply with purpose 1 takes it off again.
    m_stack.push_back(m_folder);
    LoadFolder(1, "");
}

// At most one action row is open: the same index closes it, another index moves it.
void CClassSpaceScene::ToggleActionRow(int index) {
    m_nOpenRow = m_nOpenRow == index ? -1 : index;
    RebuildRows();
    // The action row sits one cell below its entry, so opening entry 2 scrolls to cell 3. No other
    // action row comes before it that could shift the count.
    if (m_nOpenRow >= 0)
        m_pList->listView->EnsureIndexVisible(m_nOpenRow + 1);
}

// ---- buttons

bool CClassSpaceScene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kBack:
            OnBackClicked(nullptr, 0);
            break;
        case kMultiChoice:
            // The screen factory may be unset, in which case null is handed to PushOrTell instead
            // of a scene.
            if (!m_shown.empty()) {
                const auto& multiChoice = vqClassSpaceScreenFactories::Get().multiChoice;
                vqAppEntryFactories::PushOrTell(multiChoice ? multiChoice(m_current, m_folder) : nullptr,
                                                PageLabel());
            }
            break;
        case kTitle:
            ShowClassChooser();
            break;
        case kNewFolder:
            OnNewFolderClicked();
            break;
        case kSearch: {
            // GetText may give null, which must not reach the string. Text of blanks alone counts
            // as empty and starts no search.
            const std::string text = TrimBlanks(m_pSearch->GetText() ? m_pSearch->GetText() : "");
            if (text.empty()) {
                ShowMessage("@inputSearch");
                break;
            }
            m_bSearching = true;
            m_strSearch = text;
            SetText(m_pEmpty, "Label_11", GetRscString("@classspace_no_file_2", ""));
            m_pMultiChoice->setVisible(false);
            // Purpose 0 leaves the stack alone, so ending the search can list the same folder
            // again.
            LoadFolder(0, text);
            break;
        }
        case kTransfers:
            m_pManager->ShowScene(CClassSpaceManagement::kTransferView);
            break;
        case kUpload:
            OnUploadClicked();
            break;
        default:
            break;
    }
    return true;
}

// Takes back what the search button changed, but requests nothing: the results stay on display
// until the caller loads the folder.
void CClassSpaceScene::LeaveSearch() {
    m_bSearching = false;
    m_strSearch.clear();
    SetText(m_pEmpty, "Label_11", GetRscString("@classspace_no_file_1", ""));
    m_pSearch->SetText("");
    m_pMultiChoice->setVisible(true);
}

void CClassSpaceScene::OnBackClicked(CCObject*, int) {
    if (m_bClosing)
        return;
    // Search comes before the root test, so Back during a search at the root ends the search and
    // does not close the class space.
    if (m_bSearching) {
        LeaveSearch();
        LoadFolder(0, "");
        return;
    }
    if (m_folder.folder_id == 0 || m_stack.size() < 2) {
        Close();
        return;
    }
    // m_folder moves up at once, the stack only with the reply. With root, A, B a second Back
    // before the reply picks A again; the first reply is then outdated and only the second pops B,
    // so the stack loses one folder, not two.
    m_folder = m_stack[m_stack.size() - 2];
    LoadFolder(2, "");
}

// The flag keeps a second call from releasing again. After this m_pManager is null, so methods
// that use it must not run; the entry, reply and Back handlers test m_bClosing for that reason.
void CClassSpaceScene::Close() {
    if (m_bClosing)
        return;
    m_bClosing = true;
    CloseMenus();
    // The manager's end pops the class space.
    CC_SAFE_RELEASE_NULL(m_pManager);
}

bool CClassSpaceScene::OnRowButton(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        OnRowTapped(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

// The check box opens the action row for folders as well, whereas tapping a folder's row button
// enters it.
bool CClassSpaceScene::OnRowCheck(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        ToggleActionRow(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}
