/*
 * Builds a scrolling tree of receivers and keeps the selection in three layers: flags on the tree
 * nodes, id sets collected from them, and ordered id lists synchronised from the sets. Setup
 * builds the tree, matches the caller's ids and makes the table. A tap then runs from an event
 * handler through the node to OnCellSelectionChanged, ApplySelectionChange and UpdateChosenPanel,
 * in that order, since each step reads what the one before wrote. Confirm reads the lists, not the
 * nodes. Class and school lists are requested once per id, kept in maps and looked up by the
 * nodes.
 */
#include "features/classtools/CGroupSelectorOpt.h"

#include "app/public/AreaName.h"
#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/SyncIdList.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/extensions/CCTableViewCell.h"
#include "features/classtools/CGroupSelectorView.h"
#include "features/classtools/GroupSelectorTemplates.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/layers/LCSlideLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

using namespace cocos2d;
using namespace cocos2d::extension;
using Node = CGroupSelectorOpt::CCellData;

namespace {

constexpr int kTableZOrder = 2;
constexpr int kWheelPriority = 1;
constexpr float kFadeSeconds = 0.3f;
// The request asks for page 1 alone, so this is the number of schools asked for per area.
constexpr int kSchoolsPerPage = 1000;
// Taken off on both sides of a chip's text: a box 200 wide and 60 high leaves 168 by 28 for the
// name.
constexpr float kChipMargin = 16;

// Packs an id into the pointer value itself, so nothing is allocated or owned and the result must
// not be dereferenced. IdOf is the inverse; going through intptr_t keeps negative ids intact as
// well.
void* IdData(int id) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(id));
}

int IdOf(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// A control whose handler may discard its row lives on to the end of the frame, so that the touch code
// around the handler returns into a live object.
void KeepUntilFrameEnd(CCObject* object) {
    // Null is accepted because OnUserChip passes on the result of a cast that may fail. The extra
    // reference taken here is the one the autorelease pool gives back.
    if (object) {
        object->retain();
        object->autorelease();
    }
}

void Insert(std::set<int>& into, const std::set<int>& from) {
    into.insert(from.begin(), from.end());
}

}  // namespace

CGroupSelectorOpt* CGroupSelectorOpt::create() {
    // The unique_ptr deletes the panel when init fails. On success the pool takes over the
    // reference from new, and release() then has to give up ownership, or the panel would be
    // deleted on return.
    std::unique_ptr<CGroupSelectorOpt> panel(new CGroupSelectorOpt());
    if (!panel->init())
        return nullptr;
    panel->autorelease();
    return panel.release();
}

CGroupSelectorOpt::~CGroupSelectorOpt() {
    // Nodes point back to the panel, so they go while its other members still exist. Left to the
    // implicit member destruction, the list maps, declared later, would be gone before the nodes.
    topNodes.clear();
    for (auto& [id, list] : schoolLists) {
        // Balances the retain in RequestSchoolList. An entry first made by a reply has no area,
        // hence the test.
        if (list.area)
            list.area->release();
    }
    if (resultTarget)
        resultTarget->release();
}

bool CGroupSelectorOpt::init() {
    const GroupSelectorTemplates& templates = GroupSelectorTemplates::Get();
    if (!templates.HasMainTemplates() || !CLCLayout::init())
        return false;
    // The panel takes its content from the template's control "bai"; without it init fails and
    // create returns null.
    CLCBase* bai = templates.main->FindByName("bai");
    if (!bai || !CopyFrom(bai))
        return false;
    setOpacity(255);
    setAnchorPoint(CCPointZero);
    EnsureTouchPriority(0);
    setKeypadEnabled(true);
    userId = GetSessionUserServices().GetUserId();
    // The chosen list has to be a CLCListView. If the template has another kind of control there,
    // a vertical list with the same name, position, size and z-order replaces it. The parent and
    // geometry are read before the old control is removed. If no list can be made, chosenList
    // stays null and UpdateChosenPanel shows no chips.
    if (CLCBase* jie = FindByName("jie")) {
        chosenList = dynamic_cast<CLCListView*>(jie);
        if (!chosenList) {
            CLCListView* list = CLCListView::create();
            if (list && list->InitList(CListView::kDirectionVertical, 0, "jie", jie->getPosition(),
                                       jie->getContentSize()) &&
                list->listView) {
                list->listView->spacing = 0;
                jie->getParent()->addChild(list, jie->getZOrder());
                jie->removeFromParent();
                chosenList = list;
            }
        }
    }
    // Both buttons share one handler and pass themselves as user data, so that OnPanelButton can
    // tell them apart by name.
    for (const char* name : {"quer", "chongz"}) {
        if (CLCBase* button = FindByName(name))
            button->event.SetHandler(this, event_selector(CGroupSelectorOpt::OnPanelButton), button);
    }
    return true;
}

void CGroupSelectorOpt::SetResultTarget(CCObject* target, SEL_vqRangeChosen callback) {
    // The new target is retained before the old one is released; with the same object set twice,
    // the reverse order could destroy it in between.
    if (target)
        target->retain();
    if (resultTarget)
        resultTarget->release();
    resultTarget = target;
    resultCallback = callback;
    resultUserData = nullptr;
}

void CGroupSelectorOpt::Setup(int mask, int setupAppId) {
    // The initial sets must be filled before this call, as the current sets start as copies of
    // them. The chips are drawn from areaList, zoneList and userList, which this method does not
    // fill either.
    appId = setupAppId;
    areaSet = initialAreas;
    zoneSet = initialZones;
    userSet = initialUsers;
    if (mask == 0)
        mask = GetRangeMask(appId);
    BuildTree(mask);
    // Matching needs the finished tree, and MakeTable comes last because its reloadData counts the
    // rows of that tree.
    for (auto it = topNodes.rbegin(); it != topNodes.rend(); ++it)
        (*it)->ApplyInitialSelection();
    // With no changed kind, the chosen list opens at its beginning.
    changedKinds = 0;
    UpdateChosenPanel(true);
    MakeTable();
}

void CGroupSelectorOpt::SetupExclusive(int mask) {
    // Both flags must be set before Setup, because BuildTree reads withUsers. This also keeps the
    // friends section out when an explicit mask contains RangeFriends.
    withUsers = false;
    exclusiveAreasAndZones = true;
    if (mask == 0)
        mask = GetRangeMask(kCampaignAppId) & ~RangeFriends;
    Setup(mask, kCampaignAppId);
}

void CGroupSelectorOpt::BuildTree(int mask) {
    vqSessionDataServices& session = GetSessionDataServices();
    // The area, the school and the managed classes are alternatives, tried in that order; groups
    // and friends are added beside them. For mask 0x2B (area, school, groups, friends) a user with
    // a power zone and a known area gets area, groups and friends; without one, but with a school
    // record, the school takes the place of the area.
    bool placed = false;
    if (mask & RangeArea) {
        std::vector<int> zones;
        std::vector<int> schools;
        // The first power zone alone decides the area. If it has no area record, placed stays
        // false and the school is tried instead.
        if (session.CollectPowerZones(appId, &zones, &schools) && !zones.empty()) {
            if (CAreaInfo* area = session.GetArea(zones.front())) {
                topNodes.push_back(std::make_unique<CCellItemArea>(this, area));
                placed = true;
            }
        }
    }
    CSchoolInfo* school = session.GetSchoolRecord();
    bool groupsDone = false;
    if (!placed && (mask & RangeSchool) && school) {
        topNodes.push_back(std::make_unique<CCellItemSchool>(this, school));
    } else if (!placed && (mask & RangeMyClasses) && school) {
        // This call adds the remaining groups too, even when the mask lacks RangeMyGroups;
        // groupsDone prevents a second groups section when the mask has it.
        AddGroupSections(true);
        groupsDone = true;
    }
    if (!groupsDone && (mask & RangeMyGroups))
        AddGroupSections(false);
    if ((mask & RangeFriends) && withUsers)
        topNodes.push_back(std::make_unique<CCellItemFriends>(this));
}

// The user's zones but schools as groups; with splitClasses the classes the user manages make a section
// of their own before them.
void CGroupSelectorOpt::AddGroupSections(bool splitClasses) {
    vqSessionDataServices& session = GetSessionDataServices();
    const bool lobby = session.HasGlobalLobbyPower();
    std::set<int> classes;
    std::set<int> groups;
    for (CGroupInfo* zone : session.GetZoneList()) {
        if (!zone || zone->m_nModeForm == 101)
            continue;
        const bool klass = zone->m_nModeForm == 201 || zone->m_nModeForm == 202;
        // A class the user does not manage falls through and is listed among the groups.
        if (splitClasses && klass && zone->IsManager(lobby)) {
            classes.insert(zone->m_nZoneId);
            continue;
        }
        groups.insert(zone->m_nZoneId);
        // The parent is added by id, so it appears even if the zone list does not contain it.
        if (zone->m_nModeForm == 302 && session.IsParentOfMyKind320Zone(zone->m_nParentZoneId))
            groups.insert(zone->m_nParentZoneId);
    }
    // A parent id may have entered groups although the zone itself went to classes, whichever came
    // first in the list. Erasing after the loop keeps a zone in one of the two sections,
    // independent of list order.
    for (int id : classes)
        groups.erase(id);
    if (!classes.empty())
        topNodes.push_back(std::make_unique<CCellItemClass>(this, classes));
    if (!groups.empty())
        topNodes.push_back(std::make_unique<CCellItemZone>(this, groups));
}

void CGroupSelectorOpt::MakeTable() {
    const GroupSelectorTemplates& templates = GroupSelectorTemplates::Get();
    table = CCTableView::create(this, templates.tableSize);
    if (!table)
        return;
    table->setDelegate(this);
    table->setAnchorPoint(CCPointZero);
    table->setPosition(templates.tablePosition);
    table->setDirection(kCCScrollViewDirectionVertical);
    table->setVerticalFillOrder(kCCTableViewFillTopDown);
    addChild(table, kTableZOrder);
    GetPlatformInterface().RegisterWheelScrollView(table, kWheelPriority);
    // Tells onExit and Close that there is a registration to undo; whichever runs first clears the
    // flag, so it is undone once.
    wheelRegistered = true;
    table->reloadData();
}

// ---- The table ----

CCSize CGroupSelectorOpt::tableCellSizeForIndex(CCTableView*, unsigned int) {
    return GroupSelectorTemplates::Get().rowSize;
}

unsigned int CGroupSelectorOpt::numberOfCellsInTableView(CCTableView*) {
    // Starts at one for an empty row after the last section. Sections of 4 and 3 rows make 8 rows,
    // and row 7 has no node.
    unsigned int rows = 1;
    for (const auto& node : topNodes)
        rows += static_cast<unsigned int>(node->GetRowCount());
    return rows;
}

Node* CGroupSelectorOpt::NodeAtRow(unsigned int row) {
    // Takes off the rows of each section passed, leaving an index within the section that holds
    // the row. With sections of 4 and 3 rows, row 5 becomes row 1 of the second; row 7 ends as 0
    // past both and gives null.
    for (const auto& node : topNodes) {
        const auto rows = static_cast<unsigned int>(node->GetRowCount());
        if (row < rows)
            return node->GetNodeAtRow(row);
        row -= rows;
    }
    return nullptr;
}

CCTableViewCell* CGroupSelectorOpt::tableCellAtIndex(CCTableView* view, unsigned int idx) {
    CCTableViewCell* cell = view->dequeueCell();
    if (!cell)
        cell = CCTableViewCell::create();
    // A reused cell still holds the row view of another index. Removing it may drop the last
    // reference to the control being tapped, which is why the handlers call KeepUntilFrameEnd
    // first.
    cell->removeAllChildren();
    if (Node* node = NodeAtRow(idx))
        node->CreateRowView(cell);
    return cell;
}

void CGroupSelectorOpt::tableCellRefresh(CCTableView*, CCTableViewCell* cell) {
    // Redraws a row in place. A cell without exactly one child, such as the empty last row, is
    // left alone. The row's user data has to be stored as a CCellData pointer, since the cast back
    // from void* does no check.
    if (cell->getChildrenCount() != 1)
        return;
    auto* row = dynamic_cast<CLCLayout*>(static_cast<CCNode*>(cell->getChildren()->objectAtIndex(0)));
    if (auto* node = row ? static_cast<Node*>(row->getUserData()) : nullptr)
        node->UpdateRowView(cell, row);
}

void CGroupSelectorOpt::RefreshTable() {
    // Suits changes that leave the rows themselves as they are, such as a new selection state.
    // When rows come or go, ReloadKeepingOffset is needed.
    if (table)
        table->refreshData();
}

void CGroupSelectorOpt::ReloadKeepingOffset() {
    if (!table)
        return;
    // Keeps the distance from the top of the content, because the table fills top down while
    // offsets count from the bottom. If the minimum goes from -300 to -500 as rows are added, an
    // offset of -100 becomes -300: 200 below the top before and after.
    const CCPoint before = table->getContentOffset();
    const float oldMin = table->minContainerOffset().y;
    table->reloadData();
    const float newMin = table->minContainerOffset().y;
    // Content shorter than the view can put the minimum offset above the maximum. The bounds are
    // therefore sorted before clamping, as std::clamp requires the lower one first.
    const float lowest = table->minContainerOffset().y;
    const float highest = table->maxContainerOffset().y;
    const float y = std::clamp(before.y + (newMin - oldMin), std::min(lowest, highest), std::max(lowest, highest));
    table->setContentOffset(CCPoint(before.x, y), false);
}

// ---- Taps ----

void CGroupSelectorOpt::OnSelectClicked(Node* node, CLCCheckButton* button) {
    if (!node)
        return;
    bool rebuilt = false;
    // Such a node needs its children before it can be selected. While they are not there the tap
    // has no effect and the flag stays set, so a later tap tries again.
    if (node->loadBeforeSelect) {
        if (!node->EnsureLoaded())
            return;
        node->loadBeforeSelect = false;
        rebuilt = true;
    }
    node->ToggleSelected();
    if (button) {
        button->checked = node->IsSelected();
        button->UpdateState();
        auto* row = CLCBase::AsControl(button->getParent());
        // The label belongs to the same row as the button, so it is looked up from the button's
        // parent and recoloured at once.
        if (auto* name = FindChildAs<CLCText>(row, "_groupName")) {
            const GroupSelectorTemplates& templates = GroupSelectorTemplates::Get();
            name->SetTextColor(node->IsSelected() ? templates.selectedZoneColour : templates.unselectedColour);
        }
    }
    if (node->Parent())
        node->Parent()->UpdateFromChildren();
    // Rebuilt children have no rows yet: the table makes them anew instead of redrawing the old ones.
    if (rebuilt)
        ReloadKeepingOffset();
    else
        RefreshTable();
    // Has to follow the toggle and the parent's update, because the sets are collected from the
    // tree. UpdateChosenPanel in turn uses the lists and changedKinds set here.
    OnCellSelectionChanged(node->GetKind());
    UpdateChosenPanel(true);
}

void CGroupSelectorOpt::OnExpandClicked(Node* node, CLCCheckButton* button) {
    if (!node)
        return;
    // Expanding changes the number of rows but not the selection, so the table is reloaded and the
    // chips are left alone.
    node->ToggleExpanded();
    if (button) {
        button->checked = node->IsExpanded();
        button->UpdateState();
    }
    ReloadKeepingOffset();
}

void CGroupSelectorOpt::OnUserChipClicked(CUsersCell* row, int index, CLCCheckButton* chip) {
    // The name label is looked for inside the chip first, then beside it under the chip's parent.
    auto* name = chip ? dynamic_cast<CLCText*>(chip->FindByName("_UserNickName")) : nullptr;
    if (!name && chip)
        name = FindChildAs<CLCText>(CLCBase::AsControl(chip->getParent()), "_UserNickName");
    // ToggleEntry stands last in the condition because it changes the entry: with a missing label,
    // a wrong row or an index outside 0 to 2, nothing is flipped.
    if (!name || !row || index < 0 || index >= kUsersPerRow || !row->ToggleEntry(index))
        return;
    const bool on = row->entries[index].selected;
    chip->checked = on;
    chip->UpdateState();
    const GroupSelectorTemplates& templates = GroupSelectorTemplates::Get();
    name->SetTextColor(on ? templates.selectedUserColour : templates.unselectedColour);
    // Rows of friends have no parent, so there is no count or state above them to bring up to
    // date.
    if (row->Parent()) {
        row->Parent()->UpdateFromChildren();
        RefreshTable();
    }
    OnCellSelectionChanged(row->GetKind());
    UpdateChosenPanel(true);
}

bool CGroupSelectorOpt::OnRowButton(int id, void* p1, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // Must come before the click is handled, since that may reload the table and discard the row
    // containing this button.
    KeepUntilFrameEnd(static_cast<CLCBase*>(p1));
    OnSelectClicked(static_cast<Node*>(userData), dynamic_cast<CLCCheckButton*>(static_cast<CLCBase*>(p1)));
    return true;
}

bool CGroupSelectorOpt::OnExpandButton(int id, void* p1, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    KeepUntilFrameEnd(static_cast<CLCBase*>(p1));
    OnExpandClicked(static_cast<Node*>(userData), dynamic_cast<CLCCheckButton*>(static_cast<CLCBase*>(p1)));
    return true;
}

bool CGroupSelectorOpt::OnUserChip(int id, void* p1, void*, void* userData) {
    if (id != vqEvents::kClicked || !p1)
        return false;
    // The chip's tag is the index of its user within the row. A missing chip gives -1, which
    // OnUserChipClicked rejects, as it does a node that is not a CUsersCell.
    auto* chip = dynamic_cast<CLCCheckButton*>(static_cast<CLCBase*>(p1));
    KeepUntilFrameEnd(chip);
    OnUserChipClicked(dynamic_cast<CUsersCell*>(static_cast<Node*>(userData)), chip ? chip->getTag() : -1, chip);
    return true;
}

bool CGroupSelectorOpt::OnRemoveChip(int id, void* p1, void*, void*) {
    auto* mark = static_cast<CLCBase*>(p1);
    if (id != vqEvents::kClicked || !mark)
        return false;
    KeepUntilFrameEnd(mark);
    // Tag and user data are the chip kind and id stored by AddChip. RemoveChosen rebuilds the
    // chosen list, so the tapped control is kept alive beforehand.
    RemoveChosen(mark->getTag(), IdOf(mark->getUserData()));
    return true;
}

bool CGroupSelectorOpt::OnPanelButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || !userData)
        return false;
    auto* button = static_cast<CLCBase*>(userData);
    if (button->name == "quer")
        OnConfirmClicked();
    else
        OnResetClicked();
    return true;
}

// ---- The selection ----

// The caller's ids that no node has matched yet stay chosen: their nodes may not be loaded, and a change
// elsewhere in the tree must not drop them.
void CGroupSelectorOpt::OnCellSelectionChanged(int kindBits) {
    // Only kinds named in the bits are collected again. Their sets are cleared first so that ids
    // of deselected nodes drop out, and users with zones, or zones with areas, are gathered in one
    // walk over the tree.
    const bool users = (kindBits & kUsers) != 0;
    const bool zones = (kindBits & kZones) != 0;
    const bool areas = (kindBits & kAreas) != 0;
    if (users && zones) {
        zoneSet.clear();
        userSet.clear();
        for (const auto& node : topNodes)
            node->CollectUsersAndZones(userSet, zoneSet);
    } else if (users) {
        userSet.clear();
        for (const auto& node : topNodes)
            node->CollectUsers(userSet);
    } else if (zones && areas) {
        zoneSet.clear();
        areaSet.clear();
        for (const auto& node : topNodes)
            node->CollectZonesAndAreas(zoneSet, areaSet);
    } else if (zones) {
        zoneSet.clear();
        for (const auto& node : topNodes)
            node->CollectZones(zoneSet);
    } else if (areas) {
        areaSet.clear();
        for (const auto& node : topNodes)
            node->CollectAreas(areaSet);
    } else {
        return;
    }
    // With 7 still unmatched in initialZones and 3 selected in the tree, zoneSet becomes {3, 7}.
    if (users)
        Insert(userSet, initialUsers);
    if (zones)
        Insert(zoneSet, initialZones);
    if (areas)
        Insert(areaSet, initialAreas);
    ApplySelectionChange(kindBits);
}

void CGroupSelectorOpt::ApplySelectionChange(int kindBits) {
    // Noted before the lists are synchronised: a kind that was empty and now has ids is the newer
    // one in the exclusive case below.
    const bool zonesWereEmpty = zoneList.empty();
    const bool areasWereEmpty = areaList.empty();
    changedKinds = 0;
    if ((kindBits & kUsers) && SyncIdList(userSet, userList))
        changedKinds |= kUsers;
    if ((kindBits & kZones) && SyncIdList(zoneSet, zoneList))
        changedKinds |= kZones;
    if ((kindBits & kAreas) && SyncIdList(areaSet, areaList))
        changedKinds |= kAreas;
    if (!exclusiveAreasAndZones || changedKinds == 0)
        return;
    // The newer kind wins.
    if (zonesWereEmpty && !zoneList.empty() && !areaList.empty()) {
        // With area 5 chosen and zone 9 newly picked, area 5 is deselected in all sections and the
        // area ids are cleared. changedKinds then holds both kinds, 4 + 8 = 12.
        for (int id : areaList) {
            for (const auto& node : topNodes)
                node->DeselectArea(id);
        }
        RefreshTable();
        areaSet.clear();
        areaList.clear();
        // The initial ids must go too, or the next area change would put them back through
        // OnCellSelectionChanged.
        initialAreas.clear();
        changedKinds |= kAreas;
    } else if (areasWereEmpty && !areaList.empty() && !zoneList.empty()) {
        for (int id : zoneList) {
            for (const auto& node : topNodes)
                node->DeselectZone(id);
        }
        RefreshTable();
        zoneSet.clear();
        zoneList.clear();
        initialZones.clear();
        changedKinds |= kZones;
    }
}

bool CGroupSelectorOpt::SyncIdList(const std::set<int>& ids, std::vector<int>& list) {
    // The leading :: selects the free function; without it this method would call itself without
    // end.
    return ::SyncIdList(ids, list);
}

void CGroupSelectorOpt::RemoveChosen(int chipKind, int id) {
    std::set<int>* set = nullptr;
    std::set<int>* initial = nullptr;
    int bit = 0;
    switch (chipKind) {
        case kUserChip:
            set = &userSet, initial = &initialUsers, bit = kUsers;
            break;
        case kZoneChip:
            set = &zoneSet, initial = &initialZones, bit = kZones;
            break;
        case kAreaChip:
            set = &areaSet, initial = &initialAreas, bit = kAreas;
            break;
        default:
            return;
    }
    // Erased even when the id turns out not to be in the current set. An id left here would return
    // with the next selection change of its kind.
    initial->erase(id);
    if (set->erase(id) == 0)
        return;
    // The id alone does not say which section holds it, so all of them are told.
    for (const auto& node : topNodes) {
        if (bit == kUsers)
            node->DeselectUser(id);
        else if (bit == kZones)
            node->DeselectZone(id);
        else
            node->DeselectArea(id);
    }
    RefreshTable();
    ApplySelectionChange(bit);
    // No scrolling is asked for here, unlike after a selection in the tree.
    UpdateChosenPanel(false);
}

// Reset forgets the caller's selection too: nothing stays chosen, also once more nodes load.
void CGroupSelectorOpt::OnResetClicked() {
    for (std::set<int>* set : {&areaSet, &zoneSet, &userSet, &initialAreas, &initialZones, &initialUsers})
        set->clear();
    // The lists are cleared directly, without ApplySelectionChange, because DeliverResult reads
    // them.
    areaList.clear();
    zoneList.clear();
    userList.clear();
    for (const auto& node : topNodes)
        node->SetSelected(false);
    RefreshTable();
    changedKinds = 0;
    UpdateChosenPanel(true);
}

void CGroupSelectorOpt::OnConfirmClicked() {
    // Once the panel is closing, another tap on confirm delivers nothing. The result goes out
    // before Close, which may pop the scene at once.
    if (closing)
        return;
    DeliverResult();
    Close();
}

void CGroupSelectorOpt::DeliverResult() {
    // Without a target or callback, confirm just closes the panel.
    if (!resultTarget || !resultCallback)
        return;
    GroupSelectorRange range;
    range.areaIds = areaList;
    // Schools share the zone list and are told apart by schoolZoneIds. For zoneList {10, 4, 12}
    // with 4 in schoolZoneIds, schoolIds is {4} and zoneIds is {10, 12}, each in display order.
    for (int id : zoneList)
        (schoolZoneIds.count(id) ? range.schoolIds : range.zoneIds).push_back(id);
    range.userIds = userList;
    // The caller may close what holds the panel from its callback.
    retain();
    (resultTarget->*resultCallback)(range, resultUserData);
    release();
}

// ---- The chosen list ----

void CGroupSelectorOpt::AddChip(CLCBase*& row, int& inRow, int chipKind, int id) {
    const GroupSelectorTemplates& templates = GroupSelectorTemplates::Get();
    // The caller keeps row and inRow between calls: a null or full row starts a new one, so 7 ids
    // give rows of 3, 3 and 1. If the clone fails, row stays null and the next id tries again.
    if (!row || inRow == kChipsPerRow) {
        row = CLCBase::Clone(templates.chipRow);
        if (!row)
            return;
        row->setVisible(true);
        row->Build();
        inRow = 0;
        chosenList->listView->AddNode(row);
    }
    // Chips are built before they are filled: a name shown by id is fetched into the label they keep.
    CLCBase* first = FindChildAs<CLCBase>(row, "xuanz");
    // The first chip is the one already in the row; later ones are cloned from it after it was
    // filled, so the text, tag, id and handler below are set on every chip.
    CLCBase* chip = inRow == 0 ? first : CLCBase::Clone(first);
    if (!chip)
        return;
    if (inRow != 0) {
        first->getParent()->addChild(chip);
        // Chips stand side by side by the first one's width: with the first at x 10 and 200 wide,
        // the third is at 410.
        chip->setPositionX(first->getPositionX() + static_cast<float>(inRow) * first->getContentSize().width);
        chip->Build();
    }
    ++inRow;
    if (auto* text = FindChildAs<CLCText>(chip, "wen")) {
        // A name keeps the chip's box and is cut there.
        CLCBase* mark = FindChildAs<CLCBase>(chip, "x1");
        const CCSize& size = (mark ? mark : chip)->getContentSize();
        text->fixedSize = true;
        text->setAnchorPoint(CCPointZero);
        text->setContentSize(CCSize(size.width - 2 * kChipMargin, size.height - 2 * kChipMargin));
        text->setPosition(CCPoint(kChipMargin, kChipMargin));
        text->SetOverflowEllipsis(true, "..");
        text->SetTextColor(templates.unselectedColour);
        if (chipKind == kUserChip)
            text->SetNickName(id, false, "%s");
        else if (chipKind == kZoneChip)
            text->SetNickName(id, true, "%s");
        else
            text->SetText(GetAreaName(id).c_str());
    }
    if (CLCBase* remove = FindChildAs<CLCBase>(chip, "x1")) {
        // OnRemoveChip reads the kind from the tag and the id from the user data, so both must be
        // written this way round.
        remove->setTag(chipKind);
        remove->setUserData(IdData(id));
        remove->event.SetHandler(this, event_selector(CGroupSelectorOpt::OnRemoveChip), nullptr);
    }
}

void CGroupSelectorOpt::UpdateChosenPanel(bool scroll) {
    if (!chosenList || !chosenList->listView) {
        changedKinds = 0;
        return;
    }
    CListView* list = chosenList->listView;
    // The chips are all rebuilt on each call, so pointers to earlier chips or rows must not be
    // kept.
    list->RemoveAllCells();
    // Indexed like kinds below: 0 areas, 1 zones, 2 users. An entry stays null when that kind has
    // no chips.
    CLCBase* lastRow[3] = {};
    const std::pair<const std::vector<int>*, int> kinds[] = {
        {&areaList, kAreaChip}, {&zoneList, kZoneChip}, {&userList, kUserChip}};
    for (int k = 0; k < 3; ++k) {
        CLCBase* row = nullptr;
        int inRow = 0;
        for (int id : *kinds[k].first)
            AddChip(row, inRow, kinds[k].second, id);
        lastRow[k] = row;
    }
    // Must precede the scrolling, which compares the container's height with the view and needs
    // the new rows placed.
    chosenList->Relayout(0);
    if (scroll) {
        // The last row of the kind that changed about the middle, when rows of later kinds follow it.
        CLCBase* target = nullptr;
        bool below = false;
        // Zones are looked at before areas, so when both changed the last zone row is the target.
        // The user kind needs no target, as its rows come last.
        if (changedKinds & kZones) {
            target = lastRow[1];
            below = lastRow[2] != nullptr;
        } else if (changedKinds & kAreas) {
            target = lastRow[0];
            below = lastRow[1] || lastRow[2];
        }
        const bool fits = list->getContainer() &&
                          list->getContainer()->getContentSize().height <= list->getViewSize().height;
        // A change of zones with user rows below centres the last zone row. A change of users, or
        // of a kind with nothing below it, scrolls to the end. With no change, or when everything
        // fits, the list starts at the top.
        if (changedKinds == 0 || fits)
            list->ScrollToBeginning(false);
        else if ((changedKinds & kUsers) || !target || !below)
            list->ScrollToEnd(false);
        else
            list->CenterCellNode(target);
    }
    changedKinds = 0;
}

// ---- Closing ----

void CGroupSelectorOpt::keyBackClicked() {
    // A panel already sliding out leaves the key to the screen.
    if (closing)
        return;
    // The screen below ignores the key while the panel is open; the panel closes as a touch beside it does.
    CCDirector::sharedDirector()->getKeypadDispatcher()->acceptKeypadMSG();
    Close();
}

bool CGroupSelectorOpt::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    const CCPoint local = convertToNodeSpace(touch->getLocation());
    const CCSize& size = getContentSize();
    // The point is in the panel's own space, so inside means 0 to width and 0 to height. A touch
    // outside closes the panel and is claimed by returning true, which keeps it from layers of
    // lower priority.
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) {
        Close();
        return true;
    }
    return CLCLayout::ccTouchBegan(touch, event);
}

void CGroupSelectorOpt::onExit() {
    // Covers a panel that leaves the stage without Close; after Close the flag is already cleared.
    if (wheelRegistered && table) {
        GetPlatformInterface().UnregisterWheelScrollView(table);
        wheelRegistered = false;
    }
    CLCLayout::onExit();
}

void CGroupSelectorOpt::Close() {
    if (closing)
        return;
    // Set before anything else happens, so that a repeated touch, key or confirm during the
    // slide-out returns early.
    closing = true;
    if (wheelRegistered && table) {
        GetPlatformInterface().UnregisterWheelScrollView(table);
        wheelRegistered = false;
    }
    auto* slide = dynamic_cast<LCSlideLayer*>(getParent());
    if (slide) {
        slide->runAction(CCFadeTo::create(kFadeSeconds, 0));
        // When the slide-out has started, the scene must stay until it ends; OnSlideFinished
        // removes it then. Otherwise the scene is popped below.
        if (slide->SlideOut())
            return;
    }
    // Nothing slides: the scene that holds the panel goes at once.
    PopOwnScene();
}

void CGroupSelectorOpt::PopOwnScene() {
    // Climbs to the root node and pops only if that is the running scene. popScene acts on
    // whatever scene is running, so without this test another scene could be removed.
    CCNode* scene = this;
    while (scene->getParent())
        scene = scene->getParent();
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getRunningScene() == scene)
        director->popScene();
}

// ---- Server lists ----

bool CGroupSelectorOpt::RequestClassList(int zoneId) {
    // True means the reply has arrived, even if it failed or was empty. The entry is made before
    // the request is sent, so further calls while it is under way send no second one.
    auto found = classLists.find(zoneId);
    if (found != classLists.end())
        return found->second.arrived;
    classLists[zoneId].zoneId = zoneId;
    char path[96];
    std::snprintf(path, sizeof path, "/rest/classes/classlist.ashx?zone_id=%d", zoneId);
    if (CVQHttpClient* client = GetRunningApiClient())
        client->Request(path, this, httpresponse_selector(CGroupSelectorOpt::OnClassListReply), IdData(zoneId));
    return false;
}

bool CGroupSelectorOpt::RequestSchoolList(CAreaInfo* area) {
    if (!area)
        return false;
    auto found = schoolLists.find(area->m_nId);
    if (found != schoolLists.end())
        return found->second.arrived;
    SchoolList& list = schoolLists[area->m_nId];
    list.area = area;
    // The entry keeps the area alive as long as the panel; the destructor releases it.
    area->retain();
    // An area above the counties (one without counties) asks for the schools of its whole city.
    char path[160];
    int length = std::snprintf(path, sizeof path, "/rest/classes/schlist.ashx?p=1&size=%d&pro=%d&city=%d",
                               kSchoolsPerPage, area->GetProvinceId(), area->GetCityId());
    // snprintf returns the length the text would need, negative on error. The county is appended
    // only when the first part fitted completely, so the write starts inside the buffer.
    if (area->GetCountyId() != 0 && length > 0 && length < static_cast<int>(sizeof path))
        std::snprintf(path + length, sizeof path - static_cast<size_t>(length), "&county=%d", area->GetCountyId());
    if (CVQHttpClient* client = GetRunningApiClient())
        client->Request(path, this, httpresponse_selector(CGroupSelectorOpt::OnSchoolListReply), IdData(area->m_nId));
    return false;
}

const std::vector<CSelectorGradeItem>* CGroupSelectorOpt::FindClassList(int zoneId) const {
    auto found = classLists.find(zoneId);
    // Null means not asked for or still under way, while an arrived list without entries gives a
    // pointer to an empty vector. The pointer stays valid as other lists are added, because a
    // std::map does not move its elements.
    return found != classLists.end() && found->second.arrived ? &found->second.items : nullptr;
}

const std::vector<CSelectorZoneItem>* CGroupSelectorOpt::FindSchoolList(int areaId) const {
    auto found = schoolLists.find(areaId);
    return found != schoolLists.end() && found->second.arrived ? &found->second.items : nullptr;
}

// A failed list still counts as arrived: its school or county then shows nothing below it.
void CGroupSelectorOpt::OnClassListReply(int status, vqHttpResponse* response, void* userData) {
    ClassList& list = classLists[IdOf(userData)];
    list.zoneId = IdOf(userData);
    // Set before the reply is examined, so every outcome ends the waiting. The reply is only
    // stored here; nodes fetch it through FindClassList.
    list.arrived = true;
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    std::vector<vqJsonNode*>* items = reply ? reply->getArray("data") : nullptr;
    // A missing array is replaced by an empty vector, so the loop runs zero times instead of
    // needing its own test.
    for (vqJsonNode* node : items ? *items : std::vector<vqJsonNode*>()) {
        vqJson* item = node ? node->getObject() : nullptr;
        if (!item)
            continue;
        CSelectorGradeItem entry{item->getInt("grade", 0), item->getInt("zone_id", 0), item->getString("zone_name", "")};
        // Absent fields read as 0 or empty text and drop the entry. A grade of -1 (kOther) passes,
        // as only 0 is refused.
        if (entry.grade != 0 && entry.zoneId != 0 && !entry.name.empty())
            list.items.push_back(entry);
    }
}

void CGroupSelectorOpt::OnSchoolListReply(int status, vqHttpResponse* response, void* userData) {
    SchoolList& list = schoolLists[IdOf(userData)];
    list.arrived = true;
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    // Here the array sits one level deeper than in the class list: "data" is an object and its
    // "zone" holds the schools.
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* items = data ? data->getArray("zone") : nullptr;
    for (vqJsonNode* node : items ? *items : std::vector<vqJsonNode*>()) {
        vqJson* item = node ? node->getObject() : nullptr;
        if (!item)
            continue;
        CSelectorZoneItem entry{item->getInt("zone_id", 0), item->getString("zone_name", "")};
        if (entry.zoneId != 0 && !entry.name.empty())
            list.items.push_back(entry);
    }
}
