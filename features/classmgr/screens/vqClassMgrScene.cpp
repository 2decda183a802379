/*
 * Shows the class-management home: it loads the layout, takes five row templates out of the list
 * and fills the list with clones of them. Unless a rights or school check stops it, onEnter starts
 * a chain of requests: the count of waiting joins, then the teacher's classes, then the school's
 * grades if the user may manage them. RebuildList ends the chain and turns the results into rows.
 * Rows hand raw pointers into m_pTeacher and m_pSchool to their click handlers, so the list must
 * be emptied whenever those records are cleared.
 */
#include "features/classmgr/screens/vqClassMgrScene.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/join/vqClassMgrJoinFlow.h"
#include "features/classmgr/records/CClassMgrSchoolInfo.h"
#include "features/classmgr/records/CClassMgrTeacherInfo.h"
#include "features/classmgr/screens/vqClassMgrAddButtonDrag.h"
#include "features/classmgr/screens/vqClassMgrClassDetailScene.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "features/classmgr/vqClassMgrRights.h"
#include "features/classmgr/vqClassMgrScreens.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr float kRowSpacing = 10;
// The floating add button sees touches before the list under it.
constexpr int kAddButtonPriority = -10;

// The label the user knows the app by, for the message of a screen that is not built yet.
std::string AppLabel() {
    return GetRscString("@class_mgr_title", "");
}

// Does nothing when no button of that name is found, so a layout without "message" or
// "Button_back" still loads. userData comes back as the handler's last argument.
void BindClick(CLCBase* parent, const char* name, CCObject* target, SEL_EventHandler handler,
               void* userData) {
    if (auto* button = FindChildAs<CLCButton>(parent, name))
        button->event.SetHandler(target, handler, userData);
}

}  // namespace

vqClassMgrScene::vqClassMgrScene() {
    // Both records exist before init runs, so the later steps can use them without null checks.
    // The reference held here is given back in the destructor.
    m_pTeacher = new CClassMgrTeacherInfo();
    m_pSchool = CClassMgrSchoolInfo::createRetained();
    pageAppId = kAppId;
}

vqClassMgrScene::~vqClassMgrScene() {
    // The templates no longer belong to the list, so this is their last owner. CC_SAFE_RELEASE
    // skips nulls, which covers an init that failed before all five were taken.
    for (CLCBase* kept : {m_pReminder, m_pClassTemplate, m_pMineHeader, m_pSchoolHeader, m_pGradeTemplate})
        CC_SAFE_RELEASE(kept);
    CC_SAFE_RELEASE(m_pTeacher);
    CC_SAFE_RELEASE(m_pSchool);
    CC_SAFE_RELEASE(m_pJoin);
}

vqClassMgrScene* vqClassMgrScene::create() {
    auto* screen = new vqClassMgrScene();
    // A failed init still leaves the reference from new, and releasing it runs the destructor on
    // the half-built screen.
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool vqClassMgrScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "list");
    m_pBadge = root ? root->FindByName("no") : nullptr;
    m_pEmpty = root ? root->FindByName("Panel_21") : nullptr;
    // The order matters: TakeTemplates uses m_pList, so it may run only after the null check. Past
    // this point root is non-null too, because the badge and the empty panel are looked up through
    // it.
    if (!m_pList || !m_pBadge || !m_pEmpty || !TakeTemplates()) {
        CCLog("class management: %s lacks its widgets", kLayout);
        return false;
    }
    m_pList->listView->spacing = kRowSpacing;
    // Both stay hidden until the first replies arrive, so an empty list is not announced while
    // data is still loading.
    m_pBadge->setVisible(false);
    m_pEmpty->setVisible(false);
    BindClick(root, "Button_back", this, event_selector(vqClassMgrScene::OnBackClicked), nullptr);
    BindClick(root, "message", this, event_selector(vqClassMgrScene::OnAuditClicked), nullptr);
    BindClick(root, "jiahao", this, event_selector(vqClassMgrScene::OnAddClicked), nullptr);
    if (CLCBase* panel = root->FindByName("jia"))
        panel->setZOrder(10);
    auto* add = FindChildAs<CLCButton>(root, "jiahao");
    CLCBase* addPanel = root->FindByName("jia");
    if (!add || !addPanel)
        return false;
    // cocos2d-x serves lower priority numbers first, hence the negative value.
    add->EnsureTouchPriority(kAddButtonPriority);
    // As a child, the drag helper lives as long as the screen. The screen opens without it if it
    // cannot be created.
    if (vqClassMgrAddButtonDrag* drag = vqClassMgrAddButtonDrag::create(add, addPanel))
        addChild(drag);
    if (CLCBase* unused = root->FindByName("jia2")) {
        unused->setZOrder(10);
        unused->setVisible(false);
    }
    return true;
}

void vqClassMgrScene::ReturnToHome() {
    CCDirector* director = CCDirector::sharedDirector();
    // Stops at one scene because popping the last one ends a cocos2d-x app. With bottom, home,
    // detail and audit on the stack, audit and detail are popped and the loop returns at home;
    // without a home it pops down to the bottom scene.
    while (director->getSceneStackCount() > 1) {
        CCScene* top = director->getSceneStackTopScene();
        if (top && dynamic_cast<vqClassMgrScene*>(top->getUserObject()))
            return;
        director->popScene();
    }
}

bool vqClassMgrScene::OnScanResult(int, const char* text) {
    // The join flow is made at the first scan and reused for later ones. The retain is matched by
    // the release in the destructor.
    if (!m_pJoin) {
        m_pJoin = vqClassMgrJoinFlow::create();
        m_pJoin->retain();
    }
    m_pJoin->JoinScanned(text);
    return true;
}

bool vqClassMgrScene::TakeTemplates() {
    // Slots and names are paired by index, so a new template needs an entry at the same place in
    // both arrays.
    CLCBase** slots[] = {&m_pReminder, &m_pClassTemplate, &m_pMineHeader, &m_pSchoolHeader,
                         &m_pGradeTemplate};
    const char* names[] = {"xiaoxi", "banji", "wode", "quanxiao", "nianji"};
    for (size_t i = 0; i < std::size(names); ++i) {
        CLCBase* found = m_pList->FindByName(names[i]);
        if (!found)
            return false;
        *slots[i] = CLCBase::TakeOut(found);
    }
    // The reminder's parts are checked here because ShowApplyCount writes to "txt1" and
    // RebuildList binds "dianji".
    return FindChildAs<CLCButton>(m_pReminder, "dianji") && m_pReminder->FindByName("txt1");
}

void vqClassMgrScene::onEnter() {
    // Read before the base onEnter, so the answer describes the state before this entry.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // A pupil or parent account passes if it also has the manage power. Otherwise nothing is
    // requested, and answering the box leaves the screen.
    if (vqClassMgrRights::IsPupilOrParentAccount() && !vqClassMgrRights::HasClassManagePower()) {
        GetDialogServices().ShowMsgBox("@class_mgr_no_permission", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, this,
                                       msgbox_selector(vqClassMgrScene::OnNoRightsAnswered));
        return;
    }
    const int school = vqClassMgrRights::GetSchoolZoneId();
    // The question is put on the first entry only, and nothing loads behind it. A later entry with
    // zone 0 goes on and loads the teacher's classes, while OnMyClasses skips the school.
    if (first && school == 0) {
        ShowNoSchool();
        return;
    }
    // Both ids are set again on each load, so a school joined or a login changed in between is
    // picked up. OnMyClasses reads the zone from here.
    m_pSchool->m_nZoneId = school;
    m_pTeacher->m_nId = vqClassMgrRights::GetLoginUserId();
    m_pTeacher->RequestApplyStat({this, classmgr_selector(vqClassMgrScene::OnApplyStat), 0});
}

void vqClassMgrScene::ShowNoSchool() {
    GetDialogServices().ShowMsgBox("@class_mgr_no_school", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, this,
                                   msgbox_selector(vqClassMgrScene::OnNoSchoolAnswered));
}

void vqClassMgrScene::OnNoRightsAnswered(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

void vqClassMgrScene::OnNoSchoolAnswered(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    // When the user comes back from the pushed scene, onEnter runs again and reads the school zone
    // afresh.
    if (CCScene* join = GetLoginServices().CreateJoinClassScene(vqClassMgrRights::GetLoginUserId(), 0, "", 0))
        CCDirector::sharedDirector()->pushScene(join);
}

void vqClassMgrScene::OnApplyStat(int, int) {
    // The count must be read before the record that holds it is cleared. The old rows stay on
    // screen until this reply arrives.
    ShowApplyCount(m_pTeacher->m_nWaitingApplies);
    m_pTeacher->Clear();
    m_pSchool->Clear();
    // The old rows' click data points to the records just cleared, so the rows have to go in the
    // same step, before control returns to the event loop.
    m_pList->listView->RemoveAllCells();
    m_rows.clear();
    m_pTeacher->RequestClassList({this, classmgr_selector(vqClassMgrScene::OnMyClasses), 0});
}

void vqClassMgrScene::ShowApplyCount(int count) {
    // One flag drives both the badge here and the reminder row in RebuildList. A count of 3 shows
    // "3" on the badge and adds the row; 0 or less hides both.
    m_bReminderShown = count > 0;
    m_pBadge->setVisible(m_bReminderShown);
    if (!m_bReminderShown)
        return;
    if (auto* badge = dynamic_cast<CLCText*>(m_pBadge))
        badge->SetText(std::to_string(count).c_str());
    std::string reminder;
    FormatRscString(&reminder, "@class_mgr_label_reminder", count);
    // The reminder row is cloned from the template at the next rebuild.
    vqClassMgrHelper::SetChildTextString(reminder, m_pReminder, "txt1");
}

void vqClassMgrScene::OnMyClasses(int, int) {
    // Without the manage power or a school zone there are no grades to ask for, so the chain ends
    // here with the rebuild.
    if (vqClassMgrRights::HasClassManagePower() && m_pSchool->m_nZoneId != 0)
        m_pSchool->RequestClassList({this, classmgr_selector(vqClassMgrScene::OnSchoolClasses), 0}, 0);
    else
        RebuildList();
}

void vqClassMgrScene::OnSchoolClasses(int, int) {
    RebuildList();
}

// Accepts null, so a row that could not be cloned is left out and callers need no check. m_rows
// holds plain pointers without a reference and must be cleared together with the list's cells.
void vqClassMgrScene::AddRow(CLCBase* row) {
    if (!row)
        return;
    row->setVisible(true);
    m_pList->AddItem(row, -1);
    m_rows.push_back(row);
}

void vqClassMgrScene::RebuildList() {
    m_pList->listView->RemoveAllCells();
    m_rows.clear();
    if (m_bReminderShown) {
        AddRow(CLCBase::Clone(m_pReminder));
        BindClick(m_rows.back(), "dianji", this, event_selector(vqClassMgrScene::OnAuditClicked), nullptr);
    }
    if (!m_pTeacher->m_classes.empty())
        AddRow(CLCBase::Clone(m_pMineHeader));
    const int me = vqClassMgrRights::GetLoginUserId();
    // Two passes put the classes the user heads first and keep the given order within each group.
    // For user 7 and head teachers 3, 7, 9, 7 the rows are the 2nd, 4th, 1st and 3rd class. With
    // user id 0 the first pass matches nothing and all classes come in the second.
    for (bool heads : {true, false}) {
        for (CClassMgrClassInfo* classInfo : m_pTeacher->m_classes) {
            if ((me != 0 && classInfo->m_nHeadTeacherId == me) == heads)
                AddRow(MakeClassRow(classInfo));
        }
    }
    if (!m_pSchool->m_grades.empty()) {
        AddRow(CLCBase::Clone(m_pSchoolHeader));
        for (size_t i = 0; i < m_pSchool->m_grades.size(); ++i)
            AddRow(MakeGradeRow(static_cast<int>(i)));
    }
    m_pList->listView->Reload();
    // Exactly one of the list and the empty panel is visible.
    m_pList->setVisible(!m_rows.empty());
    m_pEmpty->setVisible(m_rows.empty());
}

CLCBase* vqClassMgrScene::MakeClassRow(CClassMgrClassInfo* classInfo) {
    CLCBase* row = CLCBase::Clone(m_pClassTemplate);
    if (!row)
        return nullptr;
    vqClassMgrHelper::SetChildTextString(classInfo->m_strName, row, "banname");
    std::string count;
    FormatRscString(&count, "@class_mgr_label_count", classInfo->m_nStudentCount);
    vqClassMgrHelper::SetChildTextString(count, row, "xues");
    FormatRscString(&count, "@class_mgr_label_count", classInfo->m_nTeacherCount);
    vqClassMgrHelper::SetChildTextString(count, row, "laos");
    const int me = vqClassMgrRights::GetLoginUserId();
    // The same test as the sorting in RebuildList; change both together. The check for 0 keeps a
    // user without an id from matching a class whose head teacher id is 0.
    vqClassMgrHelper::SetChildVisible(row, "banzhuren02", me != 0 && classInfo->m_nHeadTeacherId == me);
    BindClick(row, "dianji", this, event_selector(vqClassMgrScene::OnClassClicked), classInfo);
    return row;
}

CLCBase* vqClassMgrScene::MakeGradeRow(int gradeIndex) {
    CLCBase* row = CLCBase::Clone(m_pGradeTemplate);
    // The index is not range-checked here, so it must come from a loop over m_grades.
    CClassMgrGradeInfo* grade = m_pSchool->m_grades[static_cast<size_t>(gradeIndex)];
    if (!row)
        return nullptr;
    // The texts sit in the inner panel. One of them is named "nianji" like the row template
    // itself, so the search starts below the row.
    CLCBase* inner = row->FindByName("hui");
    std::string count;
    FormatRscString(&count, "@class_mgr_label_count2", static_cast<int>(grade->m_classes.size()));
    vqClassMgrHelper::SetChildTextString(count, inner, "xues");
    vqClassMgrHelper::SetChildTextString(grade->m_strName, inner, "nianji");
    BindClick(row, "dianji", this, event_selector(vqClassMgrScene::OnGradeClicked), grade);
    return row;
}

void vqClassMgrScene::keyBackClicked() {
    // OnBackClicked ignores other event ids, so the key has to pass itself off as a click.
    OnBackClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqClassMgrScene::OnBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

// Reached from both the "message" button and the reminder row.
bool vqClassMgrScene::OnAuditClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        vqAppEntryFactories::PushOrTell(GetClassMgrScreens().CreateAuditScene(), AppLabel());
    return true;
}

bool vqClassMgrScene::OnAddClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    // Asks for the current zone instead of the one stored at entry; without a school the user gets
    // the join question.
    if (vqClassMgrRights::GetSchoolZoneId() == 0)
        ShowNoSchool();
    else
        vqAppEntryFactories::PushOrTell(GetClassMgrScreens().CreateClassCreationScene(), AppLabel());
    return true;
}

bool vqClassMgrScene::OnClassClicked(int id, void*, void*, void* userData) {
    // userData is the record bound in MakeClassRow. It is valid as long as the row is, since both
    // go in OnApplyStat.
    if (id == vqEvents::kClicked)
        vqClassMgrClassDetailScene::Open(static_cast<CClassMgrClassInfo*>(userData));
    return true;
}

bool vqClassMgrScene::OnGradeClicked(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        vqAppEntryFactories::PushOrTell(
            GetClassMgrScreens().CreateGradeClassListScene(static_cast<CClassMgrGradeInfo*>(userData)),
            AppLabel());
    return true;
}
