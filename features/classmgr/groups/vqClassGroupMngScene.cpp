/*
 * Lists the groups of a class, either to manage them (mode 0) or to let a waiting caller choose
 * some (mode 1), whose answer goes out through SetWaitResult(). Data arrives in steps: pupils,
 * then groups, then the members of each group that lacks them, and each step uses the one before.
 * Rows are keyed by the group's index in m_pClass->m_groups or by kAllPupilsRow, while m_chosen
 * holds group ids, and m_groupIndex leads from id to index. The detail screen raises m_bRefresh,
 * which onEnter() turns into a reload; delete mode is a second state on top of either mode.
 */
#include "features/classmgr/groups/vqClassGroupMngScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/groups/vqClassGroupChoice.h"
#include "features/classmgr/groups/vqClassGroupCreateScene.h"
#include "features/classmgr/records/CClassGroupInfo.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "features/classmgr/vqClassMgrRights.h"
#include "platform/vqWebPageAppServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kCreatePriority = -201;
constexpr float kCreateLift = 0.6f;
constexpr const char* kPlainPanel = "Panel_25";
constexpr const char* kTickPanel = "Panel_25_0";

// Packs a row key or switch into the pointer that the click handlers get back; FromUserData()
// reverses it. Nothing is allocated.
void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int FromUserData(void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}

std::string CountText(int count) {
    std::string text;
    FormatRscString(&text, "@class_mgr_label_count", count);
    return text;
}

void FillRowTexts(CLCBase* panel, const std::string& name, int count, const std::string& members) {
    vqClassMgrHelper::SetChildTextString(vqClassMgrHelper::ShownText(name), panel, "Label_27");
    vqClassMgrHelper::SetChildTextString(CountText(count), panel, "Label_31");
    vqClassMgrHelper::SetChildTextString(vqClassMgrHelper::ShownText(members), panel, "Label_27_0");
}

}  // namespace

// Any mode other than 1 becomes 0, so the tests for 0 and 1 further down cover all cases.
vqClassGroupMngScene::vqClassGroupMngScene(int classId, int teacherId, int mode)
    : m_nClassId(classId), m_nTeacherId(teacherId), m_nMode(mode == 1 ? 1 : 0) {}

vqClassGroupMngScene::~vqClassGroupMngScene() {
    CC_SAFE_RELEASE(m_pRowTemplate);
    CC_SAFE_RELEASE(m_pClass);
}

vqClassGroupMngScene* vqClassGroupMngScene::create(int classId, int teacherId, int mode) {
    auto* screen = new vqClassGroupMngScene(classId, teacherId, mode);
    if (!screen->CEasyScene::init() || !screen->LoadLayoutAsControls(kLayout) || !screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqClassGroupMngScene::scene(int classId, int teacherId, int mode) {
    vqClassGroupMngScene* screen = create(classId, teacherId, mode);
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

bool vqClassGroupMngScene::initScreen() {
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "ListView_24");
    m_pBottomBar = root->FindByName("Panel_49");
    m_pAction = m_pBottomBar ? FindChildAs<CLCButton>(m_pBottomBar, "Button_50") : nullptr;
    auto* create = FindChildAs<CLCButton>(root, "Button_32");
    CLCBase* row = m_pList ? m_pList->FindByName("Panel_24") : nullptr;
    // All widgets used later by name are checked before the layout is changed, so showRow() and
    // makeRow() can rely on both panels of a cloned row.
    if (!m_pList || !m_pAction || !create || !row || !row->FindByName(kPlainPanel) ||
        !row->FindByName(kTickPanel) || !root->FindByName("Label_9") || !root->FindByName("Button_22") ||
        !root->FindByName("Button_22_0")) {
        CCLog("class management: %s lacks its widgets", kLayout);
        return false;
    }
    if (CLCBase* spare = m_pList->FindByName("Panel_26"))
        spare->removeFromParent();
    // Taken out of the list and kept, because rebuildRows() clears the list and clones this row
    // for each entry.
    m_pRowTemplate = CLCBase::TakeOut(row);
    // The size and position as laid out are kept as the base for applyModeLayout(), which works
    // from them each time and not from the current values.
    m_listSize = m_pList->getContentSize();
    m_listPosition = m_pList->getPosition();
    m_fBarHeight = m_pBottomBar->getContentSize().height;
    create->EnsureTouchPriority(kCreatePriority);
    // In mode 1 the bottom bar is visible from the start, so the create button is moved up by 0.6
    // of its own width: a button 100 wide goes up by 60.
    if (m_nMode == 1)
        create->setPositionY(create->getPositionY() + kCreateLift * create->getContentSize().width);
    vqClassMgrHelper::BindClick(root, "Button_back", this,
                                event_selector(vqClassGroupMngScene::onBackClicked), nullptr);
    vqClassMgrHelper::BindClick(root, "Button_22", this,
                                event_selector(vqClassGroupMngScene::onDeleteModeClicked), AsUserData(1));
    vqClassMgrHelper::BindClick(root, "Button_22_0", this,
                                event_selector(vqClassGroupMngScene::onDeleteModeClicked), AsUserData(0));
    create->event.SetHandler(this, event_selector(vqClassGroupMngScene::onCreateClicked), nullptr);
    m_pAction->event.SetHandler(this, event_selector(vqClassGroupMngScene::onActionClicked), nullptr);
    vqClassMgrHelper::SetChildVisible(root, "Label_9", false);
    // Puts an empty record in place before applyModeLayout() reads the group count from it. From
    // here on m_pClass is never null, even if no class is set later.
    setClassRecord(nullptr);
    applyModeLayout();
    return true;
}

// Both branches end with exactly one reference held: a given record is retained, and
// createRetained() already returns one. Taking the new reference before releasing the old makes it
// possible to pass the record already held. The ids this screen was made with overwrite those in
// the record, also in one that was passed in.
void vqClassGroupMngScene::setClassRecord(CClassMgrClassInfo* classInfo) {
    CClassMgrClassInfo* kept = classInfo;
    if (kept)
        kept->retain();
    else
        kept = CClassMgrClassInfo::createRetained();
    CC_SAFE_RELEASE(m_pClass);
    m_pClass = kept;
    m_pClass->m_nGroupTeacherId = m_nTeacherId;
    m_pClass->m_nZoneId = m_nClassId;
}

// Only stores the values. They take effect in applyPreselection() when a group list arrives, so
// they have to be set before that.
void vqClassGroupMngScene::setPreselection(const std::string& ids, int kind, bool allowEmptyGroups) {
    m_strPreselection = ids;
    m_nPreselectionKind = kind;
    m_bAllowEmptyGroups = allowEmptyGroups;
}

// A key that was never ticked counts as not ticked, and looking it up adds no entry.
bool vqClassGroupMngScene::IsTicked(int rowKey) const {
    const auto found = m_ticked.find(rowKey);
    return found != m_ticked.end() && found->second;
}

// A first entry or a reported change loads anew; any other return just rebuilds the rows from the
// records at hand. The flag is cleared before the requests go out, so a change reported later
// counts again. Pupils are requested first if they are missing, since the member names and their
// order depend on them.
void vqClassGroupMngScene::onEnter() {
    if (IsFirstEnter() || m_bRefresh) {
        m_bRefresh = false;
        CEasyScene::onEnter();
        if (m_pClass->m_bPupilsLoaded)
            requestGroups();
        else
            m_pClass->RequestStudentList({this, classmgr_selector(vqClassGroupMngScene::onPupilsLoaded), 0});
        return;
    }
    rebuildRows();
    CEasyScene::onEnter();
}

void vqClassGroupMngScene::requestGroups() {
    m_pClass->RequestSquadList({this, classmgr_selector(vqClassGroupMngScene::onGroupsLoaded), 0});
}

// The sorting has to come before the groups are requested, because onGroupsLoaded() records each
// pupil's place in this order. The groups are requested whatever the status says.
void vqClassGroupMngScene::onPupilsLoaded(int, int) {
    SortRecordsByName(m_pClass->m_pupils);
    requestGroups();
}

// A failed list keeps what the screen showed: it does not stand for a class without groups.
void vqClassGroupMngScene::onGroupsLoaded(int status, int) {
    if (status != vqClassMgrRecord::kStatusOk) {
        showFailure("@class_mgr_group_load_fail");
        // With no rows yet, the list is still built, so that in mode 1 the row for all pupils is
        // offered even after a failure.
        if (m_rows.empty())
            rebuildRows();
        return;
    }
    m_bGroupsRead = true;
    m_pupilNames.clear();
    // Ticks are keyed by index, and the indices belong to the list just replaced, so they are
    // dropped together with the chosen ids and the index map.
    m_ticked.clear();
    m_chosen.clear();
    m_groupIndex.clear();
    const bool hasGroups = !m_pClass->m_groups.empty();
    // Without groups there is nothing to delete, so delete mode ends, and it has to end before the
    // layout below is chosen.
    if (!hasGroups)
        m_bDeleteMode = false;
    applyModeLayout();
    vqClassMgrHelper::SetChildVisible(static_cast<CLCBase*>(rootControl), "Label_9", !hasGroups);
    for (size_t i = 0; i < m_pClass->m_groups.size(); ++i)
        m_groupIndex[m_pClass->m_groups[i]->m_nGroupId] = static_cast<int>(i);
    // Needs m_groupIndex to be filled and must follow applyModeLayout(), which sets the action
    // button's look that this call may change. It comes before rebuildRows(), which draws the
    // ticks.
    applyPreselection();
    for (size_t i = 0; i < m_pClass->m_pupils.size(); ++i) {
        CClassMgrStudentInfo* pupil = m_pClass->m_pupils[i];
        m_pupilNames[pupil->m_nId] = pupil->m_strName;
        m_pupilIndex[pupil->m_nId] = static_cast<int>(i);
    }
    rebuildRows();
}

// Kind 0 ticks the row for all pupils at every load. Kind 1 ticks the listed groups once: the text
// is emptied afterwards, so a later reload does not bring the ticks back.
void vqClassGroupMngScene::applyPreselection() {
    if (m_nPreselectionKind == 0) {
        m_ticked[kAllPupilsRow] = true;
        m_pAction->SetSelected(false);
        return;
    }
    if (m_nPreselectionKind != 1 || m_strPreselection.empty())
        return;
    for (int id : vqClassGroupChoice::ParseIds(m_strPreselection)) {
        // Ids without a group and repeated ids are passed over: with groups 5 and 7, the text
        // "5,5,9" leaves only 5 chosen.
        const auto found = m_groupIndex.find(id);
        if (found == m_groupIndex.end() || IsTicked(found->second))
            continue;
        m_ticked[found->second] = true;
        m_chosen.push_back(id);
        // Starts as not valid; rebuildRows() sets it to true once the group is found and may be
        // chosen.
        m_preselected[id] = false;
    }
    m_strPreselection.clear();
    m_pAction->SetSelected(m_chosen.empty());
}

// Sets buttons, bottom bar and list for the current mode. It reads m_bDeleteMode and the class's
// group count, so both must be up to date before the call. Only plain managing, which is mode 0
// outside delete mode, hides the bar.
void vqClassGroupMngScene::applyModeLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    const bool managing = m_nMode == 0 && !m_bDeleteMode;
    vqClassMgrHelper::SetChildVisible(root, "Button_22", !m_bDeleteMode && m_pClass->m_nGroupCount != 0);
    vqClassMgrHelper::SetChildVisible(root, "Button_22_0", m_bDeleteMode);
    vqClassMgrHelper::SetChildVisible(root, "Button_32", !m_bDeleteMode);
    vqClassMgrHelper::ShowPanel(m_pBottomBar, !managing);
    if (!managing)
        m_pAction->SetSelected(true);
    // Only mode 1 uses the bar for two purposes and changes its caption; in mode 0 the bar appears
    // for deleting alone and keeps the caption from the layout.
    if (m_nMode == 1)
        m_pAction->SetText(
            GetRscString(m_bDeleteMode ? "@comment_button_delete" : "@btntxt_common_select", ""));
    // Makes room for the bar below the list. With a list 800 high at y 50 and a bar of 100, the
    // list becomes 700 high at y 150. As the stored values are the base, repeated calls do not
    // shrink it further.
    const float shortenBy = managing ? 0 : m_fBarHeight;
    m_pList->SetViewSize(CCSize(m_listSize.width, m_listSize.height - shortenBy));
    m_pList->setPosition(CCPoint(m_listPosition.x, m_listPosition.y + shortenBy));
    m_pList->Relayout(0);
}

// Mode 1 puts the row for all pupils first, so the group with index 2 is row 3 there but row 2 in
// mode 0. m_rowKeys runs parallel to m_rows and keeps that relation for refreshRows().
void vqClassGroupMngScene::rebuildRows() {
    m_pList->listView->RemoveAllCells();
    m_rows.clear();
    m_rowKeys.clear();
    if (m_nMode == 1) {
        m_rows.push_back(makeRow(kAllPupilsRow));
        m_rowKeys.push_back(kAllPupilsRow);
        // The marks are worked out anew in each build: a preselected group counts only if it is
        // still in the list and has members, or if empty groups are allowed. storeBackResult()
        // reads them.
        for (auto& entry : m_preselected)
            entry.second = false;
    }
    for (size_t i = 0; i < m_pClass->m_groups.size(); ++i) {
        CClassGroupInfo* group = m_pClass->m_groups[i];
        group->m_nRowIndex = static_cast<int>(m_rows.size());
        m_rows.push_back(makeRow(static_cast<int>(i)));
        m_rowKeys.push_back(static_cast<int>(i));
        const auto preselected = m_preselected.find(group->m_nGroupId);
        if (m_nMode == 1 && preselected != m_preselected.end() &&
            (m_bAllowEmptyGroups || group->m_nMemberCount > 0))
            preselected->second = true;
    }
    for (CLCBase* row : m_rows)
        m_pList->AddItem(row, -1);
    m_pList->listView->Reload();
    m_pList->listView->ScrollToBeginning(false);
}

CLCBase* vqClassGroupMngScene::makeRow(int rowKey) {
    CClassGroupInfo* group =
        rowKey == kAllPupilsRow ? nullptr : m_pClass->m_groups[static_cast<size_t>(rowKey)];
    // The parameter is set just for the cloning and removed straight after, so one row's group id
    // does not reach the next row.
    if (group)
        SetGlobalParam("_UserNickName_Widget_UserID", GlobalParamInt(group->m_nGroupId));
    CLCBase* row = CLCBase::Clone(m_pRowTemplate);
    if (group)
        RemoveGlobalParam("_UserNickName_Widget_UserID");
    for (const char* panel : {kPlainPanel, kTickPanel})
        vqClassMgrHelper::BindClick(row->FindByName(panel), "dianji", this,
                                    event_selector(vqClassGroupMngScene::onRowClicked), AsUserData(rowKey));
    CLCBase* tickPanel = row->FindByName(kTickPanel);
    if (auto* box = FindChildAs<CLCCheckButton>(tickPanel, "CheckBox_48")) {
        // The tick shown is set from m_ticked in showRow(); a click on the box goes to
        // onTickClicked(), which changes that map first.
        box->manualCheck = true;
        box->setUserData(AsUserData(rowKey));
        box->event.SetHandler(this, event_selector(vqClassGroupMngScene::onTickClicked), AsUserData(rowKey));
    }
    vqClassMgrHelper::BindClick(tickPanel, "Button_30", this,
                                event_selector(vqClassGroupMngScene::onDetailClicked), AsUserData(rowKey));
    showRow(row, rowKey);
    // Members are requested only for a group that counts some but has no ids yet, so empty or
    // already read groups cause no traffic. The group's id travels with the request, because its
    // index may have changed when the reply comes.
    if (group && group->m_nMemberCount > 0 && group->m_memberIds.empty())
        group->RequestMemberList(
            {this, classmgr_selector(vqClassGroupMngScene::onMembersLoaded), group->m_nGroupId});
    return row;
}

// Each row contains both panels and shows one of them: the plain one for groups in mode 0 outside
// delete mode, the one with the tick box otherwise. Both get the group's texts, so switching modes
// needs no new row. The button for details appears only while choosing, because there a group row
// needs both a tick and a way into the group.
void vqClassGroupMngScene::showRow(CLCBase* row, int rowKey) {
    CLCBase* plain = row->FindByName(kPlainPanel);
    CLCBase* tick = row->FindByName(kTickPanel);
    const bool usePlain = rowKey != kAllPupilsRow && m_nMode == 0 && !m_bDeleteMode;
    if (rowKey == kAllPupilsRow) {
        FillRowTexts(tick, GetRscString("@class_mgr_all_student", ""),
                     static_cast<int>(m_pClass->m_pupils.size()), "");
    } else {
        CClassGroupInfo* group = m_pClass->m_groups[static_cast<size_t>(rowKey)];
        FillRowTexts(plain, group->m_strName, group->m_nMemberCount, group->m_strMemberNames);
        FillRowTexts(tick, group->m_strName, group->m_nMemberCount, group->m_strMemberNames);
    }
    vqClassMgrHelper::ShowPanel(plain, usePlain);
    vqClassMgrHelper::ShowPanel(tick, !usePlain);
    const bool detailButton = rowKey != kAllPupilsRow && m_nMode == 1 && !m_bDeleteMode;
    vqClassMgrHelper::ShowPanel(tick->FindByName("Button_30"), !usePlain && detailButton);
    if (auto* box = FindChildAs<CLCCheckButton>(tick, "CheckBox_48"))
        box->SetChecked(IsTicked(rowKey));
}

// Redraws the rows in place, without new clones or requests, so the list is not rebuilt. It
// depends on m_rows and m_rowKeys having the same length.
void vqClassGroupMngScene::refreshRows() {
    for (size_t i = 0; i < m_rows.size(); ++i)
        showRow(m_rows[i], m_rowKeys[i]);
}

// The names of a group's members in the order of the class's pupils.
void vqClassGroupMngScene::showMemberNames(CClassGroupInfo* group) {
    // The map sorts by the pupil's place. With pupils 30, 10, 20 at places 0, 1, 2 and member ids
    // 20, 30 it yields the name of 30, the separator and the name of 20. Ids that match no pupil
    // are left out.
    std::map<int, int> byIndex;
    for (int id : group->m_memberIds) {
        const auto found = m_pupilIndex.find(id);
        if (found != m_pupilIndex.end())
            byIndex[found->second] = id;
    }
    std::string names;
    const std::string separator = GetRscString("@btntxt_common_caesura", "");
    for (const auto& [index, id] : byIndex)
        names += (names.empty() ? "" : separator) + m_pupilNames[id];
    group->m_strMemberNames = names;
}

// A failed reply leaves the row without names and shows no message. The group is looked up by id,
// and its index is checked against the current list, since that list may have been replaced while
// the request was under way.
void vqClassGroupMngScene::onMembersLoaded(int status, int groupId) {
    if (status != vqClassMgrRecord::kStatusOk)
        return;
    const auto found = m_groupIndex.find(groupId);
    if (found == m_groupIndex.end() || static_cast<size_t>(found->second) >= m_pClass->m_groups.size())
        return;
    showMemberNames(m_pClass->m_groups[static_cast<size_t>(found->second)]);
    refreshRows();
}

// All pupils and single groups exclude each other: ticking this row drops every chosen group, and
// a second click leaves nothing ticked. In delete mode the ticks stay as they are.
void vqClassGroupMngScene::toggleAllPupils() {
    if (!m_bDeleteMode) {
        const bool wasTicked = IsTicked(kAllPupilsRow);
        m_ticked.clear();
        m_chosen.clear();
        m_ticked[kAllPupilsRow] = !wasTicked;
    }
    updateActionLook();
    refreshRows();
}

// A click on a group always takes the tick off the row for all pupils, even when the group itself
// is refused. Refused are empty groups while choosing, unless the caller allowed them; for
// deleting they can be ticked.
void vqClassGroupMngScene::toggleGroup(int groupIndex) {
    m_ticked[kAllPupilsRow] = false;
    CClassGroupInfo* group = m_pClass->m_groups[static_cast<size_t>(groupIndex)];
    const bool refused = m_nMode == 1 && !m_bDeleteMode && group->m_nMemberCount == 0 && !m_bAllowEmptyGroups;
    if (!refused) {
        const bool tick = !IsTicked(groupIndex);
        m_ticked[groupIndex] = tick;
        // New ids go to the end, so m_chosen follows the order of the clicks: 5, 8, 5, 5 leaves 8
        // and then 5. resultOfChoice() passes on that order.
        if (tick)
            m_chosen.push_back(group->m_nGroupId);
        else
            std::erase(m_chosen, group->m_nGroupId);
    }
    updateActionLook();
    refreshRows();
}

// The button carries its selected look exactly while there is nothing to act on, so each change of
// ticks has to be followed by this call.
void vqClassGroupMngScene::updateActionLook() {
    m_pAction->SetSelected(!IsTicked(kAllPupilsRow) && m_chosen.empty());
}

// Ticks are dropped both on entering and on leaving, so groups chosen for the caller never turn
// into groups to delete. The flag is set before the layout and the rows, which both read it.
void vqClassGroupMngScene::setDeleteMode(bool on) {
    m_ticked.clear();
    m_chosen.clear();
    m_bDeleteMode = on;
    applyModeLayout();
    refreshRows();
    m_pList->listView->ScrollToBeginning(false);
}

// A group just made needs no refresh flag, because onCreated() has already set m_bRefresh, and its
// first entry skips the member request. Otherwise this screen passes itself as the flag's owner,
// which keeps m_bRefresh valid for as long as the detail screen lives.
void vqClassGroupMngScene::openGroup(CClassGroupInfo* group, bool justCreated) {
    if (!group || (m_nMode == 1 && m_bDeleteMode))
        return;
    vqClassGroupCreateScene* detail = vqClassGroupCreateScene::create(m_nClassId, m_nTeacherId);
    if (!detail)
        return;
    m_pClass->m_nGroupTeacherId = m_nTeacherId;
    detail->setClassRecord(m_pClass);
    detail->setGroup(group);
    detail->setMembersAtHand(justCreated);
    if (!justCreated)
        detail->setRefreshFlag(&m_bRefresh, this);
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(detail));
}

// The row for all pupils wins over single groups. Chosen ids are turned back into records through
// m_groupIndex, and an id without a group is skipped.
std::string vqClassGroupMngScene::resultOfChoice() const {
    if (IsTicked(kAllPupilsRow))
        return vqClassGroupChoice::AllPupilsText(m_pClass->m_nZoneId);
    std::vector<vqClassGroupChoiceEntry> groups;
    for (int id : m_chosen) {
        const auto found = m_groupIndex.find(id);
        if (found == m_groupIndex.end())
            continue;
        CClassGroupInfo* group = m_pClass->m_groups[static_cast<size_t>(found->second)];
        groups.push_back({group->m_nGroupId, group->m_strName, group->m_nMemberCount});
    }
    return vqClassGroupChoice::GroupsText(m_pClass->m_nZoneId, groups);
}

// Backing out hands the caller its own preselection again, as far as it still names groups.
void vqClassGroupMngScene::storeBackResult() {
    vqWebPageAppServices& app = GetWebPageAppServices();
    // When managing, or when no preselection was taken over, the caller gets code 1 with an empty
    // text, as opposed to code 0 with a JSON text.
    if (m_nMode != 1 || m_preselected.empty()) {
        app.SetWaitResult(1, "");
        return;
    }
    std::vector<vqClassGroupChoiceEntry> groups;
    for (const auto& [id, valid] : m_preselected) {
        const auto found = m_groupIndex.find(id);
        if (!valid || found == m_groupIndex.end())
            continue;
        CClassGroupInfo* group = m_pClass->m_groups[static_cast<size_t>(found->second)];
        groups.push_back({group->m_nGroupId, group->m_strName, group->m_nMemberCount});
    }
    // With 5 and 9 preselected and 9 gone, the caller gets 5 alone; if neither is left, it gets
    // the answer for all pupils. Ticks changed on this screen play no part here.
    app.SetWaitResult(0, groups.empty() ? vqClassGroupChoice::AllPupilsText(m_pClass->m_nZoneId)
                                        : vqClassGroupChoice::GroupsText(m_pClass->m_nZoneId, groups));
}

void vqClassGroupMngScene::showFailure(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

// Stores the answer before the screen goes away. The back button takes the same path, so both ways
// out leave a result.
void vqClassGroupMngScene::keyBackClicked() {
    storeBackResult();
    CCDirector::sharedDirector()->popScene();
}

bool vqClassGroupMngScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}

bool vqClassGroupMngScene::onDeleteModeClicked(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        setDeleteMode(FromUserData(userData) != 0);
    return true;
}

bool vqClassGroupMngScene::onCreateClicked(int id, void*, void*, void*) {
    // As long as m_pNameDialog is set, another click does not add a second dialog.
    if (id != vqEvents::kClicked || m_pNameDialog)
        return true;
    m_pNameDialog = vqClassGroupNameDialog::create(this, nullptr, "");
    if (m_pNameDialog)
        addChild(m_pNameDialog, vqClassGroupNameDialog::kZOrder);
    return true;
}

void vqClassGroupMngScene::OnGroupNameChosen(const std::string& name) {
    m_pClass->RequestCreateSquad(name, {this, classmgr_selector(vqClassGroupMngScene::onCreated), 0});
}

// The new group is read from the class record, as the reply brings only a status. A missing group
// or a negative id counts as failed even with an OK status; the dialog then stays open for another
// try. On success m_bRefresh is set before the group opens, so coming back reloads the list with
// it.
void vqClassGroupMngScene::onCreated(int status, int) {
    CClassGroupInfo* group = m_pClass->m_pNewGroup;
    if (status != vqClassMgrRecord::kStatusOk || !group || group->m_nGroupId < 0) {
        GetDialogServices().ShowMsgBox(GetRscString("@class_mgr_group_create_fail", ""), nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    if (m_pNameDialog) {
        m_pNameDialog->Close();
        m_pNameDialog = nullptr;
    }
    m_bRefresh = true;
    openGroup(group, true);
}

// In delete mode the button asks before it deletes and insists on at least one ticked group. In
// mode 1 it stores the choice first and then closes the screen. In mode 0 outside delete mode it
// does nothing; the bar is hidden then.
bool vqClassGroupMngScene::onActionClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    if (m_bDeleteMode) {
        if (m_chosen.empty()) {
            showFailure("@class_mgr_group_none_ticked");
            return true;
        }
        GetDialogServices().ShowMsgBox(GetRscString("@class_mgr_confirm_delete", ""), nullptr,
                                       kMsgBoxOk | kMsgBoxCancel, this,
                                       msgbox_selector(vqClassGroupMngScene::onDeleteConfirmed));
        return true;
    }
    if (m_nMode == 1) {
        GetWebPageAppServices().SetWaitResult(0, resultOfChoice());
        CCDirector::sharedDirector()->popScene();
    }
    return true;
}

// The ticks are not cleared here: after a failure they are still there for another attempt, and
// after a success onGroupsLoaded() drops them.
void vqClassGroupMngScene::onDeleteConfirmed(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        m_pClass->RequestDeleteSquads(m_chosen,
                                      {this, classmgr_selector(vqClassGroupMngScene::onDeleted), 0});
}

void vqClassGroupMngScene::onDeleted(int status, int) {
    if (status == vqClassMgrRecord::kStatusOk) {
        // The list is read anew and no row is removed by hand, so indices, ticks and rows stay in
        // step. If that was the last group, onGroupsLoaded() also ends delete mode.
        requestGroups();
        return;
    }
    GetDialogServices().ShowMessageBox("@schedule_save_fail", {{"@btntxt_ok", vqAnswers::kOk}});
}

// A click on a group row opens the group, also while choosing, where ticking is left to the box.
// Only in delete mode does the whole row act as a tick.
bool vqClassGroupMngScene::onRowClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const int rowKey = FromUserData(userData);
    if (rowKey == kAllPupilsRow)
        toggleAllPupils();
    else if (!m_bDeleteMode)
        openGroup(m_pClass->m_groups[static_cast<size_t>(rowKey)], false);
    else
        toggleGroup(rowKey);
    return true;
}

// The box ticks a group in either mode, unlike the row around it, which opens the group outside
// delete mode.
bool vqClassGroupMngScene::onTickClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const int rowKey = FromUserData(userData);
    if (rowKey == kAllPupilsRow)
        toggleAllPupils();
    else
        toggleGroup(rowKey);
    return true;
}

// The key is used as an index without a test, which holds because showRow() shows this button only
// on group rows and never on the one for all pupils.
bool vqClassGroupMngScene::onDetailClicked(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        openGroup(m_pClass->m_groups[static_cast<size_t>(FromUserData(userData))], false);
    return true;
}
