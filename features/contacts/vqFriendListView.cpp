/*
 * Fills a list in two stages: the adding methods collect rows in m_fill, then ApplyFill() changes
 * the cells only where the new rows differ from the old. Each reload method runs from
 * BeginFilling() to EndFilling(), which also lays the rows out, scrolls to the beginning and
 * passes the heading letters to the quick bar. The heights summed on the way serve to decide
 * whether a spacer is needed above the tab bar. initWithScene() has to come first, as it sets the
 * owner, the view size and the spacers. Taps return through OnCellClicked(), which goes by the
 * kind of the row's record.
 */
#include "features/contacts/vqFriendListView.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "features/contacts/vqContactScreens.h"
#include "features/contacts/vqFriendListBaseScene.h"
#include "features/contacts/vqFriendObject.h"
#include "features/contacts/vqFriendQuickBar.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNodeGeometry.h"
#include "runtime/vqTextUtilities.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cstring>

using namespace cocos2d;

namespace {

constexpr int kPupilRole = 1;
constexpr int kRoleWithoutOrganisation = 4;

// Two relation modes count as starred even when m_nStar is 0.
bool IsStarFriend(const CFriendUserInfo* info) {
    return info->m_nStar != 0 || info->m_nRelMode == CFriendUserInfo::kRelModeClass ||
           info->m_nRelMode == 103;
}

bool IsService(const CFriendUserInfo* info) {
    return info->m_nRelMode == CFriendUserInfo::kRelMode1001;
}

// The heading letter of initials: their first character from "A" on, else "#".
char HeadingLetter(const std::string& initials) {
    // Empty initials give 0 and so "#". Being signed, a byte from 0x80 up is negative and gives
    // "#" too, while a lower-case "b" passes and makes a heading of its own, apart from "B".
    const auto first = static_cast<signed char>(initials.empty() ? 0 : initials[0]);
    return first >= 'A' ? static_cast<char>(first) : '#';
}

// Signed bytes, character by character; a prefix is not smaller than what it begins.
bool InitialsBefore(const std::string& a, const std::string& b) {
    const size_t length = std::min(a.size(), b.size());
    for (size_t i = 0; i < length; ++i) {
        const auto x = static_cast<signed char>(a[i]);
        const auto y = static_cast<signed char>(b[i]);
        if (x != y)
            return x < y;
    }
    return false;
}

}  // namespace

// The list still has no size and no owner; it is ready for a filling only after initWithScene().
vqFriendListView* vqFriendListView::create() {
    auto* list = new vqFriendListView();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool vqFriendListView::initWithScene(CCPoint position, CCSize size, vqFriendListBaseScene* owner) {
    m_pScene = owner;
    SetGlobalParam("curlistview", this);
    if (!InitWithViewSize(size, kDirectionVertical, 0))
        return false;
    setAnchorPoint(CCPointZero);
    setPosition(position);
    // Without an owner there are no spacers and no touch area, and RowHeight() gives 0 for every
    // kind.
    if (!owner)
        return true;
    CCPoint menuOrigin;
    CCSize menuSize;
    GetNodeScreenRect(owner->TopMenu(), &menuOrigin, &menuSize);
    // Rounds to just under the menu's height: 60 becomes 59.
    m_nTopSpacer = static_cast<int>(menuSize.height - 0.5f);
    // The view runs under the top menu: a jumped-to heading must come to rest below it.
    SetTopInset(static_cast<float>(m_nTopSpacer));
    float barTop = 0;
    // Only a horizontal bar covers the lower end of the list, so with a vertical one the bottom
    // spacer stays 0.
    if (CLCBase* bar = owner->TabBar(); bar && owner->IsTabBarHorizontal()) {
        m_nBottomSpacer = static_cast<int>(bar->getContentSize().height);
        barTop = static_cast<float>(m_nBottomSpacer);
    }
    // Touches between the tab bar and the top menu only.
    setTouchViewRect(CCRect(0, barTop, size.width, std::max(0.0f, menuOrigin.y - barTop)), true);
    return true;
}

float vqFriendListView::RowHeight(int kind) const {
    if (!m_pScene)
        return 0;
    const bool heading = kind == vqFriendObject::kServiceHeading || kind == vqFriendObject::kLetterHeading;
    return heading ? m_pScene->HeadingHeight() : m_pScene->FriendRowHeight();
}

// Null for an index without a cell, a cell without data, or data of another type.
vqFriendObject* vqFriendListView::RecordAt(int index) const {
    CListViewCellInfo* cell = GetCellAt(index);
    vqListViewCellNodeData* data = cell ? cell->GetData() : nullptr;
    return data ? dynamic_cast<vqFriendObject*>(data) : nullptr;
}

// The cells stay as they are until ApplyFill(), which compares them with the new rows.
void vqFriendListView::BeginFilling() {
    m_fill.clear();
    m_nLetterCount = 0;
}

// The meaning of id depends on the kind: the user id in friend rows, the character code in letter
// headings, the height in spacers, and 0 elsewhere. The mark starts at 0 and is set afterwards by
// AddLettered().
float vqFriendListView::Append(int id, int kind) {
    m_fill.push_back({id, kind, 0});
    return RowHeight(kind);
}

// Finds the equal rows at both ends and replaces what lies between. With old rows S A B C and new
// rows S A X C, kept is 2 and keptAtEnd is 1, so one row is removed and one added at index 2.
void vqFriendListView::ApplyFill() {
    const int before = GetCellCount();
    const int after = static_cast<int>(m_fill.size());
    const auto same = [this](int index, const Row& row) {
        const vqFriendObject* record = RecordAt(index);
        return record && record->id == row.id && record->kind == row.kind;
    };
    int kept = 0;
    while (kept < before && kept < after && same(kept, m_fill[static_cast<size_t>(kept)]))
        ++kept;
    int keptAtEnd = 0;
    // Both limits leave out the rows already kept at the start, so no row is counted twice. Old A
    // A against new A keeps one at the start and none at the end, and one row is removed.
    while (keptAtEnd < before - kept && keptAtEnd < after - kept &&
           same(before - 1 - keptAtEnd, m_fill[static_cast<size_t>(after - 1 - keptAtEnd)]))
        ++keptAtEnd;
    ReplaceRows(kept, before - kept - keptAtEnd, after - kept - keptAtEnd);
    // The comparison covers id and kind only, so kept rows must get their new order and mark here.
    // Every index has a record by now: it was either matched above or just inserted.
    for (int i = 0; i < after; ++i) {
        vqFriendObject* record = RecordAt(i);
        record->order = i;
        record->mark = m_fill[static_cast<size_t>(i)].mark;
        // A kept row shows its user as the data now stand (a name or a picture may have come), in view too.
        if (CListViewCellInfo* cell = GetCellAt(i); cell->IsLoaded()) {
            record->rebuilding = true;
            cell->UnloadNode();
            record->rebuilding = false;
        }
    }
}

void vqFriendListView::ReplaceRows(int from, int removed, int added) {
    // Rows move one by one in the middle of the list: past a few, building the list again costs less.
    constexpr int kMostMovedRows = 64;
    // Removing 40 and adding 30 makes 70, so the list is emptied and all of m_fill goes in.
    // Resetting the three values lets the loops below serve both cases.
    if (removed + added > kMostMovedRows) {
        RemoveAllCells();
        removed = 0;
        added = static_cast<int>(m_fill.size());
        from = 0;
    }
    // The index stays the same, because each removal moves the next row into its place.
    for (int i = 0; i < removed; ++i)
        RemoveCell(RecordAt(from));
    for (int i = 0; i < added; ++i) {
        const Row& row = m_fill[static_cast<size_t>(from + i)];
        auto* record = new vqFriendObject(row.id, row.kind);
        InsertCell(from + i, record, -1);
        // Gives up the reference that came with new, so the record lives only as long as the list
        // holds it.
        record->release();
    }
}

// The row's id carries the height, and that height is returned in place of the one Append() gives
// for the kind. A height of 0 adds no row.
float vqFriendListView::AddSpacer(int height) {
    if (height == 0)
        return 0;
    Append(height, vqFriendObject::kSpacer);
    return static_cast<float>(height);
}

void vqFriendListView::EndFilling(float height) {
    // The spacer is added only when the rows reach behind the tab bar: with a view of 1000 and a
    // bar of 100, rows of 950 get it and rows of 880 do not.
    if (m_nBottomSpacer != 0 && height > getViewSize().height - static_cast<float>(m_nBottomSpacer))
        AddSpacer(m_nBottomSpacer);
    // The order matters: the cells must be in place before they are laid out, and laid out before
    // the scroll.
    ApplyFill();
    CListView::Reload();
    ScrollToBeginning(false);
    if (m_pScene && m_pScene->QuickBar())
        m_pScene->QuickBar()->Rebuild(m_pScene, m_letters, m_nLetterCount);
}

void vqFriendListView::ReloadContactList() {
    BeginFilling();
    float height = AddSpacer(m_nTopSpacer);
    height += AddTopEntries();
    height += AddServiceSection();
    height += AddStarSection();
    height += AddLetterSections();
    EndFilling(height);
}

void vqFriendListView::ReloadStarAndLetters() {
    BeginFilling();
    float height = AddSpacer(m_nTopSpacer);
    height += AddStarSection();
    height += AddLetterSections();
    EndFilling(height);
}

void vqFriendListView::ReloadZone(int zoneId, int mode) {
    BeginFilling();
    const float height = AddSpacer(m_nTopSpacer);
    AddZoneRows(zoneId, mode);
    EndFilling(height);
}

void vqFriendListView::ReloadUsers(const std::vector<int>& userIds) {
    BeginFilling();
    float height = AddSpacer(m_nTopSpacer);
    for (int id : userIds)
        height += Append(id, vqFriendObject::kFriend);
    EndFilling(height);
}

float vqFriendListView::AddTopEntries() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int role = user ? user->m_nUserRole : 0;
    float height = Append(0, vqFriendObject::kSearch);
    // The kind follows the owner's mode, so after a change of mode ApplyFill() finds a different
    // row here and replaces it.
    height += Append(0, m_pScene ? m_pScene->NewFriendsKind() : vqFriendObject::kNewFriends);
    // Without login data the role is 0, and the organisation row is shown.
    if (role != kPupilRole && role != kRoleWithoutOrganisation)
        height += Append(0, vqFriendObject::kOrganisation);
    for (int kind : {vqFriendObject::kGroups, vqFriendObject::kClasses, vqFriendObject::kLabels})
        height += Append(0, kind);
    return height;
}

float vqFriendListView::AddServiceSection() {
    float height = 0;
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList()) {
        if (!IsService(info))
            continue;
        // A height of 0 means that no friend has been found yet, so the heading comes with the
        // first one and an empty section has none. This relies on the heading's height not being
        // 0.
        if (height == 0)
            height += Append(0, vqFriendObject::kServiceHeading);
        height += Append(info->m_nUserId, vqFriendObject::kFriend);
    }
    return height;
}

// Works like the service section. A customer-service friend with a star is listed in both.
float vqFriendListView::AddStarSection() {
    float height = 0;
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList()) {
        if (!IsStarFriend(info))
            continue;
        if (height == 0)
            height += Append(0, vqFriendObject::kStarHeading);
        height += Append(info->m_nUserId, vqFriendObject::kFriend);
    }
    return height;
}

// Star friends are not left out, so they appear here a second time. The friend list is not sorted
// here: its own order decides how often a letter gets a heading.
float vqFriendListView::AddLetterSections() {
    std::vector<Entry> entries;
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList()) {
        if (!IsService(info))
            entries.push_back({info->m_strInitials, info->m_nUserId});
    }
    return AddLettered(entries, true, nullptr);
}

float vqFriendListView::AddZoneRows(int zoneId, int mode) {
    CGroupInfo* zone = GetSessionDataServices().FindZone(zoneId);
    std::vector<Entry> entries;
    std::vector<int> members;
    // Mode 0 lists the user's friends and marks those in the zone; for an unknown zone none is
    // marked. Other modes list the zone's members without the user, and an unknown zone gives no
    // rows.
    if (mode == 0) {
        for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList()) {
            if (!IsService(info))
                entries.push_back({info->m_strInitials, info->m_nUserId});
        }
        for (CGroupUserInfo* member : zone ? zone->Members() : std::vector<CGroupUserInfo*>())
            members.push_back(member->m_nUserId);
    } else if (zone) {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        for (CGroupUserInfo* member : zone->Members()) {
            if (!user || member->m_nUserId != user->m_nUserID)
                entries.push_back({GetPinyinInitialsUtf8(member->m_strUserName, '#'), member->m_nUserId});
        }
        // Members come in the zone's order, and AddLettered() starts a heading at every change of
        // letter, so they are brought together by initials first.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return InitialsBefore(a.initials, b.initials);
        });
    }
    return AddLettered(entries, false, &members);
}

// One heading per change of letter; rows of the friend sections tell the last of a letter and of all.
float vqFriendListView::AddLettered(const std::vector<Entry>& entries, bool sectionKinds,
                                    const std::vector<int>* marked) {
    float height = 0;
    char previous = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const char letter = HeadingLetter(entries[i].initials);
        if (i == 0 || letter != previous) {
            // Past kMaxLetters a letter still gets its heading row but is left out of the array
            // for the quick bar.
            if (m_nLetterCount < kMaxLetters)
                m_letters[m_nLetterCount++] = letter;
            height += Append(static_cast<unsigned char>(letter), vqFriendObject::kLetterHeading);
            previous = letter;
        }
        int kind = vqFriendObject::kFriend;
        // The last entry is tested first, which guarantees that entries[i + 1] exists in the next
        // test. With section kinds, the initials AB, AC, B give kFriend, kFriendLastOfLetter and
        // kFriendLast.
        if (sectionKinds && i + 1 == entries.size())
            kind = vqFriendObject::kFriendLast;
        else if (sectionKinds && letter != '#' && HeadingLetter(entries[i + 1].initials) != letter)
            kind = vqFriendObject::kFriendLastOfLetter;
        height += Append(entries[i].userId, kind);
        // Must follow Append() directly, since back() has to be this user's row.
        if (marked && std::find(marked->begin(), marked->end(), entries[i].userId) != marked->end())
            m_fill.back().mark = 1;
    }
    return height;
}

// Goes through all rows, because a star friend has one row among the stars and another under a
// letter. The mark lasts until the next filling, which writes its own.
void vqFriendListView::SetRowMark(int userId, bool marked) {
    for (int i = 0; i < GetCellCount(); ++i) {
        vqFriendObject* row = RecordAt(i);
        // Ids of letter headings and spacers are character codes and heights, which can equal a
        // user id: the heading "A" has id 65. Rows that already have the wanted mark are not
        // rebuilt.
        if (!row || row->id != userId || row->kind == vqFriendObject::kLetterHeading ||
            row->kind == vqFriendObject::kSpacer || row->mark == (marked ? 1 : 0))
            continue;
        // Set before the cell is loaded again, so the new node is built from the new mark.
        row->mark = marked ? 1 : 0;
        vqListViewCellNodeData* data = GetCellAt(i)->GetData();
        UnloadCellOf(data);
        LoadCellOf(data);
        UpdateCellSize(data);
    }
}

// The tap is reported as taken even when OnCellClicked() returns false.
bool vqFriendListView::NotifyOwnerTap(CCNode* node) {
    OnCellClicked(node);
    return true;
}

bool vqFriendListView::OnCellClicked(CCNode* row) {
    if (!m_pScene || m_pScene->TakeIgnoreNextTap())
        return false;
    const int index = GetNodeIndex(row);
    vqFriendObject* record = index >= 0 ? RecordAt(index) : nullptr;
    if (!record)
        return false;
    // Runs before a new screen can be pushed; taps on headings and spacers save the offset as
    // well.
    m_pScene->SaveScrollOffset();
    vqContactScreens& screens = vqContactScreens::Get();
    // Calling an empty std::function throws, so an unset factory gives null here and PushOrTell()
    // gets the text key along with it.
    auto make = [](const std::function<CCScene*()>& factory) { return factory ? factory() : nullptr; };
    switch (record->kind) {
        case vqFriendObject::kSearch:
            return vqContactScreens::PushOrTell(make(screens.contactSearch), "@contacts_search_title");
        case vqFriendObject::kNewFriends:
        case vqFriendObject::kNewFriendsOne:
        case vqFriendObject::kNewFriendsMany:
            return vqContactScreens::PushOrTell(make(screens.friendRequests), "@contacts_new_friends");
        case vqFriendObject::kOrganisation:
            return vqContactScreens::PushOrTell(make(screens.organisationHome),
                                                "@friendlist_group_title_organization");
        case vqFriendObject::kGroups:
        case vqFriendObject::kClasses: {
            // The same screen serves both rows: 1 asks for classes, 0 for groups.
            const int mode = record->kind == vqFriendObject::kClasses ? 1 : 0;
            return vqContactScreens::PushOrTell(screens.groupList ? screens.groupList(mode) : nullptr,
                                                mode ? "@contacts_classes" : "@contacts_groups");
        }
        case vqFriendObject::kLabels:
            return vqContactScreens::PushOrTell(make(screens.labelList), "@contacts_labels");
        case vqFriendObject::kAides:
            return vqContactScreens::PushOrTell(make(screens.aidesList), "@contacts_aides");
        default:
            if (!vqFriendObject::IsFriendRow(record->kind))
                return false;
            m_pScene->OnFriendClicked(record);
            return true;
    }
}
