/*
 * Shows the members of one class as teachers, students or parents, one type at a time. A switch
 * sets the current type, LoadMembers gets that type's zone from the cache or by a request, and
 * BuildGrid fills a grid that is then kept for the next time the type is chosen. Teachers and
 * students come from the class's own zone and are told apart by role bits, while parents have a
 * zone of their own. A tapped row leads to the teacher's page or the person's details.
 */
#include "features/bureaumanage/older/CClassMngView.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CSchoolRecords.h"
#include "app/public/vqAppEntry.h"
#include "engine/core/CCScene.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqEncoding.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/bureaumanage/older/CMngSchedule.h"
#include "features/bureaumanage/older/CTeacherMngView.h"
#include "features/bureaumanage/older/vqOlderMngCells.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/widgets/CSwitchNode.h"
#include "ui/widgets/views/CGridView.h"

#include <algorithm>
#include <new>

using namespace cocos2d;
using namespace vqOlderMngCells;

namespace {

constexpr int kTouchEnded = 2;
constexpr int kGridZOrder = 100;
constexpr float kLogoLeft = 20;
constexpr float kLabelLeft = 40;
constexpr float kLabelMargin = 20;
constexpr ccColor3B kDisabledSwitch = {166, 166, 166};
constexpr const char* kTypeNames[] = {"teacher", "student", "parent"};

// The name, then for a teacher the first class led and the short names of the courses taught.
std::string MemberText(int userId, const std::string& name, bool teacher) {
    // Only teachers are looked up in the school record; for the others, or without a record, the
    // text is the bare name.
    CSchoolInfo* school = teacher ? GetSessionDataServices().GetSchoolRecord() : nullptr;
    if (!school)
        return name;
    std::vector<std::string> parts = {name};
    // A teacher who leads one class and has two course names ends up with four parts: the name,
    // the class with the head teacher suffix, and the two courses.
    if (const CClassInfo* led = school->FindClassOfHeadTeacher(userId))
        parts.push_back(led->m_strName + GetRscString("@edurole_teacher_master", ""));
    if (const CTeacherInfo* record = school->FindTeacher(userId)) {
        for (std::string& course : CourseShortNames(*school, *record))
            parts.push_back(std::move(course));
    }
    return JoinParts(parts);
}

int CompareMembers(CCNode* a, CCNode* b) {
    auto* first = dynamic_cast<CClassMngViewCell*>(a);
    auto* second = dynamic_cast<CClassMngViewCell*>(b);
    // Nodes that are not member cells compare as equal, so they have no say in the order.
    if (!first || !second)
        return 0;
    return CompareSortKeys(first->GetSortKey(), second->GetSortKey());
}

// The pages of the class's notices and surveys come later.
void TellNotYet(const char* titleKey) {
    vqAppEntryFactories::TellNotInThisVersion(GetRscString(titleKey, ""));
}

}  // namespace

bool CClassMngViewCell::Setup(int userId, const std::string& name, bool teacher, const CCSize& size) {
    if (!initWithColor(kRowGround, size.width, size.height))
        return false;
    m_nUserId = userId;
    // Converted once here, so the many comparisons of a sort work on a stored key.
    m_strSortKey = vq_utf8_to_ansi(name.c_str());
    AddLogo(this, userId, false, kLogoLeft);
    const float s = Scale();
    // The label starts right of the logo and takes the width left over. At scale 1 with a cell of
    // 600 by 100, x is 40 + 80 = 120 and the box is 460 by 60; the max calls keep a very small
    // cell from giving a negative box.
    const float x = kLabelLeft * s + 0.8f * size.height;
    const CCSize box(std::max(0.0f, size.width - x - kLabelMargin * s),
                     std::max(0.0f, size.height - 2 * kLabelMargin * s));
    m_pLabel = MakeLabel(MemberText(userId, name, teacher), box);
    if (!m_pLabel)
        return false;
    m_pLabel->setAnchorPoint(CCPoint(0, 0));
    m_pLabel->setPosition(CCPoint(x, kLabelMargin * s));
    addChild(m_pLabel);
    setUserData(this);
    return true;
}

CClassMngView::~CClassMngView() {
    // Null entries are skipped, so this also serves a page whose init stopped midway or whose
    // types were not all opened.
    for (CGridView* grid : m_grids)
        CC_SAFE_RELEASE(grid);
    for (CGroupInfo* zone : m_zones)
        CC_SAFE_RELEASE(zone);
    CC_SAFE_RELEASE(m_pHeldTeacher);
    CC_SAFE_RELEASE(m_pClass);
}

bool CClassMngView::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    auto* info = static_cast<CClassInfo*>(GetGlobalParam(kClassParam));
    // Taken out before the checks below, so a failing init leaves no pointer behind. The parameter
    // is a bare pointer; the retain further down is what keeps the record alive for this page.
    RemoveGlobalParam(kClassParam);
    ui::Widget* main = GetWidget(nullptr, "main");
    auto* title = dynamic_cast<ui::Label*>(GetWidget("top", "title"));
    if (!info || !main || !title || !GetWidget("main", "member"))
        return false;
    info->retain();
    m_pClass = info;
    m_pMainParent = main->getParent();
    m_mainOrigin = CCPoint(main->getPositionX() * layoutScaleX, main->getPositionY() * layoutScaleY);
    ui::Widget* member = GetWidget("main", "member");
    m_cellSize = CCSize(member->getSize().width * layoutScaleX, kRowHeight * Scale());
    const int zoneIds[] = {info->m_nZoneId, info->m_nParentZoneId};
    for (int i = 0; i < 2; ++i) {
        // A slot stays null when the id is 0 or the zone is not found; ZoneOf fills it when its
        // members are first needed.
        m_zones[i] = zoneIds[i] != 0 ? GetSessionDataServices().FindZone(zoneIds[i]) : nullptr;
        CC_SAFE_RETAIN(m_zones[i]);
    }
    title->setText(info->m_strName);
    // A class without a parents' zone has nothing to read for that type, so its switch is greyed
    // and takes no touches.
    m_bParentsEnabled = info->m_nParentZoneId != 0;
    for (int type = 0; type < kTypeCount; ++type) {
        // kTypeNames, m_switches, m_grids and the Type enum share one index, so a new type has to
        // be added at the same place in each.
        ui::Widget* box = GetWidgetIn("main", "type", kTypeNames[type]);
        if (!box)
            return false;
        if (type == kParents && !m_bParentsEnabled)
            box->setColor(kDisabledSwitch);
        m_switches[type] = CreateSwitchFromWidget(box, false);
        if (!m_switches[type])
            return false;
        // Set before the handler is attached, so this first choice cannot reach OnTypeSwitch and
        // start a load ahead of onEnter.
        m_switches[type]->SetChecked(type == kTeachers);
        m_switches[type]->SetHandler(this, event_selector(CClassMngView::OnTypeSwitch), nullptr);
    }
    m_switches[kParents]->setTouchEnabled(m_bParentsEnabled);
    SetTouchHandler("top", "back", toucheventselector(CClassMngView::OnBack));
    SetTouchHandler("bottom", "notice", toucheventselector(CClassMngView::OnNoticeClicked));
    SetTouchHandler("bottom", "research", toucheventselector(CClassMngView::OnResearchClicked));
    SetTouchHandler("bottom", "schedule", toucheventselector(CClassMngView::OnScheduleClicked));
    return true;
}

void CClassMngView::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // A later entry means a page opened from here has closed, so the teacher record held for it
    // can go.
    if (first)
        LoadMembers();
    else
        HoldTeacher(nullptr);
}

CGroupInfo* CClassMngView::ZoneOf(Type type) {
    // Teachers and students share slot 0, so whichever is opened second works on the same zone
    // object.
    const int slot = type == kParents ? 1 : 0;
    if (!m_zones[slot]) {
        // A zone outside the user's own list: its id is all there is to read its members by.
        auto* zone = new CGroupInfo();
        zone->m_nZoneId = slot == 1 ? m_pClass->m_nParentZoneId : m_pClass->m_nZoneId;
        // The new object's initial reference passes to the slot. That matches the retain init puts
        // on zones it finds, so the destructor can release both kinds alike.
        m_zones[slot] = zone;
    }
    return m_zones[slot];
}

bool CClassMngView::LoadMembers() {
    CGroupInfo* zone = ZoneOf(m_type);
    // A cache hit shows the grid before this returns; otherwise the grid waits for OnMembersLoaded
    // and the result tells how the request call went.
    if (zone->LoadMembersFromCache())
        return BuildGrid();
    return zone->ReadMembers(this, static_cast<SEL_vqCallBack>(&CClassMngView::OnMembersLoaded), 0, 1, true, false);
}

void CClassMngView::OnMembersLoaded(int result, int) {
    // Any non-zero result closes the whole page, also when it was a switch that asked for the
    // members.
    if (result != 0) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    BuildGrid();
}

bool CClassMngView::BuildGrid() {
    // Rows are made once per type; choosing the type again brings back the same grid.
    if (m_grids[m_type]) {
        ShowGrid(m_grids[m_type]);
        return true;
    }
    CGridView* grid = CreateGrid();
    if (!grid)
        return false;
    m_grids[m_type] = grid;
    ShowGrid(grid);
    const bool teachers = m_type == kTeachers;
    for (const CGroupUserInfo* member : ZoneOf(m_type)->Members()) {
        // Either bit of 0x30 makes a teacher: role 0x10 gives 0x10 and passes, role 0x04 gives 0.
        // The student list is therefore everyone in the class's zone without these bits, and the
        // parent list everyone without them in the parents' zone.
        const bool isTeacher = (member->m_nEduRole & kTeacherRoles) != 0;
        if (m_type != kParents && isTeacher != teachers)
            continue;
        if (m_type == kParents && isTeacher)
            continue;
        CClassMngViewCell* cell = CClassMngViewCell::create();
        if (cell && cell->Setup(member->m_nUserId, member->GetDisplayName(), teachers, m_cellSize))
            grid->AddCell(cell, -1);
    }
    grid->SetHandler(this, event_selector(CClassMngView::OnGridEvent), nullptr);
    // The comparison is a shared setting, installed for this one sort and cleared right after so
    // that no other grid's sort picks it up. Layout follows the sort because the cells' places
    // depend on their order.
    SetGridNodeComparison(CompareMembers);
    grid->GetCells()->sortArray(CompareGridCells);
    SetGridNodeComparison(nullptr);
    grid->Layout();
    grid->ScrollToTop();
    return true;
}

CGridView* CClassMngView::CreateGrid() {
    ui::Widget* member = GetWidget("main", "member");
    CGridView* grid = CGridView::create();
    if (!member || !grid)
        return nullptr;
    const CCSize view(member->getSize().width * layoutScaleX, member->getSize().height * layoutScaleY);
    if (!grid->Init(view, CGridView::kDirectionVertical, CCSize(view.width, kRowHeight * Scale()), 0, RowGap()))
        return nullptr;
    // The member widget's position is relative to main, but the grid becomes a child of the scene,
    // so main's origin is added: 10 inside a main at 50 gives 60.
    grid->setPosition(CCPoint(member->getPositionX() * layoutScaleX, member->getPositionY() * layoutScaleY) +
                      m_mainOrigin);
    // The page's own reference. ShowGrid takes hidden grids off the scene, which drops the
    // parent's reference and would free them.
    grid->retain();
    return grid;
}

void CClassMngView::ShowGrid(CGridView* grid) {
    for (CGridView* each : m_grids) {
        if (!each)
            continue;
        // The parent tells whether a grid is on screen. Checking it first keeps a grid from being
        // added twice, which cocos2d does not allow, and makes showing the current grid again
        // harmless.
        if (each == grid && !each->getParent())
            addChild(each, kGridZOrder);
        else if (each != grid && each->getParent())
            each->removeFromParent();
    }
}

bool CClassMngView::OnTypeSwitch(int, void*, void* sender, void*) {
    auto* tapped = static_cast<CSwitchNode*>(sender);
    // The switch's place in the array is its type: a match at index 2 is kParents.
    const auto* at = std::find(std::begin(m_switches), std::end(m_switches), tapped);
    if (at == std::end(m_switches))
        return false;
    const auto type = static_cast<Type>(at - std::begin(m_switches));
    if (type == kParents && !m_bParentsEnabled) {
        tapped->SetChecked(false);
        return true;
    }
    // The tapped switch carries its new state by now, so unchecked means the chosen type was
    // tapped again.
    if (!tapped->IsChecked()) {
        // The shown type stays chosen: there is always one.
        tapped->SetChecked(true);
        return true;
    }
    for (CSwitchNode* other : m_switches) {
        if (other != tapped)
            other->SetChecked(false);
    }
    // Must be set before LoadMembers, since the zone, the grid slot and the role filter are all
    // picked by m_type.
    m_type = type;
    LoadMembers();
    return true;
}

bool CClassMngView::OnGridEvent(int eventId, void* node, void*, void*) {
    if (eventId != CGridView::kEventCellTapped)
        return false;
    auto* cell = dynamic_cast<CClassMngViewCell*>(static_cast<CCNode*>(node));
    // A tap on the user's own row is consumed without opening anything.
    if (!cell || cell->GetUserId() == GetSessionUserServices().GetUserId())
        return true;
    if (m_type != kTeachers) {
        GetPersonInfoServices().OpenPersonInfo(cell->GetUserId());
        return true;
    }
    HoldTeacher(nullptr);
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    CTeacherInfo* teacher = school ? school->FindTeacher(cell->GetUserId()) : nullptr;
    if (!teacher)
        return true;
    // Held before the page opens, so a reload of the school data cannot free the record under it;
    // onEnter lets go on return.
    HoldTeacher(teacher);
    CTeacherMngView::Open(teacher);
    return true;
}

void CClassMngView::HoldTeacher(CTeacherInfo* teacher) {
    // Retaining first keeps the record alive when the same teacher is passed again; null just
    // drops the one held.
    CC_SAFE_RETAIN(teacher);
    CC_SAFE_RELEASE(m_pHeldTeacher);
    m_pHeldTeacher = teacher;
}

void CClassMngView::OnNoticeClicked(CCObject*, int type) {
    if (type == kTouchEnded)
        TellNotYet("@btntxt_schoolmng_noticemng");
}

void CClassMngView::OnResearchClicked(CCObject*, int type) {
    if (type == kTouchEnded)
        TellNotYet("@btntxt_schoolmng_researchmng");
}

void CClassMngView::OnScheduleClicked(CCObject*, int type) {
    if (type != kTouchEnded)
        return;
    // The timetable is asked for by class: the class's zone id serves as its id, the teacher id
    // stays 0, and lessons are labelled with the teacher rather than the class.
    m_scheduleParam.classId = m_pClass->m_nZoneId;
    m_scheduleParam.teacherId = 0;
    m_scheduleParam.showClassName = false;
    m_scheduleParam.showTeacherName = true;
    SetGlobalParam(CScheduleParamInfo::kParamName, &m_scheduleParam);
    CMngSchedule* page = CMngSchedule::create();
    // The parameter is needed only while the page is being made, and it points into this object,
    // so it must not stay in the table.
    RemoveGlobalParam(CScheduleParamInfo::kParamName);
    if (page)
        CCDirector::sharedDirector()->pushScene(SceneHolding(page));
}

void CClassMngView::OnBack(CCObject*, int type) {
    if (type == kTouchEnded)
        CCDirector::sharedDirector()->popScene();
}
