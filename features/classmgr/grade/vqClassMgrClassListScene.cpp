/*
 * Shows one row per class of a grade and opens a class's detail screen when its row is clicked.
 * scene() makes the screen first and gives it the grade and school afterwards, so init() only
 * prepares widgets and the row template, and the rows are first built in onEnter(). Later entries
 * send a request to the school, and its reply looks the grade up again by the stored code, since a
 * reload may put other record objects in place of the old ones. Both paths end in fillList(),
 * which rebuilds the rows from m_pGrade.
 */
#include "features/classmgr/grade/vqClassMgrClassListScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/records/CClassMgrSchoolInfo.h"
#include "features/classmgr/screens/vqClassMgrClassDetailScene.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "features/classmgr/vqClassMgrRights.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr float kRowSpacing = 10;

void SetCount(CLCBase* row, const char* name, int count) {
    std::string text;
    FormatRscString(&text, "@class_mgr_label_count", count);
    vqClassMgrHelper::SetChildTextString(text, row, name);
}

}  // namespace

vqClassMgrClassListScene::~vqClassMgrClassListScene() {
    CC_SAFE_RELEASE(m_pRowTemplate);
    CC_SAFE_RELEASE(m_pGrade);
    CC_SAFE_RELEASE(m_pSchool);
}

vqClassMgrClassListScene* vqClassMgrClassListScene::create() {
    auto* screen = new vqClassMgrClassListScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// A null grade makes no screen at all. The grade and school are set only once the holder scene
// exists, and m_pSchool is still null in a new screen, so it needs no release first. A grade
// without a school is accepted: its rows show, but onEnter() then sends no reload.
CCScene* vqClassMgrClassListScene::scene(CClassMgrGradeInfo* grade) {
    vqClassMgrClassListScene* screen = grade ? create() : nullptr;
    CCScene* holder = screen ? CEasyScene::SceneHolding(screen) : nullptr;
    if (!holder)
        return nullptr;
    screen->SetGrade(grade);
    CC_SAFE_RETAIN(grade->m_pSchool);
    screen->m_pSchool = grade->m_pSchool;
    return holder;
}

void vqClassMgrClassListScene::SetGrade(CClassMgrGradeInfo* grade) {
    CC_SAFE_RETAIN(grade);
    // The retain comes before this release, so setting the grade already held cannot destroy it in
    // between.
    CC_SAFE_RELEASE(m_pGrade);
    m_pGrade = grade;
    if (grade)
        m_nGradeCode = grade->m_nCode;
}

bool vqClassMgrClassListScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "list");
    CLCBase* row = m_pList ? m_pList->FindByName("banji") : nullptr;
    if (!row || !row->FindByName("dianji")) {
        CCLog("class management: %s lacks its widgets", kLayout);
        return false;
    }
    // The row leaves the list and is kept as the template that createClassRow() clones, so
    // fillList() may clear the list without losing it.
    m_pRowTemplate = CLCBase::TakeOut(row);
    m_pList->listView->spacing = kRowSpacing;
    vqClassMgrHelper::BindClick(root, "Button_back", this,
                                event_selector(vqClassMgrClassListScene::onBackClicked), nullptr);
    return true;
}

void vqClassMgrClassListScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (m_pGrade)
        vqClassMgrHelper::SetChildTextString(m_pGrade->m_strName, static_cast<CLCBase*>(rootControl), "wen");
    if (first) {
        fillList();
        return;
    }
    // While a request is under way, entering again sends no second one; onClassesReloaded() clears
    // the flag for success and failure alike.
    if (!m_pGrade || !m_pSchool || m_bReloading)
        return;
    // The rows stay until a reply says what the grade now holds.
    m_bReloading = true;
    m_pSchool->RequestClassList({this, classmgr_selector(vqClassMgrClassListScene::onClassesReloaded), 0}, 0);
}

void vqClassMgrClassListScene::onClassesReloaded(int status, int) {
    m_bReloading = false;
    if (status != 200) {
        // A failed reload keeps the grade and its rows and asks again at the next entry.
        GetDialogServices().ShowMsgBox("@class_mgr_classes_load_failed", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    // A grade that is gone from the school gives null here: the list is then emptied, and later
    // entries stop at the null check in onEnter().
    CClassMgrGradeInfo* found = m_pSchool->FindGrade(m_nGradeCode);
    CC_SAFE_RETAIN(found);
    CC_SAFE_RELEASE(m_pGrade);
    m_pGrade = found;
    fillList();
}

void vqClassMgrClassListScene::fillList() {
    m_pList->listView->RemoveAllCells();
    m_rows.clear();
    const int me = vqClassMgrRights::GetLoginUserId();
    if (m_pGrade) {
        // Two passes over the same classes put the user's own first and keep the grade's order
        // within each part. With user 7 and head teachers 3, 7, 0, 7 the rows show classes 2, 4,
        // 1, 3. The test for me != 0 keeps a class with head teacher 0 from counting as one's own
        // when there is no user id.
        for (bool heads : {true, false}) {
            for (CClassMgrClassInfo* classInfo : m_pGrade->m_classes) {
                if ((me != 0 && classInfo->m_nHeadTeacherId == me) != heads)
                    continue;
                if (CLCBase* row = createClassRow(classInfo)) {
                    row->setVisible(true);
                    m_pList->AddItem(row, -1);
                    m_rows.push_back(row);
                }
            }
        }
    }
    m_pList->listView->Reload();
}

CLCBase* vqClassMgrClassListScene::createClassRow(CClassMgrClassInfo* classInfo) {
    CLCBase* row = classInfo ? CLCBase::Clone(m_pRowTemplate) : nullptr;
    if (!row)
        return nullptr;
    // The row and its click handler carry the plain record pointer without a reference, so the
    // rows must be rebuilt whenever the grade's records are exchanged, as onClassesReloaded()
    // does.
    row->setUserData(classInfo);
    vqClassMgrHelper::SetChildTextString(classInfo->m_strName, row, "banname");
    SetCount(row, "xues", classInfo->m_nStudentCount);
    SetCount(row, "laos", classInfo->m_nTeacherCount);
    SetCount(row, "jiaz", classInfo->m_nParentCount);
    const int me = vqClassMgrRights::GetLoginUserId();
    vqClassMgrHelper::SetChildVisible(row, "banzhuren02", me != 0 && classInfo->m_nHeadTeacherId == me);
    vqClassMgrHelper::BindClick(row, "dianji", this,
                                event_selector(vqClassMgrClassListScene::onClassRowClicked), classInfo);
    return row;
}

bool vqClassMgrClassListScene::onClassRowClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    vqClassMgrClassDetailScene::Open(static_cast<CClassMgrClassInfo*>(userData));
    return true;
}

bool vqClassMgrClassListScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
