/*
 * Lets the user tick friends or members of a zone and passes the chosen ids on to a new group, an
 * existing zone or a group send. FirstEnter takes the request and its kind from the opener.
 * Rebuild then turns the tab, the opened group and the search text into candidates for m_pages,
 * and ShowPage makes list cells from one page of them. The picks in m_chosen outlive changes of
 * tab, group and search, so they add up across lists. Confirm branches on the kind, and a finished
 * zone change comes back through Complete.
 */
#include "features/contacts/picker/vqFriendAidesSelectUserScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqSpaceCodeDialog.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/contacts/aides/vqFriendAidesChatScene.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/ImageView.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "features/contacts/members/vqMemberSortRecord.h"
#include "features/contacts/picker/vqPickerRequest.h"
#include "features/contacts/picker/vqZoneChangeRequest.h"
#include "features/contacts/vqContactScreens.h"
#include "features/contacts/vqFriendListBaseScene.h"
#include "features/contacts/vqNamedLayout.h"
#include "features/contacts/vqPopOwnScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqNodeGeometry.h"
#include "runtime/vqStringFunctions.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqTextUtilities.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCBaseLayer.h"
#include "ui/widgets/vqTextEntry.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
constexpr int kOkButton = 1000;
constexpr int kQuestionFlags = 0x2003;
// The first box is the one that works. SetUpTabs hides the other two.
constexpr const char* kSelectAllBoxes[] = {"CheckBox_55", "CheckBox_55_0", "CheckBox_55_1"};
// Indexed by the tab value, so the order must match kFriends and kGroups.
constexpr const char* kTabBoxes[] = {"CheckBox_42", "CheckBox_42_0"};

// Sorts a name under A to Z: "bx" gives 'B', while "7up", an empty text or a first byte outside
// ASCII letters gives '#'.
char LetterOf(const std::string& initials) {
    const char first = initials.empty() ? '#' : initials[0];
    const char upper = first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
    return upper >= 'A' && upper <= 'Z' ? upper : '#';
}

// Friends with this relation mode are left out of the friend rows and of select-all.
bool Listed(const CFriendUserInfo* info) {
    return info->m_nRelMode != CFriendUserInfo::kRelMode1001;
}

bool Starred(const CFriendUserInfo* info) {
    return info->m_nStar != 0 || info->m_nRelMode == 201 || info->m_nRelMode == 103;
}

// The remark follows the name in brackets, as in "Name(Remark)". Without one the plain name
// stands.
std::string FriendName(const CFriendUserInfo* info) {
    return info->m_strRemark.empty() ? info->m_strUserName
                                     : info->m_strUserName + "(" + info->m_strRemark + ")";
}

bool Contains(const std::string& text, const std::string& word) {
    return FindNoCase(text.c_str(), word.c_str()) != nullptr;
}

// Groups the user manages may take a group send; chat groups never do.
bool OffersGroup(const CGroupInfo* zone, int kind) {
    const int form = zone->m_nModeForm;
    if (form == 210 || form == 310)
        return false;
    // The forms above are barred for every kind. Other kinds than the group send take the rest
    // without asking whether the user manages them.
    if (kind != vqFriendAidesSelectUserScene::kGroupSend)
        return true;
    return form != 301 && form != 330 && zone->IsManager(GetSessionDataServices().HasGlobalLobbyPower());
}

int LoginUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

vqFriendAidesSelectUserScene* vqFriendAidesSelectUserScene::create() {
    auto* screen = new vqFriendAidesSelectUserScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqFriendAidesSelectUserScene::SceneFor(CEasyScene* opener) {
    return SceneFor(opener, 0);
}

CCScene* vqFriendAidesSelectUserScene::SceneFor(CEasyScene* opener, int presetZone) {
    vqFriendAidesSelectUserScene* picker = create();
    CCScene* scene = picker ? SceneHolding(picker) : nullptr;
    if (!scene)
        return nullptr;
    // Both the opener and a preset group must be in place before the scene is entered, because
    // FirstEnter reads the request from the opener and fills the list for the group.
    picker->m_pOpener = opener;
    if (presetZone > 0)
        picker->OpenFixedGroup(presetZone);
    scene->setUserData(opener);
    return scene;
}

vqFriendAidesSelectUserScene::~vqFriendAidesSelectUserScene() {
    // The callback given to m_pChange holds this screen. It is cut off before the release, since
    // the object may live on if something else still retains it. The pointer is null when init
    // failed early.
    if (m_pChange)
        m_pChange->Detach();
    CC_SAFE_RELEASE(m_pChange);
    CC_SAFE_RELEASE(m_pSearch);
}

bool vqFriendAidesSelectUserScene::init() {
    if (!CEasyScene::init() || !vqLoadNamedLayout(this, kLayout, vqLayoutAs::Widgets) || !KeepTemplates()) {
        CCLog("group member picker: cannot load %s", kLayout);
        return false;
    }
    auto* back = dynamic_cast<ui::Button*>(vqFindWidget(layoutRoot, "return"));
    auto* confirm = dynamic_cast<ui::Button*>(vqFindWidget(layoutRoot, "new_group_0"));
    auto* field =
        dynamic_cast<ui::TextField*>(vqFindWidget(vqFindWidget(layoutRoot, "panel_search_0"), "search"));
    m_pSelectAll = dynamic_cast<ui::CheckBox*>(vqFindWidget(layoutRoot, kSelectAllBoxes[0]));
    // The screen cannot work without these four, so init fails here. Tabs, headings and titles are
    // looked up with a null test and may be missing.
    if (!back || !confirm || !field || !m_pSelectAll) {
        CCLog("group member picker: %s lacks a widget", kLayout);
        return false;
    }
    back->addTouchEventListener(this, toucheventselector(vqFriendAidesSelectUserScene::OnBackTouched));
    confirm->addTouchEventListener(this, toucheventselector(vqFriendAidesSelectUserScene::OnConfirmTouched));
    SetUpTabs();
    m_pSearch = vqTextEntry::create(field);
    // Kept beyond the autorelease pool, and matched by the release in the destructor. The same
    // goes for m_pChange below.
    m_pSearch->retain();
    m_pSearch->SetEventHandler([this](vqTextEntry* entry, int event) {
        if (event == vqTextEntry::kTextChanged)
            Search(entry->GetText());
    });
    // Confirm and OnCode start the change, and Complete runs with the zone id when it reports
    // success through this callback.
    m_pChange = vqZoneChangeRequest::create([this](int zoneId) { Complete(zoneId); }, nullptr);
    m_pChange->retain();
    m_pChange->SetForceMemberRead(true);
    return true;
}

// Finds the sample widgets of the layout that each row is made from, and hides them so that they
// do not show as rows themselves. The five samples and their panel are required, and the rest of
// the hidden widgets are optional.
bool vqFriendAidesSelectUserScene::KeepTemplates() {
    ui::Widget* space = vqFindWidget(layoutRoot, "panel_space");
    m_templates.stars = vqFindWidget(space, "panel_stars");
    m_templates.letter = vqFindWidget(space, "panel_a");
    m_templates.user = vqFindWidget(space, "button_friend");
    m_templates.lastUser = vqFindWidget(space, "button_friend_1_0");
    m_templates.group = vqFindWidget(space, "button_new_friends2_1");
    auto* letters = dynamic_cast<ui::ImageView*>(vqFindWidget(layoutRoot, "A"));
    // Both a missing widget and a null file name end as an empty string, as a std::string must not
    // be built from null.
    m_templates.letterPicture = letters && letters->getTextureFileName() ? letters->getTextureFileName() : "";
    for (ui::Widget* hidden :
         {m_templates.stars, m_templates.letter, m_templates.user, m_templates.lastUser, m_templates.group,
          vqFindWidget(layoutRoot, "Panel_63"), vqFindWidget(layoutRoot, "panel_stars_0_0"),
          vqFindWidget(layoutRoot, "enlarge"), vqFindWidget(layoutRoot, "stars"),
          static_cast<ui::Widget*>(letters)}) {
        if (hidden)
            hidden->setVisible(false);
    }
    return space && m_templates.stars && m_templates.letter && m_templates.user && m_templates.lastUser &&
           m_templates.group;
}

void vqFriendAidesSelectUserScene::SetUpTabs() {
    for (int tab = kFriends; tab <= kGroups; ++tab) {
        if (auto* box = dynamic_cast<ui::CheckBox*>(vqFindWidget(layoutRoot, kTabBoxes[tab]))) {
            // The tag carries the tab value, so one handler serves both boxes and Rebuild's choice
            // of list follows from it. A missing box is just left out of m_tabs.
            box->setTag(tab);
            box->setSelectedState(tab == kFriends);
            box->addEventListenerCheckBox(
                this, checkboxselectedeventselector(vqFriendAidesSelectUserScene::OnTabToggled));
            m_tabs.push_back(box);
        }
    }
    for (const char* name : kSelectAllBoxes) {
        if (auto* box = dynamic_cast<ui::CheckBox*>(vqFindWidget(layoutRoot, name))) {
            box->setSelectedState(false);
        }
    }
    for (const char* hidden : {"CheckBox_55_0", "CheckBox_55_1", "classify_0", "classify_1"}) {
        if (ui::Widget* widget = vqFindWidget(layoutRoot, hidden))
            widget->setVisible(false);
    }
    m_pSelectAll->addEventListenerCheckBox(
        this, checkboxselectedeventselector(vqFriendAidesSelectUserScene::OnSelectAllToggled));
}

// Opens the picker directly on the members of one zone. m_bFixedGroup makes Back leave the screen,
// as there is no list of groups to return to.
void vqFriendAidesSelectUserScene::OpenFixedGroup(int zoneId) {
    m_nGroup = zoneId;
    m_nTab = kGroups;
    m_bFixedGroup = zoneId > 0;
}

void vqFriendAidesSelectUserScene::onEnter() {
    // Coming back from a scene pushed on top must not run this again, or the picks would be
    // replaced by the opener's list.
    if (IsFirstEnter())
        FirstEnter();
    CEasyScene::onEnter();
}

void vqFriendAidesSelectUserScene::FirstEnter() {
    m_pRequest = m_pOpener ? m_pOpener->GetPickerRequest(0) : nullptr;
    // Without a request the screen stays empty, and Confirm does nothing. Past this line m_pOpener
    // is not null.
    if (!m_pRequest || !MakeList())
        return;
    if (m_pRequest->userIds)
        m_chosen = *m_pRequest->userIds;
    m_nKind = m_pOpener->GetPickerKind();
    // From kZoneKindsFrom upwards the kind is itself a zone id. The ids handed in are then members
    // already there: they move to m_existing, which shows them ticked and keeps them from being
    // toggled, and the kind becomes kAddToZone.
    if (m_nKind >= kZoneKindsFrom) {
        m_existing = std::move(m_chosen);
        // A vector that was moved from has no promised content, so it is emptied explicitly.
        m_chosen.clear();
        m_nZoneId = m_nKind;
        m_nKind = kAddToZone;
    }
    if (m_nKind > 0) {
        if (auto* title = dynamic_cast<ui::Label*>(vqFindWidget(layoutRoot, "top_z")))
            title->setText(GetRscString("@groupcreat_title", ""));
        if (auto* confirm = dynamic_cast<ui::Button*>(vqFindWidget(layoutRoot, "new_group_0")))
            confirm->setTitleText(GetRscString("@btntxt_ok", ""));
    }
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Pupils and parents get no tabs, so they cannot switch between friends and groups.
    if (user && (user->m_nUserRole == kPupilRole || user->m_nUserRole == kParentRole))
        ShiftForTabs(true);
    // A preset group has changed m_nTab since SetUpTabs ticked the friends box, so the boxes are
    // brought in line here.
    for (ui::CheckBox* box : m_tabs)
        box->setSelectedState(box->getTag() == m_nTab);
    Rebuild(true);
}

// Puts a list over the area of "panel_space". Its order of -1 lies above the white background at
// -10 and below children at 0.
bool vqFriendAidesSelectUserScene::MakeList() {
    if (CLCBaseLayer* background = CLCBaseLayer::create()) {
        background->setColor(ccc3(255, 255, 255));
        background->setOpacity(255);
        background->setContentSize(CCDirector::sharedDirector()->getVisibleSize());
        addChild(background, -10);
    }
    CCPoint origin;
    CCSize size;
    GetNodeScreenRect(vqFindWidget(layoutRoot, "panel_space"), &origin, &size);
    CListView* list = CListView::create();
    if (!list || !list->InitWithViewSize(size, CListView::kDirectionVertical, 0))
        return false;
    list->setAnchorPoint(CCPointZero);
    list->setPosition(origin);
    list->SetHandler(this, event_selector(vqFriendAidesSelectUserScene::OnListEvent), nullptr);
    addChild(list, -1);
    m_pList = list;
    return true;
}

// Without the tabs the search, the select-all bar and the list move up into their place.
void vqFriendAidesSelectUserScene::ShiftForTabs(bool hidden) {
    ui::Widget* tabs = vqFindWidget(layoutRoot, "Panel_45");
    // A repeated call with the same state must stop here, or the widgets would be shifted twice.
    if (!tabs || hidden == m_bTabsHidden)
        return;
    m_bTabsHidden = hidden;
    tabs->setVisible(!hidden);
    // With tabs 80 high, hiding them moves the widgets by +80, which is up, and showing them moves
    // them back by -80.
    const float shift = hidden ? tabs->getSize().height : -tabs->getSize().height;
    for (const char* name : {"panel_search_0", "panel_stars_0_0", "panel_stars_0"}) {
        if (ui::Widget* widget = vqFindWidget(layoutRoot, name))
            widget->setPositionY(widget->getPositionY() + shift);
    }
    if (m_pList) {
        CCSize size = m_pList->getViewSize();
        // The list is sized in screen units and the layout in its own, so the shift is scaled: 80
        // at a scale of 1.5 makes the list 120 taller. Its position is its lower left corner, so
        // it grows upwards.
        size.height += shift * layoutScaleY;
        m_pList->setViewSize(size);
    }
}

// With reset the candidates are gathered anew and the list starts over. Without it the next page
// is added below the rows already shown.
void vqFriendAidesSelectUserScene::Rebuild(bool reset) {
    if (!m_pList || !m_pRequest)
        return;
    ui::Widget* selectAll = vqFindWidget(layoutRoot, "panel_stars_0");
    ui::Widget* groupsHeading = vqFindWidget(layoutRoot, "panel_stars_0_0");
    // The groups tab has two views: the list of zones while m_nGroup is 0, and the members of one
    // zone otherwise. Select-all is hidden in the first, where rows are zones and not users.
    const bool groups = m_nTab == kGroups && m_nGroup == 0;
    if (selectAll)
        selectAll->setVisible(!groups);
    if (groupsHeading)
        groupsHeading->setVisible(groups);
    const bool firstPage = reset || m_pages.Shown() == 0;
    if (reset) {
        if (m_nTab == kFriends)
            SetHint("@groupchat_search_friend_title");
        else if (groups)
            SetHint("@groupchat_search_group_title");
        else
            SetHint("@groupchat_search_groupfriend_title");
        // An opened group takes the place of the tabs. Back shows them again when it returns to
        // the zones.
        if (m_nTab == kGroups && m_nGroup != 0)
            ShiftForTabs(true);
        if (m_nTab == kFriends)
            FillFriends(true);
        else if (groups)
            FillGroups();
        else
            FillMembers();
    }
    std::vector<vqSelectRowPages::Row> rows;
    // Starred friends go above the first page and are not part of m_pages. They come again under
    // their letter, so one user may have two rows. A search leaves this section out.
    if (firstPage && m_nTab == kFriends && m_strSearch.empty()) {
        rows.push_back({vqSelectRowPages::kStarsHeading, 0, "", false});
        for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList()) {
            if (Starred(info))
                rows.push_back({vqSelectRowPages::kUser, info->m_nUserId, FriendName(info), false});
        }
    }
    for (vqSelectRowPages::Row& row : m_pages.NextPage())
        rows.push_back(std::move(row));
    ShowPage(std::move(rows), reset);
}

void vqFriendAidesSelectUserScene::SetHint(const char* key) {
    // While a search text is set, the hint is left as it is.
    if (!m_strSearch.empty())
        return;
    if (auto* field = dynamic_cast<ui::TextField*>(vqFindWidget(layoutRoot, "search")))
        field->setPlaceHolder(GetRscString(key, ""));
}

void vqFriendAidesSelectUserScene::FillFriends(bool) {
    std::vector<vqSelectRowPages::Candidate> candidates;
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList()) {
        if (!Listed(info))
            continue;
        // A search word may match the name or the initials, without regard to case.
        if (!m_strSearch.empty() && !Contains(info->m_strUserName, m_strSearch) &&
            !Contains(info->m_strInitials, m_strSearch))
            continue;
        candidates.push_back({info->m_nUserId, FriendName(info), LetterOf(info->m_strInitials)});
    }
    m_pages.Reset(std::move(candidates), vqSelectRowPages::kUser, m_strSearch.empty());
}

void vqFriendAidesSelectUserScene::FillGroups() {
    std::vector<vqSelectRowPages::Candidate> candidates;
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList()) {
        // The zones are not sorted by letter, so all of them carry '#'.
        if (OffersGroup(zone, m_nKind) && (m_strSearch.empty() || Contains(zone->m_strZoneName, m_strSearch)))
            candidates.push_back({zone->m_nZoneId, zone->m_strZoneName, '#'});
    }
    m_pages.Reset(std::move(candidates), vqSelectRowPages::kGroup, false);
}

// Members not at hand yet are read first; the list fills again when they come.
void vqFriendAidesSelectUserScene::FillMembers() {
    std::vector<vqSelectRowPages::Candidate> candidates;
    CGroupInfo* zone = GetSessionDataServices().FindZone(m_nGroup);
    if (zone && !zone->LoadMembersFromCache()) {
        m_membersRead.read(
            zone, [this](int result) { OnMembersRead(result); }, true);
        // The list is emptied for now, since the Reset below runs with no candidates.
        // OnMembersRead fills it later, and after a failed read it stays empty.
        zone = nullptr;
    }
    std::vector<vqMemberSortRecord> records;
    for (CGroupUserInfo* member : zone ? zone->Members() : std::vector<CGroupUserInfo*>()) {
        // The login user is left out of the members, both here and in ListedUsers, so select-all
        // cannot pick a user who has no row.
        if (member->m_nUserId == LoginUserId())
            continue;
        vqMemberSortRecord record;
        record.name = member->GetDisplayName();
        record.initials = GetPinyinInitialsUtf8(record.name, '#');
        record.userId = member->m_nUserId;
        if (m_strSearch.empty() || Contains(record.name, m_strSearch) ||
            Contains(record.initials, m_strSearch))
            records.push_back(std::move(record));
    }
    // Records that compare equal keep the order they have in the zone.
    std::stable_sort(records.begin(), records.end(), vqMemberSortRecord::Less);
    for (const vqMemberSortRecord& record : records)
        candidates.push_back({record.userId, record.name, record.Letter()});
    m_pages.Reset(std::move(candidates), vqSelectRowPages::kUser, m_strSearch.empty());
}

void vqFriendAidesSelectUserScene::OnMembersRead(int result) {
    // The user may have gone back to the zones or to another tab during the read. The list is then
    // not a member list any more and is left alone.
    if (result == 0 && m_nGroup != 0)
        Rebuild(true);
}

void vqFriendAidesSelectUserScene::ShowPage(std::vector<vqSelectRowPages::Row> rows, bool reset) {
    if (reset) {
        m_pList->RemoveAllCells();
        // The stored control pointers belong to the removed cells, so both lists must be emptied
        // together.
        m_rows.clear();
    }
    for (vqSelectRowPages::Row& row : rows) {
        const bool user = row.kind == vqSelectRowPages::kUser;
        // The value of a group row is a zone id, which could equal a user id, so ticks are looked
        // up for user rows only.
        CLCBase* control = vqSelectPanelItem::Make(m_templates, row, user && IsChosen(row.value),
                                                   user && IsExisting(row.value));
        // A row without a control is dropped from m_rows as well, which keeps the pairs in step
        // with the list.
        if (!control)
            continue;
        m_pList->AddNode(control);
        m_rows.emplace_back(control, std::move(row));
    }
    // A new list starts at the top, while a further page must not move what the user is reading.
    if (reset)
        m_pList->Reload();
    else
        m_pList->ReloadKeepPosition();
    // When the list asks for more it sends kShowNext, which leads through NextPage back to
    // Rebuild.
    m_pList->EnableShowNext(m_pages.HasMore());
    if (reset)
        m_pList->ScrollToBeginning(false);
}

void vqFriendAidesSelectUserScene::NextPage() {
    if (m_pages.HasMore())
        Rebuild(false);
}

// Gives the kind and value of each row in order, with 0 as the value of headings.
std::vector<std::pair<int, int>> vqFriendAidesSelectUserScene::ShownRows() const {
    std::vector<std::pair<int, int>> shown;
    for (const auto& [control, row] : m_rows)
        shown.emplace_back(
            row.kind,
            row.kind == vqSelectRowPages::kUser || row.kind == vqSelectRowPages::kGroup ? row.value : 0);
    return shown;
}

bool vqFriendAidesSelectUserScene::IsExisting(int userId) const {
    return std::find(m_existing.begin(), m_existing.end(), userId) != m_existing.end();
}

bool vqFriendAidesSelectUserScene::IsChosen(int userId) const {
    return std::find(m_chosen.begin(), m_chosen.end(), userId) != m_chosen.end();
}

void vqFriendAidesSelectUserScene::ToggleUser(int userId) {
    // Members already in the zone stay ticked and cannot be taken out here.
    if (userId <= 0 || IsExisting(userId))
        return;
    auto found = std::find(m_chosen.begin(), m_chosen.end(), userId);
    if (found != m_chosen.end())
        m_chosen.erase(found);
    else
        m_chosen.push_back(userId);
    SetConfirmTitle("@groupcreat_button_no");
    RefreshRows();
}

// Every user the tab or the opened group lists, whatever the page and the search show.
std::vector<int> vqFriendAidesSelectUserScene::ListedUsers() const {
    std::vector<int> users;
    // An opened group comes before the tab. A zone that is no longer known gives an empty list,
    // not the friends.
    if (m_nGroup != 0) {
        CGroupInfo* zone = GetSessionDataServices().FindZone(m_nGroup);
        for (CGroupUserInfo* member : zone ? zone->Members() : std::vector<CGroupUserInfo*>()) {
            if (member->m_nUserId != LoginUserId())
                users.push_back(member->m_nUserId);
        }
        return users;
    }
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList()) {
        if (Listed(info))
            users.push_back(info->m_nUserId);
    }
    return users;
}

// The own flag decides, and the box is set to match it. Only listed users are touched: with {1,9}
// chosen and 1 and 2 listed, switching on gives {1,9,2} and switching off gives {9}, so picks from
// other lists stay.
void vqFriendAidesSelectUserScene::ToggleSelectAll() {
    m_bSelectAll = !m_bSelectAll;
    m_pSelectAll->setSelectedState(m_bSelectAll);
    for (int id : ListedUsers()) {
        if (m_bSelectAll && !IsChosen(id) && !IsExisting(id))
            m_chosen.push_back(id);
        else if (!m_bSelectAll)
            m_chosen.erase(std::remove(m_chosen.begin(), m_chosen.end(), id), m_chosen.end());
    }
    SetConfirmTitle("@btntxt_ok");
    RefreshRows();
}

// Changes the ticks in place, without a rebuild, so the list keeps its scroll position. It walks
// every row, which also keeps a starred friend's two rows alike.
void vqFriendAidesSelectUserScene::RefreshRows() {
    for (const auto& [control, row] : m_rows) {
        if (row.kind == vqSelectRowPages::kUser)
            vqSelectPanelItem::ShowChosen(control, IsChosen(row.value) || IsExisting(row.value));
    }
}

void vqFriendAidesSelectUserScene::SetConfirmTitle(const char* noneKey) {
    auto* confirm = dynamic_cast<ui::Button*>(vqFindWidget(layoutRoot, "new_group_0"));
    if (!confirm)
        return;
    char title[256];
    // The text table supplies the format, so its entry must take exactly one int. With the default
    // "(%d)" three picks give "(3)". Existing members are not counted, and longer text is cut to
    // fit.
    std::snprintf(title, sizeof title, GetRscString("@groupcreat_button", "(%d)"),
                  static_cast<int>(m_chosen.size()));
    confirm->setTitleText(m_chosen.empty() ? GetRscString(noneKey, "") : title);
}

std::string vqFriendAidesSelectUserScene::ConfirmTitle() const {
    auto* confirm = dynamic_cast<ui::Button*>(vqFindWidget(layoutRoot, "new_group_0"));
    return confirm && confirm->getTitleText() ? confirm->getTitleText() : "";
}

void vqFriendAidesSelectUserScene::ClearSearchAndSelectAll() {
    // Emptied before the entry is, so that a change event from SetText finds the same text in
    // Search and starts no extra rebuild. The picks in m_chosen are kept.
    m_strSearch.clear();
    m_pSearch->SetText("");
    m_bSelectAll = false;
    m_pSelectAll->setSelectedState(false);
}

void vqFriendAidesSelectUserScene::SelectTab(int tab) {
    // Done even for the tab already open, because a tap on its box has unticked it.
    for (ui::CheckBox* box : m_tabs)
        box->setSelectedState(box->getTag() == tab);
    if (tab == m_nTab)
        return;
    m_nTab = tab;
    // A group opened on the other tab is closed, or the member list would be mixed with the wrong
    // tab.
    m_nGroup = 0;
    ClearSearchAndSelectAll();
    Rebuild(true);
}

// m_bFixedGroup stays as it was, so from a group opened by a tap Back returns to the zones.
void vqFriendAidesSelectUserScene::OpenGroup(int zoneId) {
    m_nGroup = zoneId;
    ClearSearchAndSelectAll();
    Rebuild(true);
}

void vqFriendAidesSelectUserScene::Search(const std::string& text) {
    // Events that leave the text the same must not throw away the pages already loaded.
    if (text == m_strSearch)
        return;
    m_strSearch = text;
    Rebuild(true);
}

void vqFriendAidesSelectUserScene::keyBackClicked() {
    Back();
}

void vqFriendAidesSelectUserScene::Back() {
    // With no opened group, or with one fixed by the opener, there is no earlier view and the
    // screen closes. Otherwise Back goes one step up to the zones.
    if (m_nGroup == 0 || m_bFixedGroup) {
        vqPopOwnScene(this);
        return;
    }
    ShiftForTabs(false);
    m_nGroup = 0;
    ClearSearchAndSelectAll();
    Rebuild(true);
}

void vqFriendAidesSelectUserScene::Confirm() {
    // While a zone change is under way a second tap is ignored, so the change is not sent twice.
    if (!m_pRequest || m_pChange->Busy())
        return;
    // The opener's list is overwritten only when something is chosen. An empty choice leaves it as
    // it was.
    if (!m_chosen.empty() && m_pRequest->userIds)
        *m_pRequest->userIds = m_chosen;
    // A new group may be empty, but the user is asked first. The other kinds need at least one
    // pick and get a message instead.
    if (m_chosen.empty() && m_nKind == kNewGroup) {
        GetDialogServices().ShowMsgBox(GetMsgString("@create_emptygroup_yes_or_no", ""),
                                       GetRscString("@but_create", ""), kQuestionFlags, this,
                                       msgbox_selector(vqFriendAidesSelectUserScene::OnEmptyGroupAnswered));
    } else if (m_nKind == kNewGroup) {
        OpenCodeDialog();
    } else if (m_chosen.empty()) {
        Tell(m_nKind == kAddToZone ? "@groupadd_empty" : "@groupchat_no_member_error");
    } else if (m_nKind == kAddToZone) {
        m_pChange->Add(m_nZoneId, m_chosen);
    } else {
        // The group send's compose screen takes the receivers from the opener's list.
        vqContactScreens::PushOrTell(vqFriendAidesChatScene::SceneForPicked(m_chosen), "@contacts_aides");
    }
}

void vqFriendAidesSelectUserScene::OnEmptyGroupAnswered(int, int buttonId, void*, void*) {
    // Any other button leaves the picker open with nothing changed.
    if (buttonId == kOkButton)
        OpenCodeDialog();
}

void vqFriendAidesSelectUserScene::Tell(const char* msgKey) {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMsgBox(GetMsgString(msgKey, ""), nullptr, 1, nullptr, nullptr);
}

vqSpaceCodeDialog* vqFriendAidesSelectUserScene::CodeDialog() const {
    return m_dialog.Open();
}

void vqFriendAidesSelectUserScene::OpenCodeDialog() {
    // The entered code comes back through OnCode, which builds the group from the picks at that
    // moment.
    m_dialog.Show(rootControl, layoutScaleX, layoutScaleY, [this](const std::string& code) { OnCode(code); });
}

void vqFriendAidesSelectUserScene::OnCode(const std::string& code) {
    // The list may be empty here, after the user agreed to an empty group.
    m_pChange->Build(code, m_chosen);
}

// The opener's completion takes over; else the picker closes back to it (past the label list's screen).
void vqFriendAidesSelectUserScene::Complete(int zoneId) {
    m_nZoneId = zoneId;
    // The opener is asked again, this time with the kind, so it can answer with another request
    // than the one read in FirstEnter.
    vqPickerRequest* done = m_pOpener ? m_pOpener->GetPickerRequest(m_nKind) : nullptr;
    if (done && done->callback) {
        done->callback(m_pOpener, zoneId);
        // The callback decides which screen comes next. Nothing of this picker is used after it,
        // as it may have closed the picker.
        return;
    }
    if (m_nKind == kAfterLabel)
        CCDirector::sharedDirector()->popScene();
    CCDirector::sharedDirector()->popScene();
}

// Handles two events: the wish for a further page and a tap on a row. Others, and a tap without a
// control, are answered with true and ignored.
bool vqFriendAidesSelectUserScene::OnListEvent(int id, void* p1, void*, void*) {
    if (id == CListView::kShowNext) {
        NextPage();
        return true;
    }
    if (id != CListView::kRowTapped || !p1)
        return true;
    for (const auto& [control, row] : m_rows) {
        if (control != p1)
            continue;
        if (row.kind == vqSelectRowPages::kUser)
            ToggleUser(row.value);
        else if (row.kind == vqSelectRowPages::kGroup)
            OpenGroup(row.value);
        // The loop must end at once. OpenGroup rebuilds the list and empties m_rows, so going on
        // would use an iterator and a row that no longer exist.
        break;
    }
    return true;
}

// The event type is not needed, because SelectTab sets all the boxes itself whether this one was
// ticked or unticked.
void vqFriendAidesSelectUserScene::OnTabToggled(CCObject* sender, ui::CheckBoxEventType) {
    SelectTab(static_cast<CCNode*>(sender)->getTag());
}

void vqFriendAidesSelectUserScene::OnSelectAllToggled(CCObject*, ui::CheckBoxEventType) {
    ToggleSelectAll();
}

void vqFriendAidesSelectUserScene::OnBackTouched(CCObject*, int type) {
    // A touch also reports its beginning and its moves. Acting on the end alone makes one tap one
    // step back.
    if (type == ui::TOUCH_EVENT_ENDED)
        Back();
}

void vqFriendAidesSelectUserScene::OnConfirmTouched(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        Confirm();
}
