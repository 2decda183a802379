#include "features/classtools/CSelectZone.h"

#include "app/school/CSchoolInfo.h"
#include "app/school/CSchoolRecords.h"
#include "app/services/vqSessionDataServices.h"
#include "app/zones/CGroupInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/Widget.h"
#include "features/classtools/CExpandableSwitch.h"
#include "features/classtools/CSelectCellInfo.h"
#include "runtime/vqAppServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kTouchEnded = 2;
constexpr int kListZOrder = 100;
constexpr int kHeadingOrder = -1;
constexpr int kClassOrderStep = 1000;
constexpr int kStructureZone = 12;
constexpr int kSchoolZone = 10;
// Zone forms of the user's zone list.
constexpr int kPersonalForm = 101;
constexpr int kClassForm = 201;
constexpr int kGroupForm = 302;
constexpr int kParentsForm = 320;
constexpr ccColor3B kHeadingColour = {255, 228, 196};
constexpr ccColor3B kMessageText = {255, 255, 255};
constexpr ccColor3B kMessageGround = {3, 157, 149};

int IntParam(const char* name) {
    return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(name)));
}

void PopScreen() {
    CCDirector::sharedDirector()->popScene();
}

}  // namespace

CSelectZone* CSelectZone::create() {
    auto* screen = new CSelectZone();
    if (screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

CSelectZone::~CSelectZone() {
    for (CSelectCellInfo* node : nodes)
        node->release();
    CC_SAFE_RELEASE(list);
}

bool CSelectZone::NeedsSchool(int mode) {
    return mode == kChildSchools || mode == kGradesWithClasses || mode == kMyGrades ||
           mode == kMyGradesWithClasses || mode == kTeachers || mode == kGradesWithClassesAgain;
}

bool CSelectZone::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    selectMode = IntParam("selectzonetype");
    if (auto* flags = static_cast<int*>(GetGlobalParam("disableflags")))
        disableFlags = *flags;
    zoneList = static_cast<std::vector<int>*>(GetGlobalParam("selectzonelist"));
    zoneRange = static_cast<int*>(GetGlobalParam("zonerange"));
    school = GetSessionDataServices().GetSchoolRecord();
    if (!zoneList || selectMode == kAreas || (NeedsSchool(selectMode) && !school))
        return false;
    ui::Widget* main = GetWidget(nullptr, "main");
    if (!main)
        return false;
    list = CListView::create();
    list->retain();
    const CCSize size = main->getSize();
    const CCPoint at = main->getPosition();
    list->InitWithViewSize(CCSize(size.width * layoutScaleX, size.height * layoutScaleY),
                           CListView::kDirectionVertical, static_cast<int>(10 * GetAppServices().GetDesignScale()));
    list->setPosition(CCPoint(at.x * layoutScaleX, at.y * layoutScaleY));
    addChild(list, kListZOrder);
    SetTouchHandler("top", "back", toucheventselector(CSelectZone::OnTopBack));
    SetTouchHandler("button", "selectall", toucheventselector(CSelectZone::OnSelectAll));
    SetTouchHandler("button", "clear", toucheventselector(CSelectZone::OnClear));
    SetTouchHandler("bottom", "ok", toucheventselector(CSelectZone::OnOkTouched));
    return true;
}

void CSelectZone::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        BuildRows();
}

void CSelectZone::BuildRows() {
    if (selectMode == kOwnZones) {
        AddMyZones();
        ShowRows();
        return;
    }
    if (school && !school->IsReady()) {
        // The rows follow once the school's lists are read.
        if (school->Load(this, static_cast<SEL_vqCallBack>(&CSelectZone::OnSchoolDataLoaded), 0))
            GetDialogServices().ShowWaitingBoxOnRunningScene("", {255, 255, 255}, {0, 0, 0});
        return;
    }
    if (school)
        school->Download(false);
    BuildModeRows();
    ShowRows();
}

void CSelectZone::OnSchoolDataLoaded(int, int) {
    GetDialogServices().HideWaitingBox();
    if (!school || !school->IsReady()) {
        PopScreen();
        return;
    }
    BuildModeRows();
    ShowRows();
}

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

CSelectCellInfo* CSelectZone::AddTop(int kind, int id, const char* name, int groupKey, int orderKey) {
    CSelectCellInfo* node = CSelectCellInfo::create();
    node->Set(kind, id, name, groupKey, orderKey);
    node->retain();
    nodes.push_back(node);
    return node;
}

// The own zones (not the personal ones of form 101); without a disable flag each opens to its members.
// Flag 1 leaves the classes out, flag 2 the zones of forms 302 and 320.
void CSelectZone::AddMyZones() {
    vqSessionDataServices& session = GetSessionDataServices();
    int number = 0;
    for (const vqSessionUserServices::ClassZone& zone : GetSessionUserServices().GetZones()) {
        const CGroupInfo* record = session.FindZone(zone.id);
        const int form = record ? record->m_nModeForm : 0;
        const bool left = form == kPersonalForm || ((disableFlags & 1) && form == kClassForm) ||
                          ((disableFlags & 2) && (form == kGroupForm || form == kParentsForm));
        if (left || std::any_of(nodes.begin(), nodes.end(), [&](CSelectCellInfo* node) { return node->id == zone.id; }))
            continue;
        CSelectCellInfo* node = AddTop(CSelectCellInfo::kZone, zone.id, zone.name.c_str(), ++number, 0);
        if (disableFlags == 0) {
            node->expandable = true;
            node->SetHandler(this, event_selector(CSelectZone::OnZoneExpand), nullptr);
        }
        node->AddToList(list);
    }
}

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
    addHeading(0, other.c_str(), ids, positions);
}

void CSelectZone::AddTeachers() {
    int number = 0;
    for (const CTeacherInfo* teacher : school->Teachers())
        AddTop(CSelectCellInfo::kUser, teacher->m_nTeacherId, teacher->m_strName.c_str(), ++number, 0)
            ->AddToList(list);
}

void CSelectZone::AddSchools(bool lower) {
    const std::vector<CSchoolZone*>& schools = lower ? school->LowerLevelSchools() : school->ChildSchools();
    for (size_t i = 0; i < schools.size(); ++i) {
        if (schools[i]->m_nType == kSchoolZone)
            AddTop(CSelectCellInfo::kSchool, schools[i]->m_nId, nullptr, static_cast<int>(i), 0)->AddToList(list);
    }
}

bool CSelectZone::OnZoneExpand(int id, void* p1, void*, void*) {
    auto* node = static_cast<CSelectCellInfo*>(p1);
    if (id != CSelectCellInfo::kEventExpand || !node)
        return false;
    // The tree lives as long as the screen, which the read holds.
    return GetSessionUserServices().ReadZoneMemberIds(node->id, this,
                                                      static_cast<SEL_vqZoneMembers>(&CSelectZone::OnMembersRead), node);
}

void CSelectZone::OnMembersRead(bool ok, const std::vector<int>& ids, void* userData) {
    auto* node = static_cast<CSelectCellInfo*>(userData);
    node->expandable = false;
    const int self = GetSessionUserServices().GetUserId();
    int number = 0;
    for (int user : ok ? ids : std::vector<int>()) {
        if (user == self)
            continue;
        CSelectCellInfo* member = CSelectCellInfo::create();
        member->Set(CSelectCellInfo::kUser, user, nullptr, node->groupKey, node->orderKey + ++number);
        member->level = node->level + 1;
        node->AddChild(member);
        member->AddToList(list);
        member->SetChecked(node->IsChecked(), false);
    }
    if (node->Children().empty() && node->row) {
        node->row->expanded = false;
        node->DropExpander();
    }
    SortAndReload();
}

void CSelectZone::SelectAll(bool on) {
    for (CSelectCellInfo* node : nodes)
        node->SetChecked(on, false);
}

void CSelectZone::OnOk() {
    const bool topIds = selectMode == kSchoolGrades || selectMode == kChildSchools || selectMode == kMyGrades ||
                        selectMode == kTeachers || selectMode == kLowerSchools;
    if (topIds) {
        for (CSelectCellInfo* node : nodes) {
            if (node->IsChecked())
                zoneList->push_back(node->id);
        }
        PopScreen();
        return;
    }
    const bool zonesOnly = std::all_of(nodes.begin(), nodes.end(),
                                       [&](CSelectCellInfo* node) { return node->CollectZones(zoneList) >= 0; });
    if (zonesOnly) {
        PopScreen();
        return;
    }
    zoneList->clear();
    for (CSelectCellInfo* node : nodes) {
        if (node->CollectUsers(zoneList) < 0) {
            GetDialogServices().ShowMsgBox("@selectzone_bothzoneandstudent", nullptr, 1, nullptr, nullptr);
            return;
        }
    }
    if (zoneRange)
        *zoneRange = kUsersRange;
    PopScreen();
}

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
