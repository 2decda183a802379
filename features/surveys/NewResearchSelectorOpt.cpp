// The audience selector's selection model: the caller's range in and out, the categories offered, the
// check marks collected into the working lists, the chips and the ways the panel closes.
#include "features/surveys/NewResearchSelectorOpt.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/SyncIdList.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/extensions/CCTableViewCell.h"
#include "features/surveys/NewResearchSelectorTemplates.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqEventIds.h"
#include "ui/layers/LCSlideLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <memory>

using namespace cocos2d;
using namespace cocos2d::extension;
using Node = NewResearchSelectorOpt::CCellData;

namespace {

constexpr int kTableZOrder = 2;
constexpr int kWheelPriority = 1;
constexpr float kFadeSeconds = 0.3f;
// Zones with one of these mode forms are kept out of the groups category in BuildRoots. Forms 201
// and 202 are the ones its classes category accepts.
constexpr int kGroupZoneForms[] = {101, 103, 200, 201, 202, 203};

// A control whose handler may discard its row or chip lives on to the end of the frame, so that the touch
// code around the handler returns into a live object.
void KeepUntilFrameEnd(CCObject* object) {
    // The retain is balanced by the autorelease, so the count is unchanged once the pool drains.
    // Null is allowed, which lets OnChipRemove pass a parent that may not exist.
    if (object) {
        object->retain();
        object->autorelease();
    }
}

bool IsGroupForm(int form) {
    return std::find(std::begin(kGroupZoneForms), std::end(kGroupZoneForms), form) != std::end(kGroupZoneForms);
}

}  // namespace

NewResearchSelectorOpt* NewResearchSelectorOpt::create() {
    // The unique_ptr deletes the object if init fails. On success the first reference goes to the
    // autorelease pool, so the caller must add or retain the selector before the pool drains.
    std::unique_ptr<NewResearchSelectorOpt> selector(new NewResearchSelectorOpt());
    if (!selector->init())
        return nullptr;
    selector->autorelease();
    return selector.release();
}

NewResearchSelectorOpt::~NewResearchSelectorOpt() {
    // The nodes point back to this selector, so they are destroyed while its sets and server lists
    // still exist. Left to member destruction, they would go after schoolLists and classLists,
    // which are declared later.
    roots.clear();
    if (target)
        target->release();
}

bool NewResearchSelectorOpt::init() {
    const NewResearchSelectorTemplates& templates = NewResearchSelectorTemplates::Get();
    // Both conditions are checked before anything is copied: without the loaded templates there is
    // no "bai" to build the panel from, and create then returns null.
    if (!templates.IsLoaded() || !CLCLayout::init())
        return false;
    CLCBase* bai = templates.main->FindByName("bai");
    if (!bai || !CopyFrom(bai))
        return false;
    setOpacity(255);
    setAnchorPoint(CCPointZero);
    EnsureTouchPriority(0);
    setKeypadEnabled(true);
    // The chips need a real list view. If "jie" is another kind of control, a vertical list with
    // the same name, position, size and z order takes its place. chipStrip stays null when "jie"
    // is absent or the list cannot be built.
    if (CLCBase* jie = FindByName("jie")) {
        chipStrip = dynamic_cast<CLCListView*>(jie);
        if (!chipStrip) {
            CLCListView* list = CLCListView::create();
            if (list && list->InitList(CListView::kDirectionVertical, 0, "jie", jie->getPosition(),
                                       jie->getContentSize()) &&
                list->listView) {
                list->listView->spacing = 0;
                // The parent and z order are read from the old control before it is removed,
                // because removal may destroy it.
                jie->getParent()->addChild(list, jie->getZOrder());
                jie->removeFromParent();
                chipStrip = list;
            }
        }
    }
    // Both buttons share one handler and pass themselves as user data, so that OnPanelButton can
    // tell them apart by name. A button the template lacks is skipped.
    for (const char* name : {"quer", "chongz"}) {
        if (CLCBase* button = FindByName(name))
            button->event.SetHandler(this, event_selector(NewResearchSelectorOpt::OnPanelButton), button);
    }
    return true;
}

void NewResearchSelectorOpt::SetTarget(CCObject* newTarget, SEL_vqAudienceChosen newCallback) {
    // The new target is retained before the old one is released, so setting the same object again
    // cannot destroy it in between.
    if (newTarget)
        newTarget->retain();
    if (target)
        target->release();
    target = newTarget;
    callback = newCallback;
}

// Call this before Setup, which copies the pre sets into the checked sets. With split set and
// lists 1, 2 and 3 holding 7, 9 and 12, zoneList becomes 7, 9, 12, givenSchools holds 7 and
// givenClasses holds 12. DeliverResult uses those two sets to put ids back into the list they came
// from.
void NewResearchSelectorOpt::Prefill(const SelectorRange& current, bool split) {
    splitClasses = split;
    for (std::set<int>* set : {&preAreas, &preZones, &preUsers, &preCodes, &givenSchools, &givenClasses})
        set->clear();
    for (std::vector<int>* list : {&areaList, &zoneList, &userList, &codeList})
        list->clear();
    for (int id : current.lists[0]) {
        preAreas.insert(id);
        areaList.push_back(id);
    }
    // With split classes list 3 holds classes, which reopen checked like the other zones.
    for (int list = 1; list <= (split ? 3 : 2); ++list) {
        for (int id : current.lists[list]) {
            preZones.insert(id);
            zoneList.push_back(id);
            if (list == 1)
                givenSchools.insert(id);
            else if (list == 3)
                givenClasses.insert(id);
        }
    }
    for (int id : current.lists[4]) {
        preCodes.insert(id);
        codeList.push_back(id);
    }
}

// The order matters: the tree is built from the mask, the preselection is applied to its nodes,
// the chips are drawn from the lists, and the table comes last because it asks the roots for its
// rows.
void NewResearchSelectorOpt::Setup(int forApp) {
    appId = forApp;
    exclusiveKinds = true;
    showUsers = false;
    checkedAreas = preAreas;
    checkedZones = preZones;
    checkedUsers = preUsers;
    checkedCodes = preCodes;
    // A rangeMask of 0 means the caller set none, and the mask then comes from the app id. The XOR
    // flips the RangeFriends bit, which BuildRoots does not test.
    int mask = rangeMask;
    if (mask == 0)
        mask = GetRangeMask(appId) ^ RangeFriends;
    BuildRoots(mask);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        (*it)->ApplyPreselection();
    // Applying the caller's range is not a change by the user, so the chips are first drawn with
    // no kind marked as changed.
    changedKinds = 0;
    RefreshChips(true);
    MakeTable();
}

// Roots are appended in display order: area, then school or classes, then groups, then bureaus.
// Mask 0x28 (area and school) gives no school category, 0x108 (school and classes) gives the
// school alone, and 0x102 (classes and groups) can give both. A category without ids is left out.
void NewResearchSelectorOpt::BuildRoots(int mask) {
    vqSessionDataServices& session = GetSessionDataServices();
    CAreaInfo* area = nullptr;
    if (mask & RangeArea) {
        std::vector<int> zones;
        std::vector<int> schools;
        // The area is that of the first zone collected. If the call fails or yields no zone, area
        // stays null and both the area and the bureau categories are missing.
        if (session.CollectPowerZones(appId, &zones, &schools) && !zones.empty())
            area = session.GetArea(zones.front());
    }
    if (area)
        roots.push_back(std::make_unique<CCellItemArea>(this, area));
    CSchoolInfo* school = session.GetSchoolRecord();
    const bool lobby = session.HasGlobalLobbyPower();
    // This tests the mask and not the area found, so school and classes stay hidden under
    // RangeArea even when no area could be resolved.
    const bool withArea = (mask & RangeArea) != 0;
    if (!withArea && (mask & RangeSchool) && school) {
        roots.push_back(std::make_unique<CCellItemSchool>(this, school));
    } else if (!withArea && !(mask & RangeSchool) && (mask & RangeMyClasses) && school) {
        std::set<int> classes;
        for (CGroupInfo* zone : session.GetZoneList()) {
            // A class is offered only if the user manages it. The set drops duplicate ids and
            // keeps them in ascending order.
            if (zone && (zone->m_nModeForm == 201 || zone->m_nModeForm == 202) && zone->IsManager(lobby))
                classes.insert(zone->m_nZoneId);
        }
        if (!classes.empty())
            roots.push_back(std::make_unique<CCellItemClass>(this, classes));
    }
    if (mask & RangeMyGroups) {
        std::set<int> groups;
        for (CGroupInfo* zone : session.GetZoneList()) {
            if (zone && !IsGroupForm(zone->m_nModeForm))
                groups.insert(zone->m_nZoneId);
        }
        if (!groups.empty())
            roots.push_back(std::make_unique<CCellItemZone>(this, groups));
    }
    if (area)
        roots.push_back(std::make_unique<CCellItemEdu>(this, area));
}

void NewResearchSelectorOpt::MakeTable() {
    const NewResearchSelectorTemplates& templates = NewResearchSelectorTemplates::Get();
    table = CCTableView::create(this, templates.tableSize);
    if (!table)
        return;
    table->setDelegate(this);
    table->setAnchorPoint(CCPointZero);
    table->setPosition(templates.tablePosition);
    table->setDirection(kCCScrollViewDirectionVertical);
    table->setVerticalFillOrder(kCCTableViewFillTopDown);
    addChild(table, kTableZOrder);
    // The platform now knows the table, so every way out must pass through UnregisterWheel. The
    // flag records that this is still owed.
    GetPlatformInterface().RegisterWheelScrollView(table, kWheelPriority);
    wheelRegistered = true;
    table->reloadData();
}

// ---- The table ----

CCSize NewResearchSelectorOpt::tableCellSizeForIndex(CCTableView*, unsigned int) {
    return NewResearchSelectorTemplates::Get().rowSize;
}

unsigned int NewResearchSelectorOpt::numberOfCellsInTableView(CCTableView*) {
    // The count starts at 1 for a blank row below the tree. NodeAtRow finds no node for it, and
    // FillTableCell leaves that cell empty.
    unsigned int rows = 1;
    for (const auto& root : roots)
        rows += static_cast<unsigned int>(root->CountRows());
    return rows;
}

// Turns a table row into a node by subtracting the rows of each root passed. With roots of 4 and 3
// rows, index 5 is row 1 of the second root, and index 7 is the blank last row, which gives null.
Node* NewResearchSelectorOpt::NodeAtRow(unsigned int index) {
    for (const auto& root : roots) {
        const auto rows = static_cast<unsigned int>(root->CountRows());
        if (index < rows)
            return root->RowAt(index);
        index -= rows;
    }
    return nullptr;
}

CCTableViewCell* NewResearchSelectorOpt::tableCellAtIndex(CCTableView* view, unsigned int idx) {
    CCTableViewCell* cell = view->dequeueCell();
    if (!cell)
        cell = CCTableViewCell::create();
    // A reused cell still carries the row of another node. It must be emptied, also because
    // RefreshRowCheck accepts only cells with exactly one child.
    cell->removeAllChildren();
    FillTableCell(cell, idx);
    return cell;
}

void NewResearchSelectorOpt::FillTableCell(CCTableViewCell* cell, unsigned int index) {
    if (Node* node = NodeAtRow(index))
        node->CreateRowView(cell);
}

void NewResearchSelectorOpt::tableCellRefresh(CCTableView*, CCTableViewCell* cell) {
    RefreshRowCheck(cell);
}

void NewResearchSelectorOpt::RefreshRowCheck(CCTableViewCell* cell) {
    // The blank last row has no child and stops here.
    if (!cell || cell->getChildrenCount() != 1)
        return;
    // The row's user data is read back as a node pointer, so it must have been stored as a
    // CCellData pointer, and the node must live as long as a row on screen refers to it.
    auto* row = dynamic_cast<CLCLayout*>(static_cast<CCNode*>(cell->getChildren()->objectAtIndex(0)));
    if (auto* node = row ? static_cast<Node*>(row->getUserData()) : nullptr)
        node->ApplyCheckVisual(row);
}

void NewResearchSelectorOpt::RefreshTable() {
    if (table)
        table->refreshData();
}

// The rows on screen stay where they are: the offset moves by the change of the content's height.
void NewResearchSelectorOpt::ReloadKeepingOffset() {
    if (!table)
        return;
    // Both values must be read before the reload changes the content height. With a view of 400
    // and content growing from 1000 to 1200, the minimum goes from -600 to -800, so an offset of
    // -600 becomes -800 and the list still shows its top.
    const CCPoint before = table->getContentOffset();
    const float oldMin = table->minContainerOffset().y;
    table->reloadData();
    const float newMin = table->minContainerOffset().y;
    const float highest = table->maxContainerOffset().y;
    // Content shorter than the view puts the minimum above the maximum. The bounds are therefore
    // ordered first, since std::clamp is undefined when the lower one is greater.
    const float y = std::clamp(before.y + (newMin - oldMin), std::min(newMin, highest), std::max(newMin, highest));
    table->setContentOffset(CCPoint(before.x, y), false);
}

// ---- Taps ----

void NewResearchSelectorOpt::OnCheckClicked(Node* node, CLCCheckButton* button) {
    if (!node || closing)
        return;
    // Children are loaded before the toggle, so that the new check can reach them. If they are not
    // ready the tap changes nothing, and loadFirst stays set so that the next tap tries again.
    if (node->loadFirst) {
        if (!node->LoadChildren())
            return;
        node->loadFirst = false;
    }
    node->ToggleChecked();
    if (button) {
        button->checked = node->IsChecked();
        button->UpdateState();
    }
    // The parent is recounted before the collection, because a checked parent can stand for its
    // children in the result.
    if (node->Parent())
        node->Parent()->UpdateFromChildren(Recount::AfterTap);
    ReloadKeepingOffset();
    // Only the kinds this node can contribute are gathered again; the other working lists keep
    // their content unless SyncLists clears them as exclusive.
    CollectChecked(node->GetKindMask());
    RefreshChips(false);
}

void NewResearchSelectorOpt::OnExpandClicked(Node* node, CLCCheckButton* button) {
    if (!node || closing)
        return;
    // Expanding changes the number of rows but not the selection, so nothing is collected and the
    // chips stay as they are.
    node->ToggleExpanded();
    if (button) {
        button->checked = node->IsExpanded();
        button->UpdateState();
    }
    ReloadKeepingOffset();
}

bool NewResearchSelectorOpt::OnCheckButton(int id, void* p1, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // The table reload in OnCheckClicked can discard the row that holds this button, so the button
    // is kept alive first.
    KeepUntilFrameEnd(static_cast<CLCBase*>(p1));
    OnCheckClicked(static_cast<Node*>(userData), dynamic_cast<CLCCheckButton*>(static_cast<CLCBase*>(p1)));
    return true;
}

bool NewResearchSelectorOpt::OnExpandButton(int id, void* p1, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    KeepUntilFrameEnd(static_cast<CLCBase*>(p1));
    OnExpandClicked(static_cast<Node*>(userData), dynamic_cast<CLCCheckButton*>(static_cast<CLCBase*>(p1)));
    return true;
}

bool NewResearchSelectorOpt::OnChipRemove(int id, void* p1, void*, void*) {
    auto* mark = static_cast<CLCBase*>(p1);
    if (id != vqEvents::kClicked || !mark || closing)
        return false;
    // The chip's row goes with the strip; the chip and its button live to the end of the frame.
    KeepUntilFrameEnd(mark);
    // The mark sits in a chip, and the chip sits in a row; RemoveSelected rebuilds the strip, so
    // all three levels are held.
    KeepUntilFrameEnd(mark->getParent());
    KeepUntilFrameEnd(mark->getParent() ? mark->getParent()->getParent() : nullptr);
    // The tag carries the chip kind. The user data is the id itself stored in the pointer value,
    // not an address, and must not be dereferenced.
    RemoveSelected(mark->getTag(), static_cast<int>(reinterpret_cast<intptr_t>(mark->getUserData())));
    return true;
}

bool NewResearchSelectorOpt::OnPanelButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || !userData)
        return false;
    // Any name other than "quer" resets; init connects just one other button, "chongz".
    if (static_cast<CLCBase*>(userData)->name == "quer")
        OnConfirmClicked();
    else
        OnResetClicked();
    return true;
}

// ---- The selection ----

// Ids of the caller's range that no row has claimed yet stay chosen: their rows may not be loaded, and a
// change elsewhere must not drop them from the audience.
void NewResearchSelectorOpt::CollectChecked(int kindMask) {
    // The mask decides which sets are emptied and filled again. Codes exclude all other kinds, and
    // users may be joined by zones but not areas. Mask 12 (zones and areas) rebuilds both of those
    // sets, while a mask with kCodes rebuilds the codes alone.
    Collected into;
    if (kindMask & kCodes) {
        checkedCodes.clear();
        into.codes = &checkedCodes;
    } else if (kindMask & kUsers) {
        checkedUsers.clear();
        into.users = &checkedUsers;
        if (kindMask & kZones) {
            checkedZones.clear();
            into.zones = &checkedZones;
        }
    } else {
        if (kindMask & kZones) {
            checkedZones.clear();
            into.zones = &checkedZones;
        }
        if (kindMask & kAreas) {
            checkedAreas.clear();
            into.areas = &checkedAreas;
        }
    }
    if (!into.users && !into.zones && !into.areas && !into.codes)
        return;
    // Every category is walked, since the sets were emptied and ids of one kind may come from
    // several roots.
    for (const auto& root : roots)
        root->Collect(into);
    // Whatever is left in a pre set returns to the selection here. Code that removes an id must
    // therefore erase it from the pre set too, as RemoveSelected, ClearKind and OnResetClicked do.
    const std::pair<std::set<int>*, const std::set<int>*> kept[] = {
        {into.users, &preUsers}, {into.zones, &preZones}, {into.areas, &preAreas}, {into.codes, &preCodes}};
    int mask = 0;
    for (const auto& [set, pre] : kept) {
        if (set)
            set->insert(pre->begin(), pre->end());
    }
    mask |= into.users ? kUsers : 0;
    mask |= into.zones ? kZones : 0;
    mask |= into.areas ? kAreas : 0;
    mask |= into.codes ? kCodes : 0;
    SyncLists(mask);
}

// Any kind other than kAreas or kZones is treated as kCodes, so kUsers must not be passed.
void NewResearchSelectorOpt::ClearKind(int kind) {
    std::vector<int>& list = kind == kAreas ? areaList : kind == kZones ? zoneList : codeList;
    std::set<int>& set = kind == kAreas ? checkedAreas : kind == kZones ? checkedZones : checkedCodes;
    std::set<int>& pre = kind == kAreas ? preAreas : kind == kZones ? preZones : preCodes;
    // The nodes are unchecked while the list still names the ids; clearing it first would leave
    // their check marks standing.
    for (int id : list) {
        for (const auto& root : roots) {
            if (kind == kAreas)
                root->UncheckArea(id);
            else if (kind == kZones)
                root->UncheckZone(id);
            else
                root->UncheckCode(id);
        }
    }
    RefreshTable();
    set.clear();
    list.clear();
    // Without this the next CollectChecked of this kind would merge the dropped ids back in.
    pre.clear();
    // The bit is added to those SyncLists has set, so that the cleared kind also counts as
    // changed.
    changedKinds |= kind;
}

void NewResearchSelectorOpt::SyncLists(int kindMask) {
    // Emptiness is noted before the sync, because a list that goes from empty to filled shows
    // which kind has just been started. With area 5 chosen and zone 9 then checked, zoneList was
    // empty and now holds 9, so the areas are cleared and changedKinds ends as 4 | 8 = 12.
    const bool areasWereEmpty = areaList.empty();
    const bool zonesWereEmpty = zoneList.empty();
    const bool codesWereEmpty = codeList.empty();
    changedKinds = 0;
    if ((kindMask & kUsers) && SyncIdList(checkedUsers, userList))
        changedKinds |= kUsers;
    if ((kindMask & kZones) && SyncIdList(checkedZones, zoneList))
        changedKinds |= kZones;
    if ((kindMask & kAreas) && SyncIdList(checkedAreas, areaList))
        changedKinds |= kAreas;
    if ((kindMask & kCodes) && SyncIdList(checkedCodes, codeList))
        changedKinds |= kCodes;
    // Users take no part in the exclusion below: userList is neither tested nor cleared there.
    if (!exclusiveKinds || changedKinds == 0)
        return;
    // The newest kind wins.
    if (zonesWereEmpty && !zoneList.empty()) {
        // Zones are tested first, so if zones and areas both start in one sync, the zones stay.
        if (!areaList.empty())
            ClearKind(kAreas);
        if (!codeList.empty())
            ClearKind(kCodes);
    } else if (areasWereEmpty && !areaList.empty()) {
        if (!zoneList.empty())
            ClearKind(kZones);
        if (!codeList.empty())
            ClearKind(kCodes);
    } else if (codesWereEmpty && !codeList.empty()) {
        if (!areaList.empty())
            ClearKind(kAreas);
        if (!zoneList.empty())
            ClearKind(kZones);
    }
}

void NewResearchSelectorOpt::RemoveSelected(int chipKind, int id) {
    std::set<int>* set = nullptr;
    std::set<int>* pre = nullptr;
    int bit = 0;
    switch (chipKind) {
        case kUserChip:
            set = &checkedUsers, pre = &preUsers, bit = kUsers;
            break;
        case kZoneChip:
            set = &checkedZones, pre = &preZones, bit = kZones;
            break;
        case kAreaChip:
            set = &checkedAreas, pre = &preAreas, bit = kAreas;
            break;
        case kCodeChip:
            set = &checkedCodes, pre = &preCodes, bit = kCodes;
            break;
        default:
            return;
    }
    // The id leaves the pre set even if it is not checked now; otherwise a later collection would
    // select it again.
    pre->erase(id);
    if (set->erase(id) == 0)
        return;
    // The nodes are unchecked directly and the checked set has already lost the id, so no new
    // collection walk is needed. Every root is asked because the same id may appear in more than
    // one category.
    for (const auto& root : roots) {
        if (bit == kUsers)
            root->UncheckUser(id);
        else if (bit == kZones)
            root->UncheckZone(id);
        else if (bit == kAreas)
            root->UncheckArea(id);
        else
            root->UncheckCode(id);
    }
    RefreshTable();
    // Only the working list of this kind is brought into line with its set; the strip is then
    // redrawn from the lists.
    SyncLists(bit);
    RefreshChips(true);
}

// Reset forgets the caller's range too, so that rows loaded later do not check it again.
void NewResearchSelectorOpt::OnResetClicked() {
    if (closing)
        return;
    for (std::set<int>* set : {&checkedAreas, &checkedZones, &checkedUsers, &checkedCodes, &preAreas, &preZones,
                               &preUsers, &preCodes, &givenSchools, &givenClasses})
        set->clear();
    for (std::vector<int>* list : {&areaList, &zoneList, &userList, &codeList})
        list->clear();
    for (const auto& root : roots)
        root->SetChecked(false);
    RefreshTable();
    changedKinds = 0;
    RefreshChips(false);
}

void NewResearchSelectorOpt::OnConfirmClicked() {
    if (closing)
        return;
    // Delivery comes first, because Close can reach PopOwnScene, which releases and clears the
    // target.
    DeliverResult();
    Close();
}

void NewResearchSelectorOpt::DeliverResult() {
    if (delivered || !target || !callback)
        return;
    // Set before the callback runs, so that a nested call cannot deliver a second time.
    delivered = true;
    // Nobody but this selector holds the caller any more: it has gone.
    if (target->retainCount() <= 1)
        return;
    SelectorRange range;
    range.lists[0] = areaList;
    // What has been learned about an id outranks the list it came in; the given sets decide only
    // for ids not known as school or class. If 7 was given as a school, 12 is a known class and 9
    // is neither, split classes give 7 to list 1, 9 to list 2 and 12 to list 3. Without the split,
    // 12 goes to list 2.
    for (int id : zoneList) {
        int list = 2;
        if (knownSchools.count(id))
            list = 1;
        else if (splitClasses && knownClasses.count(id))
            list = 3;
        else if (!knownClasses.count(id) && givenSchools.count(id))
            list = 1;
        else if (!knownClasses.count(id) && splitClasses && givenClasses.count(id))
            list = 3;
        range.lists[list].push_back(id);
    }
    // List 3 has two meanings: with split classes it holds classes and the users are not
    // delivered, otherwise it holds the users.
    if (!splitClasses)
        range.lists[3].insert(range.lists[3].end(), userList.begin(), userList.end());
    range.lists[4] = codeList;
    // The callback may drop the last other reference to this selector, so it holds itself during
    // the call. The range is a local, and a receiver that needs it later must copy it.
    retain();
    (target->*callback)(&range, 0);
    release();
}

// ---- Closing ----

void NewResearchSelectorOpt::keyBackClicked() {
    if (closing)
        return;
    CCDirector::sharedDirector()->getKeypadDispatcher()->acceptKeypadMSG();
    // Leaving by the back key discards the changes, since Close does not deliver.
    Close();
}

bool NewResearchSelectorOpt::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    // A closing panel takes no touch: a second close would turn its slide-out round.
    if (closing)
        return true;
    const CCPoint local = convertToNodeSpace(touch->getLocation());
    const CCSize& size = getContentSize();
    // A touch outside the panel closes it without delivering. Returning true claims the touch.
    // Points exactly on the border count as inside.
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) {
        Close();
        return true;
    }
    return CLCLayout::ccTouchBegan(touch, event);
}

void NewResearchSelectorOpt::UnregisterWheel() {
    // Close and onExit both come here; the flag makes the second call do nothing.
    if (wheelRegistered && table) {
        GetPlatformInterface().UnregisterWheelScrollView(table);
        wheelRegistered = false;
    }
}

// Scenes may go by another road (a sign-out pops them all): the wheel list must not keep the table.
void NewResearchSelectorOpt::onExit() {
    UnregisterWheel();
    CLCLayout::onExit();
}

void NewResearchSelectorOpt::Close() {
    if (closing)
        return;
    // Set before anything else, so that taps, the back key and a second Close are ignored during
    // the slide-out.
    closing = true;
    UnregisterWheel();
    auto* slide = dynamic_cast<LCSlideLayer*>(getParent());
    if (slide) {
        slide->runAction(CCFadeTo::create(kFadeSeconds, 0));
        // When SlideOut returns true the scene is not popped here, so the animation can play.
        // Without a slide layer, or when the slide does not start, the scene is popped at once.
        if (slide->SlideOut())
            return;
    }
    PopOwnScene();
}

void NewResearchSelectorOpt::PopOwnScene() {
    // The topmost parent is the scene this panel belongs to. It is popped only while it is the
    // running scene, so that a scene shown over it is not removed by mistake.
    CCNode* scene = this;
    while (scene->getParent())
        scene = scene->getParent();
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getRunningScene() == scene)
        director->popScene();
    // Clearing the pointer after the release keeps the destructor from releasing the target again
    // and stops any later delivery.
    if (target) {
        target->release();
        target = nullptr;
    }
}
