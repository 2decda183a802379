/*
 * Searches the users a picker can offer and lists the matches as rows with a check box. Each
 * search gathers its candidates anew from the session data according to the pick mode, has them
 * ranked, and makes a row for each hit from a template widget of the layout. The choice itself
 * lives in the picker: a tapped row asks it to flip the user, and MarkRows brings the boxes in
 * line. The panel is not a node; its root and its list are children of the picker, and the list
 * keeps a plain pointer back, so the panel has to live as long as the list can raise events.
 */
#include "features/contacts/picker/vqFriendSearchListView.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/ui/GUIReader.h"
#include "engine/core/ui/Widget.h"
#include "features/contacts/picker/vqFriendSelectUserScene.h"
#include "features/contacts/picker/vqPickMode.h"
#include "features/contacts/picker/vqPickerSearch.h"
#include "features/contacts/vqFriendListBaseScene.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextUtilities.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr const char* kNameParam = "_UserNickName_Widget_UserID";
constexpr const char* kImageParam = "_userImage_Widget_UserID";
constexpr const char* kNoTouchParam = "Choice_Widget_DisableTouch";

CLCCheckButton* BoxOf(CLCBase* row) {
    return row ? dynamic_cast<CLCCheckButton*>(row->FindByName("Choice")) : nullptr;
}

}  // namespace

vqFriendSearchListView::vqUserBtnListView* vqFriendSearchListView::vqUserBtnListView::create() {
    auto* list = new vqUserBtnListView();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool vqFriendSearchListView::vqUserBtnListView::InitWithOwner(CCPoint origin, CCSize size,
                                                             vqFriendSearchListView* panel) {
    m_pPanel = panel;
    SetGlobalParam("curlistview", this);
    if (!InitWithViewSize(size, kDirectionVertical, 0))
        return false;
    setAnchorPoint(CCPointZero);
    setPosition(origin);
    SetHandler(this, event_selector(vqUserBtnListView::OnListEvent), nullptr);
    return true;
}

bool vqFriendSearchListView::vqUserBtnListView::OnListEvent(int id, void* p1, void*, void*) {
    if (id == kRowTapped)
        ItemTapped(CLCBase::AsControl(static_cast<CCObject*>(p1)));
    return true;
}

// Leaves the box as it is and only asks the picker for the opposite of the user's present state. A
// disabled box, which MakeRow gives to present members, ends the tap without a change. OnListEvent
// ignores the result and returns true either way.
bool vqFriendSearchListView::vqUserBtnListView::ItemTapped(CLCBase* row) {
    if (!row)
        return false;
    CLCCheckButton* box = BoxOf(row);
    vqFriendSelectUserScene* picker = m_pPanel ? m_pPanel->Picker() : nullptr;
    if (!picker || !box)
        return true;
    if (box->disabled)
        return false;
    // MakeRow stored the id in the pointer value itself, so it is converted back and must not be
    // dereferenced.
    const int userId = static_cast<int>(reinterpret_cast<intptr_t>(row->getUserData()));
    picker->SetChosen(userId, !picker->IsChosen(userId), true);
    return true;
}

void vqFriendSearchListView::vqUserBtnListView::AddRow(CLCBase* row) {
    row->setOpacity(255);
    row->setAnchorPoint(CCPointZero);
    row->Build();
    AddNode(row, 0);
    ++m_nRowCount;
}

// Gives back the reference taken in Build; the tree is null when the layout could not be read.
vqFriendSearchListView::~vqFriendSearchListView() {
    if (m_pTree)
        m_pTree->release();
}

std::unique_ptr<vqFriendSearchListView> vqFriendSearchListView::Build(vqFriendSelectUserScene* picker,
                                                                      CCPoint origin, CCSize size) {
    std::unique_ptr<vqFriendSearchListView> panel(new vqFriendSearchListView());
    panel->m_pPicker = picker;
    panel->m_pTree = ui::GUIReader::shareReader()->widgetFromJsonFile(kLayout);
    if (!panel->m_pTree)
        return nullptr;
    // m_pRowTemplate points into this tree and every later MakeRow reads it, so the tree is held
    // for the panel's whole life. When a step below fails, the unique_ptr destroys the panel and
    // its destructor releases the tree.
    panel->m_pTree->retain();
    panel->m_pRowTemplate = vqFindWidget(panel->m_pTree, "button_friend");
    panel->m_pRoot = CLCBase::CreateFromWidget(CCPointZero, panel->m_pTree);
    panel->m_pList = vqUserBtnListView::create();
    if (!panel->m_pRowTemplate || !panel->m_pRoot || !panel->m_pList ||
        !panel->m_pList->InitWithOwner(origin, size, panel.get())) {
        CCLog("user picker: the search results' layout cannot be read");
        return nullptr;
    }
    panel->m_pRoot->setPosition(origin);
    panel->m_pRoot->setContentSize(size);
    picker->addChild(panel->m_pRoot, 1);
    panel->m_pRoot->Build();
    // The root was made from the whole layout and so contains the sample row too, which would
    // otherwise show among the results.
    if (CLCBase* shown = panel->m_pRoot->FindByName("button_friend"))
        shown->setVisible(false);
    // Beside the root rather than in it: a control draws only the controls it holds.
    picker->addChild(panel->m_pList, 2);
    panel->m_pRoot->setVisible(false);
    return panel;
}

void vqFriendSearchListView::SetVisible(bool visible) {
    m_pRoot->setVisible(visible);
    m_pList->setVisible(visible);
}

// The remove modes search the zone's members, the others the friends; in the add modes a present member
// shows but cannot be chosen.
std::vector<vqFriendSearchListView::Candidate> vqFriendSearchListView::Candidates() const {
    const int mode = m_pPicker->PickMode();
    std::vector<Candidate> candidates;
    CGroupInfo* zone = GetSessionDataServices().FindZone(m_pPicker->ZoneId());
    if (vqPickMode::Removes(mode)) {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        // Without a zone this runs over an empty vector and the search finds nobody. The logged-in
        // user is left out of the members that can be removed; when there is no login info, no
        // member is skipped.
        for (CGroupUserInfo* member : zone ? zone->Members() : std::vector<CGroupUserInfo*>()) {
            if (!user || member->m_nUserId != user->m_nUserID) {
                const std::string name = member->GetDisplayName();
                candidates.push_back({member->m_nUserId, name, GetPinyinInitialsUtf8(name, '#'), false});
            }
        }
        return candidates;
    }
    // In the two add modes a friend already in the zone is flagged as a member. In other modes, or
    // when the zone is not found, the flag stays false and every listed friend can be chosen.
    const bool marksMembers = mode == vqPickMode::kMembersPageAdd || mode == vqPickMode::kGroupPageAdd;
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList()) {
        if (info->m_nRelMode != CFriendUserInfo::kRelMode1001)
            candidates.push_back({info->m_nUserId, info->m_strUserName, info->m_strInitials,
                                  marksMembers && zone && zone->FindMember(info->m_nUserId)});
    }
    return candidates;
}

void vqFriendSearchListView::Search(const std::string& text) {
    // m_rows holds plain pointers to the rows, so it is emptied before the list drops them.
    m_rows.clear();
    m_pList->RemoveAllCells();
    m_pList->ResetRows();
    std::vector<Candidate> candidates = Candidates();
    std::vector<vqPickerSearch::Candidate> scored;
    // The ranking gets its own copy, which is moved away below; candidates has to stay intact
    // because MakeRow still needs the member flag.
    for (const Candidate& c : candidates)
        scored.push_back({c.userId, c.name, c.initials});
    SetGlobalParam(kNoTouchParam, GlobalParamInt(1));
    for (int id : vqPickerSearch::Rank(std::move(scored), text)) {
        // Relies on Rank returning only ids it was given, as the result is dereferenced without a
        // test.
        const auto found = std::find_if(candidates.begin(), candidates.end(),
                                        [id](const Candidate& c) { return c.userId == id; });
        if (CLCBase* row = MakeRow(*found)) {
            m_pList->AddRow(row);
            m_rows.emplace_back(row, id);
        }
    }
    // These parameters are global and by now hold the last row's user id, so they are removed
    // before a control made elsewhere can meet them.
    for (const char* name : {kNoTouchParam, kNameParam, kImageParam})
        RemoveGlobalParam(name);
    m_pList->Reload();
    m_pList->ScrollToBeginning(false);
}

CLCBase* vqFriendSearchListView::MakeRow(const Candidate& candidate) {
    // Set anew before each row is created, so that a row does not meet the id of the one before
    // it.
    SetGlobalParam(kNameParam, GlobalParamInt(candidate.userId));
    SetGlobalParam(kImageParam, GlobalParamInt(candidate.userId));
    CLCBase* row = CLCBase::CreateFromWidget(CCPointZero, m_pRowTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    row->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(candidate.userId)));
    if (CLCCheckButton* box = BoxOf(row)) {
        // A present member's box is unchecked and disabled whatever the picker holds. Any other
        // box starts from the picker's state, so a choice made earlier shows again after a new
        // search.
        box->SetChecked(!candidate.member && m_pPicker->IsChosen(candidate.userId));
        box->SetEnabled(!candidate.member);
    }
    return row;
}

// Changes only the boxes shown, not the picker's choice. A user outside the current results
// matches no row and nothing happens; disabled boxes are passed over, so present members stay
// unchecked.
void vqFriendSearchListView::MarkRows(int userId, bool marked) {
    for (const auto& [row, id] : m_rows) {
        CLCCheckButton* box = id == userId ? BoxOf(row) : nullptr;
        if (box && !box->disabled) {
            box->SetChecked(marked);
            box->UpdateState();
        }
    }
}
