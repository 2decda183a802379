/*
 * Lets the user check zones, grades, teachers, schools or areas and hands the checked ids back
 * through vectors the caller put in global parameters. init reads those parameters, onEnter builds
 * the rows for the chosen mode, and modes that rest on the school's lists wait for these first.
 * Top nodes are owned by the screen and hold their descendants; opening a zone or county starts a
 * read whose reply adds children below the node and sorts the list again. OnOk walks the top
 * nodes, writes the result and closes the screen, or shows a message and stays when the checked
 * mix cannot be expressed.
 */
#include "features/classtools/CSelectZone.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CSchoolRecords.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqObjectElements.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/Widget.h"
#include "features/classtools/CExpandableSwitch.h"
#include "features/classtools/CSelectCellInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr int kTouchEnded = 2;
constexpr int kListZOrder = 100;
// Lies below 0, the key of a class at position 0, so a heading's key is smaller than that of every
// class in its group.
constexpr int kHeadingOrder = -1;
// The gap leaves room for members loaded later: the class at position 2 gets key 2000 and its
// members 2001, 2002 and so on, so up to 999 fit before the next class at 3000.
constexpr int kClassOrderStep = 1000;
constexpr int kStructureZone = 12;
constexpr int kSchoolZone = 10;
// Zone forms of the user's zone list.
constexpr int kPersonalForm = 101;
constexpr int kClassForm = 201;
constexpr int kGroupForm = 302;
constexpr int kForm320 = 320;
constexpr ccColor3B kHeadingColour = {255, 228, 196};
constexpr ccColor3B kMessageText = {255, 255, 255};
constexpr ccColor3B kMessageGround = {3, 157, 149};
// Area levels of the national tree.
constexpr int kProvince = 1;
constexpr int kCity = 2;
constexpr int kCounty = 3;

// The number travels in the pointer value itself, so nothing is dereferenced and a null parameter
// reads as 0. "disableflags" and "zonerange" are different: they are real pointers to an int.
int IntParam(const char* name) {
    return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(name)));
}

// popScene only schedules the change of scene; the running one lives until the director switches,
// so a caller can still finish its method afterwards.
void PopScreen() {
    CCDirector::sharedDirector()->popScene();
}

}  // namespace

// A failed init gives null instead of a half-built screen. The plain delete works at any stage of
// init because the destructor copes with null members and an empty node list.
CSelectZone* CSelectZone::create() {
    auto* screen = new CSelectZone();
    if (screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

// Undoes the retains of AddTop and init. Only top nodes are released here, since deeper nodes are
// retained by their parents.
CSelectZone::~CSelectZone() {
    for (CSelectCellInfo* node : nodes)
        node->release();
    CC_SAFE_RELEASE(rootArea);
    CC_SAFE_RELEASE(list);
}

// Lists the modes that cannot open without a school record, among them those whose row builders
// use school without a null test. kSchoolGrades and kLowerSchools are absent because BuildModeRows
// tests for them; without a school they end in the no-data message.
bool CSelectZone::NeedsSchool(int mode) {
    return mode == kNothing || mode == kChildSchools || mode == kGradesWithClasses || mode == kMyGrades ||
           mode == kMyGradesWithClasses || mode == kTeachers || mode == kGradesWithClassesAgain;
}

// Any false return makes create return null. The pointers taken from the parameters are kept and
// written through in OnOk, so the caller's lists and range must outlive the screen.
bool CSelectZone::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    selectMode = IntParam("selectzonetype");
    if (auto* flags = static_cast<int*>(GetGlobalParam("disableflags")))
        disableFlags = *flags;
    zoneList = static_cast<std::vector<int>*>(GetGlobalParam("selectzonelist"));
    zoneList1 = static_cast<std::vector<int>*>(GetGlobalParam("selectzonelist1"));
    zoneRange = static_cast<int*>(GetGlobalParam("zonerange"));
    school = GetSessionDataServices().GetSchoolRecord();
    if (NeedsSchool(selectMode) && !school)
        return false;
    if (selectMode == kAreas) {
        // The caller's area, else the first one where the user manages the app; the tree holds the record.
        auto* named = static_cast<const vqSessionUserServices::AreaRecord*>(GetGlobalParam("areainfo"));
        // A negative id means that no area was found; like an unknown area it leaves rootArea null
        // and init fails.
        const int areaId = named ? named->id : GetSessionUserServices().GetFirstPowerZone(kAreaAppId);
        rootArea = areaId >= 0 ? GetSessionDataServices().GetArea(areaId) : nullptr;
        if (!rootArea)
            return false;
        rootArea->retain();
    }
    // Checked in every mode, because OnOk writes through this pointer without testing it again.
    if (!zoneList)
        return false;
    ui::Widget* main = GetWidget(nullptr, "main");
    if (!main)
        return false;
    // The list is added to the screen and not into the layout, so it takes the place of the "main"
    // widget with the layout scale applied by hand: a width of 600 at scale 1.5 becomes 900.
    list = CListView::create();
    list->retain();
    const CCSize size = main->getSize();
    const CCPoint at = main->getPosition();
    list->InitWithViewSize(CCSize(size.width * layoutScaleX, size.height * layoutScaleY),
                           CListView::kDirectionVertical,
                           static_cast<int>(10 * GetScreenStateServices().GetDesignScale()));
    list->setPosition(CCPoint(at.x * layoutScaleX, at.y * layoutScaleY));
    addChild(list, kListZOrder);
    SetTouchHandler("top", "back", toucheventselector(CSelectZone::OnTopBack));
    SetTouchHandler("button", "selectall", toucheventselector(CSelectZone::OnSelectAll));
    SetTouchHandler("button", "clear", toucheventselector(CSelectZone::OnClear));
    SetTouchHandler("bottom", "ok", toucheventselector(CSelectZone::OnOkTouched));
    return true;
}

// onEnter runs again when a scene pushed above this one is popped. Building only on the first
// entry keeps the rows from being added twice and preserves what the user has checked.
void CSelectZone::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        BuildRows();
}

// Own zones and areas do not depend on the school's lists and are shown at once. The other modes
// either find the lists ready or leave the building of rows to OnSchoolDataLoaded.
void CSelectZone::BuildRows() {
    if (selectMode == kOwnZones) {
        AddMyZones();
        ShowRows();
        return;
    }
    if (selectMode == kAreas) {
        level = 1;
        AddAreas();
        ShowRows();
        return;
    }
    if (school) {
        // Lists a download left in the files replace the ones built before; a first download refreshes them.
        if (school->FilesWaiting()) {
            school->LoadFromCache();
            school->ClearFilesWaiting();
        }
        school->Download(false);
    }
    if (school && !school->IsReady()) {
        // The rows follow once the school's lists are read.
        if (school->Load(this, static_cast<SEL_vqCallBack>(&CSelectZone::OnSchoolDataLoaded), 0))
            GetDialogServices().ShowWaitingBoxOnRunningScene("", {255, 255, 255}, {0, 0, 0});
        return;
    }
    BuildModeRows();
    ShowRows();
}

// Both arguments are ignored; whether the load worked is read from IsReady. The box is hidden
// first so that it goes away on the failing path too, where the screen closes.
void CSelectZone::OnSchoolDataLoaded(int, int) {
    GetDialogServices().HideWaitingBox();
    if (!school || !school->IsReady()) {
        PopScreen();
        return;
    }
    BuildModeRows();
    ShowRows();
}

// Only the two modes that may open without a school test for it here; the others rely on the check
// in init. kNothing and unknown modes add no rows, which ShowRows answers with the no-data
// message.
void CSelectZone::BuildModeRows() {
    switch (selectMode) {
        case kSchoolGrades:
            if (school)
                AddGrades(school->ClassGrades());
            break;
        case kMyGrades:
            AddGrades(school->MyClassGrades());
            break;
        case kGradesWithClasses:
        case kGradesWithClassesAgain:
            AddGradesWithClasses(school->ClassGrades(), false);
            break;
        case kMyGradesWithClasses:
            AddGradesWithClasses(school->MyClassGrades(), true);
            break;
        case kTeachers:
            AddTeachers();
            break;
        case kChildSchools:
            AddSchools(false);
            break;
        case kLowerSchools:
            if (school)
                AddSchools(true);
            break;
        default:
            break;
    }
}

// An empty list is not left standing: the message is shown and closing it also closes the screen
// through OnNoDataClosed.
void CSelectZone::ShowRows() {
    if (list->GetCellCount() > 0) {
        SortAndReload();
        list->ScrollToBeginning(false);
        return;
    }
    ShowTouchClearMsg(GetMsgString("@msg_selectzone_nodata", ""), kMessageText, kMessageGround, this,
                      event_selector(CSelectZone::OnNoDataClosed));
}

bool CSelectZone::OnNoDataClosed(int, void*, void*, void*) {
    PopScreen();
    return true;
}

void CSelectZone::SortAndReload() {
    list->SortCells(CompareControlOrder);
    list->Relayout(0);
}

// Keeps the node for the life of the screen and makes it part of what SelectAll and OnOk walk. The
// row is not added here, so callers can first set level, colour, handler or children and then call
// AddToList.
CSelectCellInfo* CSelectZone::AddTop(int kind, int id, const char* name, int groupKey, int orderKey) {
    CSelectCellInfo* node = CSelectCellInfo::create();
    node->Set(kind, id, name, groupKey, orderKey);
    node->retain();
    nodes.push_back(node);
    return node;
}

// The own zones (not the personal ones of form 101); without a disable flag each opens to its members.
// Flag 1 leaves the classes out, flag 2 the zones of forms 302 and 320. A group of form 302 whose parent
// zone is also the parent of one of the user's zones of form 320 brings that parent zone first.
void CSelectZone::AddMyZones() {
    vqSessionDataServices& session = GetSessionDataServices();
    const std::vector<vqSessionUserServices::ClassZone> zones = GetSessionUserServices().GetZones();
    const std::vector<CGroupInfo*> form320 = session.FindZonesOfForm(kForm320);
    auto parentOf320 = [&](int zoneId) {
        return std::any_of(form320.begin(), form320.end(),
                           [&](const CGroupInfo* zone) { return zone && zone->m_nParentZoneId == zoneId; });
    };
    // An empty result is allowed for a parent zone the user is not in: Set then leaves the name to
    // the display names.
    auto nameOf = [&](int zoneId) {
        for (const vqSessionUserServices::ClassZone& zone : zones) {
            if (zone.id == zoneId)
                return zone.name;
        }
        return std::string();
    };
    int number = 0;
    // Skips a zone that already has a top node, so a parent brought in by several groups appears
    // once, at its first place. With groups A and B under parent P and the zone list A, P, B, the
    // numbers are P 1, A 2, B 3.
    auto take = [&](int zoneId, const std::string& name) {
        if (std::any_of(nodes.begin(), nodes.end(), [&](CSelectCellInfo* node) { return node->id == zoneId; }))
            return;
        CSelectCellInfo* node = AddTop(CSelectCellInfo::kZone, zoneId, name.c_str(), ++number, 0);
        if (disableFlags == 0) {
            node->expandable = true;
            node->SetHandler(this, event_selector(CSelectZone::OnZoneExpand), nullptr);
        }
        node->AddToList(list);
    };
    for (const vqSessionUserServices::ClassZone& zone : zones) {
        // A zone without a record counts as form 0, which matches none of the forms below, so it
        // is kept whatever the flags are.
        const CGroupInfo* record = session.FindZone(zone.id);
        const int form = record ? record->m_nModeForm : 0;
        // Decided apart from the group's own row: with flag 2 alone the parent is still brought in
        // while the group itself is left out.
        if (form == kGroupForm && record->m_nParentZoneId != 0 && !(disableFlags & 1) &&
            parentOf320(record->m_nParentZoneId))
            take(record->m_nParentZoneId, nameOf(record->m_nParentZoneId));
        const bool left = form == kPersonalForm || ((disableFlags & 1) && form == kClassForm) ||
                          ((disableFlags & 2) && (form == kGroupForm || form == kForm320));
        if (!left)
            take(zone.id, zone.name);
    }
}

// The running number becomes the group key, which preserves the order of the given list. Names are
// null, so they come from the display names.
void CSelectZone::AddGrades(const std::vector<int>& grades) {
    int number = 0;
    for (int grade : grades)
        AddTop(CSelectCellInfo::kGrade, grade, nullptr, ++number, 0)->AddToList(list);
}

bool CSelectZone::IsOwnClass(int zoneId) const {
    for (const vqSessionUserServices::ClassZone& zone : GetSessionUserServices().GetClassZones()) {
        if (zone.id == zoneId)
            return true;
    }
    return false;
}

// Each grade a heading over its classes in the school's order; the whole school also gets the heading of
// its other zones.
void CSelectZone::AddGradesWithClasses(const std::vector<int>& grades, bool ownOnly) {
    const std::vector<CClassInfo*>& classes = school->Classes();
    // Group key shared by a heading and its classes. It grows only when a heading is really made,
    // so grades without classes use up no key. In the third group kept, the heading has keys (2,
    // -1) and classes at positions 0 and 3 have (2, 0) and (2, 3000).
    int kept = 0;
    auto addHeading = [&](int gradeId, const char* name, const std::vector<int>& zoneIds,
                          const std::vector<int>& positions) {
        if (zoneIds.empty())
            return;
        CSelectCellInfo* heading = AddTop(CSelectCellInfo::kGrade, gradeId, name, kept, kHeadingOrder);
        heading->colour = kHeadingColour;
        for (size_t i = 0; i < zoneIds.size(); ++i) {
            CSelectCellInfo* child = CSelectCellInfo::create();
            child->Set(CSelectCellInfo::kZone, zoneIds[i], nullptr, kept, kClassOrderStep * positions[i]);
            child->level = 2;
            if (disableFlags == 0) {
                child->expandable = true;
                child->SetHandler(this, event_selector(CSelectZone::OnZoneExpand), nullptr);
            }
            heading->AddChild(child);
        }
        heading->AddToList(list);
        ++kept;
    };
    for (int grade : grades) {
        std::vector<int> ids, positions;
        for (size_t i = 0; i < classes.size(); ++i) {
            if (classes[i]->m_nGrade == grade && (!ownOnly || IsOwnClass(classes[i]->m_nZoneId))) {
                ids.push_back(classes[i]->m_nZoneId);
                // The position counts through the school's whole class list, not through the
                // grade, so classes keep the school's order within their heading.
                positions.push_back(static_cast<int>(i));
            }
        }
        addHeading(grade, nullptr, ids, positions);
    }
    if (ownOnly)
        return;
    std::vector<int> ids, positions;
    const std::vector<CSchoolZone*>& units = school->StructureUnits();
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i]->m_nType == kStructureZone) {
            ids.push_back(units[i]->m_nId);
            positions.push_back(static_cast<int>(i));
        }
    }
    const std::string other = GetRscString("@labeltxt_common_other", "");
    // This heading stands for no grade, hence id 0 and a name from the string table. Running last,
    // it gets the highest group key.
    addHeading(0, other.c_str(), ids, positions);
}

void CSelectZone::AddTeachers() {
    int number = 0;
    for (const CTeacherInfo* teacher : school->Teachers())
        AddTop(CSelectCellInfo::kUser, teacher->m_nTeacherId, teacher->m_strName.c_str(), ++number, 0)
            ->AddToList(list);
}

// The group key is the index in the full list, including entries of other types that are skipped.
// Types 10, 12, 10 give two rows with keys 0 and 2, and the order still holds.
void CSelectZone::AddSchools(bool lower) {
    const std::vector<CSchoolZone*>& schools = lower ? school->LowerLevelSchools() : school->ChildSchools();
    for (size_t i = 0; i < schools.size(); ++i) {
        if (schools[i]->m_nType == kSchoolZone)
            AddTop(CSelectCellInfo::kSchool, schools[i]->m_nId, nullptr, static_cast<int>(i), 0)->AddToList(list);
    }
}

// The areas below the root; a county as root is the one row, opening to its schools.
void CSelectZone::AddAreas() {
    if (rootArea->m_nLevel == kCounty) {
        CSelectCellInfo* county = AddTop(CSelectCellInfo::kArea, rootArea->m_nId, rootArea->m_strName.c_str(), 0, 0);
        county->SetArea(rootArea);
        county->expandable = true;
        county->SetHandler(this, event_selector(CSelectZone::OnCountyExpand), nullptr);
        county->AddToList(list);
        return;
    }
    AddAreaRows(rootArea, nullptr, true);
}

// Each child area in the tree's order; its keys keep provinces, their cities and the cities' counties
// together when the rows are sorted. Without a disable flag the whole tree below is made at once.
void CSelectZone::AddAreaRows(CAreaInfo* area, CSelectCellInfo* parent, bool shown) {
    // Example: a province of order 5 gets (5, -1), its city of order 2 gets (5, 2000000) and that
    // city's county of order 3 gets (5, 2003000), with its schools from 2003001 on. County orders
    // must stay below 1000 or they reach the next city's key, and a city order of 2148 or more
    // overflows a 32-bit int.
    for (CAreaInfo* child : area->Children()) {
        int groupKey = 0;
        int orderKey = 0;
        if (child->m_nLevel == kProvince) {
            groupKey = child->m_nOrder;
            orderKey = -1;
        } else if (child->m_nLevel == kCity) {
            groupKey = area->m_nOrder;
            orderKey = child->m_nOrder * 1000000;
        } else if (child->m_nLevel == kCounty) {
            // The group key comes from the province, two levels above the county, so counties sort
            // into the same group as their city. An area without a parent gives 0.
            groupKey = area->Parent() ? area->Parent()->m_nOrder : 0;
            orderKey = (area->m_nOrder * 1000 + child->m_nOrder) * 1000;
        } else {
            continue;
        }
        CSelectCellInfo* node = nullptr;
        // Nodes below another node are owned by it; those directly under the root become top
        // nodes.
        if (parent) {
            node = CSelectCellInfo::create();
            node->Set(CSelectCellInfo::kArea, child->m_nId, child->m_strName.c_str(), groupKey, orderKey);
            parent->AddChild(node);
        } else {
            node = AddTop(CSelectCellInfo::kArea, child->m_nId, child->m_strName.c_str(), groupKey, orderKey);
        }
        node->level = level;
        node->SetArea(child);
        if (child->m_nLevel == kCounty)
            node->SetHandler(this, event_selector(CSelectZone::OnCountyExpand), nullptr);
        // The member level serves as the depth of the recursion and must be restored after each
        // child. BuildRows sets it to 1 before the walk starts.
        ++level;
        if (!child->Children().empty() && disableFlags == 0)
            AddAreaRows(child, node, false);
        --level;
        node->expandable = disableFlags == 0 || child->m_bDirectlyAdministered;
        if (shown)
            node->AddToList(list);
    }
}

bool CSelectZone::OnZoneExpand(int id, void* p1, void*, void*) {
    auto* node = static_cast<CSelectCellInfo*>(p1);
    if (id != CSelectCellInfo::kEventExpand || !node)
        return false;
    // A read is already under way, so the event counts as handled and its reply will fill the
    // node.
    if (reading.count(node))
        return true;
    // The tree lives as long as the screen, which the read holds.
    if (!GetSessionUserServices().ReadZoneMemberIds(node->id, this,
                                                    static_cast<SEL_vqZoneMembers>(&CSelectZone::OnMembersRead), node))
        return false;
    reading.insert(node);
    return true;
}

void CSelectZone::OnMembersRead(bool ok, const std::vector<int>& ids, void* userData) {
    auto* node = static_cast<CSelectCellInfo*>(userData);
    reading.erase(node);
    node->expandable = false;
    const int self = GetSessionUserServices().GetUserId();
    int number = 0;
    // A failed read is treated like an empty member list, so EndLoad closes a node that has no
    // children. The user's own id is left out and takes no number: with self as the second of
    // three ids, the others get 1 and 2.
    for (int user : ok ? ids : std::vector<int>()) {
        if (user != self)
            AddLoadedChild(node, CSelectCellInfo::kUser, user, nullptr, ++number);
    }
    EndLoad(node);
}

// Below its parent, shown only while the parent is open (closed again while its children were read, it
// keeps them for the next opening), checked as the parent is.
void CSelectZone::AddLoadedChild(CSelectCellInfo* parent, int kind, int id, const char* name, int number) {
    CSelectCellInfo* child = CSelectCellInfo::create();
    // The child shares the parent's group and follows it by its number, which is why the parents'
    // order keys are spaced apart where several share a group.
    child->Set(kind, id, name, parent->groupKey, parent->orderKey + number);
    child->level = parent->level + 1;
    parent->AddChild(child);
    // The row is null while the parent itself has not been shown.
    if (parent->row && parent->row->expanded)
        child->AddToList(list);
    child->SetChecked(parent->IsChecked(), false);
}

// Tests the children the node holds, not what this read brought, so a failed or empty reply does
// not close a node that already has some. Sorting is needed either way, as rows were added or a
// row changed.
void CSelectZone::EndLoad(CSelectCellInfo* parent) {
    if (parent->Children().empty())
        CloseEmpty(parent);
    SortAndReload();
}

// The row is rebuilt only when it was open; a node that is closed or has no row still loses its
// expander.
void CSelectZone::CloseEmpty(CSelectCellInfo* node) {
    node->expandable = false;
    if (node->row && node->row->expanded) {
        node->row->expanded = false;
        node->row->Build();
    }
    node->DropExpander();
}

// The county's schools from the platform, once per opening while none are known.
bool CSelectZone::OnCountyExpand(int id, void* p1, void*, void*) {
    auto* county = static_cast<CSelectCellInfo*>(p1);
    if (id != CSelectCellInfo::kEventExpand || !county || !county->GetArea())
        return false;
    if (reading.count(county))
        return true;
    vqApiSvr* servers = vqApp::GetApiSvr();
    CVQHttpClient* api = servers ? servers->GetApiSocket() : nullptr;
    // Without a client nothing is asked, but the county is not marked as being read, so a later
    // opening can try again.
    if (!api)
        return true;
    const CAreaInfo* area = county->GetArea();
    // The fixed text plus three numbers of at most 11 characters each stays within the 160 bytes.
    char url[160];
    std::snprintf(url, sizeof url, "/rest/classes/schlist.ashx?p=1&size=1000&pro=%d&city=%d&county=%d",
                  area->GetProvinceId(), area->GetCityId(), area->m_nId);
    if (!api->Request(url, this, httpresponse_selector(CSelectZone::OnSchoolListReply), county))
        return false;
    // Marked only once the request was accepted; a refused one would otherwise block every later
    // opening.
    reading.insert(county);
    GetDialogServices().ShowWaitingBoxOnRunningScene("", {255, 255, 255}, {0, 0, 0});
    return true;
}

void CSelectZone::OnSchoolListReply(int status, vqHttpResponse* response, void* userData) {
    auto* county = static_cast<CSelectCellInfo*>(userData);
    // The mark and the waiting box are cleared before the test for a closed screen, so the box
    // goes away even when the reply is no longer wanted.
    reading.erase(county);
    GetDialogServices().HideWaitingBox();
    // Only the request still holds a screen that was closed meanwhile.
    if (retainCount() <= 1)
        return;
    // A failed check, a missing "data" or an empty list all end in a loop over nothing, and
    // EndLoad then closes a county without schools.
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    int number = 0;
    for (vqJson* zone : data ? ObjectElementsOf(data, "zone") : std::vector<vqJson*>()) {
        // Counts every entry, also those skipped below, so the order follows the reply: a valid, a
        // nameless and a valid entry give numbers 1 and 3.
        ++number;
        const int zoneId = zone->getInt("zone_id", 0);
        const std::string name = zone->getString("zone_name", "");
        // Looks at the children as they are now, including those added earlier in this loop, so an
        // id repeated within the reply is added once.
        const bool known = std::any_of(county->Children().begin(), county->Children().end(),
                                       [&](const CSelectCellInfo* child) { return child->id == zoneId; });
        if (zoneId != 0 && !name.empty() && !known)
            AddLoadedChild(county, CSelectCellInfo::kSchool, zoneId, name.c_str(), number);
    }
    EndLoad(county);
}

// The top nodes are enough because SetChecked spreads downwards. Children read later take over
// their parent's state in AddLoadedChild.
void CSelectZone::SelectAll(bool on) {
    for (CSelectCellInfo* node : nodes)
        node->SetChecked(on, false);
}

// Areas go to the main list; schools checked beside them to the second list, or alone to the main list
// with the schools' range. False, nothing written, when both were checked and there is no second list.
bool CSelectZone::CollectAreaResult() {
    std::vector<int> areas;
    std::vector<int> schools;
    bool schoolsChecked = false;
    for (CSelectCellInfo* node : nodes)
        node->CollectAreas(&areas, &schoolsChecked);
    // Refused before anything is written, so the caller's lists stay as they were and the user can
    // change the selection.
    if (schoolsChecked && !areas.empty() && !zoneList1) {
        GetDialogServices().ShowMsgBox("@selectzone_bothareaandschool", nullptr, 1, nullptr, nullptr);
        return false;
    }
    if (schoolsChecked) {
        // A walk of its own, made only when schools are part of the result, because CollectSchools
        // also stores their names in the user's database.
        for (CSelectCellInfo* node : nodes)
            node->CollectSchools(&schools);
    }
    // Also taken when nothing is checked, which empties the main list. The second list is written
    // only if schools were checked, and the range keeps the caller's value. Areas 12 and 15 with
    // school 40 give {12, 15} and {40}; school 40 alone goes to the main list with range 4.
    if (!schoolsChecked || !areas.empty()) {
        *zoneList = areas;
        if (schoolsChecked)
            *zoneList1 = schools;
        return true;
    }
    *zoneList = schools;
    if (zoneRange)
        *zoneRange = kSchoolsRange;
    return true;
}

void CSelectZone::OnOk() {
    // In these modes the rows have no children, so the ids of the checked top nodes are the whole
    // result.
    const bool topIds = selectMode == kSchoolGrades || selectMode == kChildSchools || selectMode == kMyGrades ||
                        selectMode == kTeachers || selectMode == kLowerSchools;
    if (topIds) {
        zoneList->clear();
        for (CSelectCellInfo* node : nodes) {
            if (node->IsChecked())
                zoneList->push_back(node->id);
        }
        PopScreen();
        return;
    }
    if (selectMode == kAreas) {
        if (CollectAreaResult())
            PopScreen();
        return;
    }
    std::vector<int> chosen;
    // First tries to express the selection as zones. all_of stops at the first node that returns
    // -1, which may leave ids of earlier nodes in chosen; hence the clear before users are
    // collected.
    const bool zonesOnly = std::all_of(nodes.begin(), nodes.end(),
                                       [&](CSelectCellInfo* node) { return node->CollectZones(&chosen) >= 0; });
    if (zonesOnly) {
        *zoneList = chosen;
        PopScreen();
        return;
    }
    chosen.clear();
    for (CSelectCellInfo* node : nodes) {
        // Neither zones alone nor users alone describe the selection. The caller's list is still
        // untouched and the screen stays open.
        if (node->CollectUsers(&chosen) < 0) {
            GetDialogServices().ShowMsgBox("@selectzone_bothzoneandstudent", nullptr, 1, nullptr, nullptr);
            return;
        }
    }
    *zoneList = chosen;
    // Tells the caller that the ids are members. A result of zones leaves the range as the caller
    // set it.
    if (zoneRange)
        *zoneRange = kUsersRange;
    PopScreen();
}

// Touch handlers are also called for the start and the moves of a touch. Acting on the end alone
// keeps one tap from popping more than one screen.
void CSelectZone::OnTopBack(CCObject*, int type) {
    if (type == kTouchEnded)
        PopScreen();
}

void CSelectZone::OnSelectAll(CCObject*, int type) {
    if (type == kTouchEnded)
        SelectAll(true);
}

void CSelectZone::OnClear(CCObject*, int type) {
    if (type == kTouchEnded)
        SelectAll(false);
}

void CSelectZone::OnOkTouched(CCObject*, int type) {
    if (type == kTouchEnded)
        OnOk();
}
