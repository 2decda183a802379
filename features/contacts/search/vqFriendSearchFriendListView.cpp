/*
 * Searches the user's friends and zones and shows the matches as rows, either as an overview of
 * both kinds or as the full list of one. Search fills m_candidates, the two counts and the state
 * but builds no rows; Rebuild has to follow to show them. Taps on the "more" rows and
 * BackToOverview only change the state and rebuild from the same candidates, without matching
 * again. Each row carries its kind as the tag, which picks its template in AddRow and its action
 * in NotifyOwnerTap.
 */
#include "features/contacts/search/vqFriendSearchFriendListView.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/ui/Widget.h"
#include "features/contacts/search/vqFriendSearchFriendScene.h"
#include "features/contacts/vqContactScreens.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kHiddenForms[] = {210, 310};

// The last match has a kind, and so a template, of its own, but takes the same id and the same tap
// as the others.
bool IsFriendRow(int kind) {
    using View = vqFriendSearchFriendListView;
    return kind == View::kFriendRow || kind == View::kLastFriendRow;
}

bool IsZoneRow(int kind) {
    using View = vqFriendSearchFriendListView;
    return kind == View::kZoneRow || kind == View::kLastZoneRow;
}

// Null when the user is not in the friend list. The entry belongs to the session data and is used
// at once, not kept.
CFriendUserInfo* FindFriend(int userId) {
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList())
        if (info->m_nUserId == userId)
            return info;
    return nullptr;
}

// The same form as the display text in ForFriend, such as "Li(Boss)", so that the row shows what
// was searched; change both together.
std::string FriendLine(const CFriendUserInfo& info) {
    return info.m_strRemark.empty() ? info.m_strUserName : info.m_strUserName + "(" + info.m_strRemark + ")";
}

// Rows carry their kind and id: the kind as the tag, the id as the user data.
int IdOf(CCNode* row) {
    return static_cast<int>(reinterpret_cast<intptr_t>(row->getUserData()));
}

}  // namespace

vqFriendSearchFriendListView* vqFriendSearchFriendListView::create() {
    auto* view = new vqFriendSearchFriendListView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool vqFriendSearchFriendListView::InitWithScene(CCPoint origin, CCSize size,
                                                 vqFriendSearchFriendScene* screen) {
    SetGlobalParam("curlistview", this);
    if (!InitWithViewSize(size, kDirectionVertical, 0))
        return false;
    setAnchorPoint(CCPointZero);
    setPosition(origin);
    // Not retained; AddRow asks it for the templates and adds no rows while it is null.
    m_pScreen = screen;
    return true;
}

void vqFriendSearchFriendListView::Search(const std::string& text) {
    // Made anew for each text, because matching adds to the scores and cursors of the candidates.
    m_candidates.clear();
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList())
        m_candidates.push_back(CSearchMatchInfo::ForFriend(*info));
    // Zones come after friends, so when both kinds match, the mark for the last match falls on a
    // zone. Zones whose mode form is in kHiddenForms are never candidates.
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList()) {
        if (std::find(std::begin(kHiddenForms), std::end(kHiddenForms), zone->m_nModeForm) ==
            std::end(kHiddenForms))
            m_candidates.push_back(CSearchMatchInfo::ForZone(*zone));
    }
    vqMatchContacts(&m_candidates, text);
    m_nFriendsMatched = m_nZonesMatched = 0;
    for (const CSearchMatchInfo& match : m_candidates) {
        if (match.score > 0)
            ++(match.kind == CSearchMatchInfo::kFriend ? m_nFriendsMatched : m_nZonesMatched);
    }
    // The overview needs matches of both kinds. With one kind its full list is shown at once, and
    // with none the state is kAllFriends, which Rebuild turns into an empty list.
    if (m_nFriendsMatched > 0 && m_nZonesMatched > 0)
        m_nState = kOverview;
    else
        m_nState = m_nZonesMatched > 0 ? kAllZones : kAllFriends;
}

// Headers, separators and "more" rows pass id 0; a kind without a template adds nothing.
void vqFriendSearchFriendListView::AddRow(int kind, int id) {
    ui::Widget* source = m_pScreen ? m_pScreen->TemplateOf(kind) : nullptr;
    if (!source)
        return;
    const char* userParams[] = {"_userImage_Widget_UserID"};
    const char* zoneParams[] = {"_groupName_Widget_GroupID", "_groupImage_Widget_GroupID"};
    // The id is handed over through global parameters, which have to be set before the row's
    // widgets are created.
    if (IsFriendRow(kind))
        for (const char* name : userParams)
            SetGlobalParam(name, GlobalParamInt(id));
    if (IsZoneRow(kind))
        for (const char* name : zoneParams)
            SetGlobalParam(name, GlobalParamInt(id));
    CLCBase* row = CLCBase::CreateFromWidget(CCPointZero, source);
    // Both sets go whatever the kind, and before the null check, so that no id is left for the
    // next row even when this one could not be created.
    for (const char* name : userParams)
        RemoveGlobalParam(name);
    for (const char* name : zoneParams)
        RemoveGlobalParam(name);
    if (!row)
        return;
    row->setVisible(true);
    row->setTag(kind);
    row->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    // Replaces the layout's text in friend rows only; a friend no longer in the list keeps the
    // layout's text.
    if (CFriendUserInfo* info = IsFriendRow(kind) && id > 0 ? FindFriend(id) : nullptr) {
        if (auto* name = FindChildAs<CLCText>(row, "_UserNickName"))
            name->SetText(FriendLine(*info).c_str());
    }
    AddNode(row, -1);
}

void vqFriendSearchFriendListView::AddMatches(int kind, size_t limit) {
    size_t added = 0;
    for (const CSearchMatchInfo& match : m_candidates) {
        // Counts only rows of this kind that matched. With a limit of SIZE_MAX the count never
        // reaches it, so all of them are added.
        if (match.kind != kind || match.score <= 0 || added == limit)
            continue;
        ++added;
        const bool friendKind = kind == CSearchMatchInfo::kFriend;
        // The last-row kind appears only if the marked match is of this kind and within the limit;
        // otherwise the rows all have the plain kind.
        AddRow(friendKind ? (match.lastMatch ? kLastFriendRow : kFriendRow)
                          : (match.lastMatch ? kLastZoneRow : kZoneRow),
               match.id);
    }
}

// The overview runs from the friends header through the first friends and their "more" row to the
// separator, the zones header, the first zones and their "more" row.
void vqFriendSearchFriendListView::Rebuild() {
    RemoveAllCells();
    if (m_nState == kOverview) {
        if (m_nFriendsMatched > 0)
            AddRow(kFriendsHeader, 0);
        AddMatches(CSearchMatchInfo::kFriend, kOverviewCount);
        // Only when some matches were held back: exactly kOverviewCount friends bring no "more"
        // row.
        if (m_nFriendsMatched > kOverviewCount)
            AddRow(kMoreFriends, 0);
        if (m_nZonesMatched > 0) {
            AddRow(kSeparator, 0);
            AddRow(kZonesHeader, 0);
        }
        AddMatches(CSearchMatchInfo::kZone, kOverviewCount);
        if (m_nZonesMatched > kOverviewCount)
            AddRow(kMoreZones, 0);
    } else {
        AddMatches(m_nState == kAllFriends ? CSearchMatchInfo::kFriend : CSearchMatchInfo::kZone, SIZE_MAX);
    }
    Relayout(0);
    ScrollToBeginning(false);
}

// True when it went back. False means there is no overview to return to, as the list shows it
// already or only one kind matched: all zones with 3 friends matched goes back, all zones with
// none does not.
bool vqFriendSearchFriendListView::BackToOverview() {
    if ((m_nState == kAllZones && m_nFriendsMatched > 0) ||
        (m_nState == kAllFriends && m_nZonesMatched > 0)) {
        m_nState = kOverview;
        Rebuild();
        return true;
    }
    return false;
}

bool vqFriendSearchFriendListView::NotifyOwnerTap(CCNode* node) {
    // Read before Rebuild, which removes the cells, the tapped one included; the node must not be
    // used after that.
    const int kind = node ? node->getTag() : 0;
    if (kind == kMoreFriends || kind == kMoreZones) {
        m_nState = kind == kMoreFriends ? kAllFriends : kAllZones;
        Rebuild();
    } else if (IsFriendRow(kind)) {
        const vqContactScreens& screens = vqContactScreens::Get();
        // The id goes in as it is, since these rows come from the friend list. Without a person
        // page PushOrTell gets null.
        vqContactScreens::PushOrTell(screens.personPage ? screens.personPage(IdOf(node)) : nullptr,
                                     "@contacts_person_page");
    } else if (IsZoneRow(kind)) {
        // A zone whose chat session is unknown opens nothing.
        GetChatServices().OpenChatBySessionId(IdOf(node), false, 0);
    }
    return true;
}

// From top to bottom; a cell without a node is left out, so the result can be shorter than the
// cell count.
std::vector<int> vqFriendSearchFriendListView::RowKinds() {
    std::vector<int> kinds;
    for (int i = 0; i < GetCellCount(); ++i)
        if (CCNode* node = GetNodeAt(i))
            kinds.push_back(node->getTag());
    return kinds;
}
