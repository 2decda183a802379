/*
 * Builds a foldable list of grades and drives two dialogs from it, one to join a listed class and
 * one to create a new class. On entry the school info is requested, its reply asks for the class
 * list, and that reply folds everything and builds the rows. A click on a grade changes
 * m_nUnfolded, and fillGrades() then draws the whole list again from the school record. The
 * dialogs' subjects are m_pJoinClass and m_nCreateGrade, which the opening clicks set and the
 * confirm handlers read.
 */
#include "features/classmgr/create/vqClassMgrClassUpdateScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqText.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/create/vqClassMgrCreateSucessScene.h"
#include "features/classmgr/join/vqClassMgrJoinFlow.h"
#include "features/classmgr/records/CClassMgrSchoolInfo.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "features/classmgr/vqClassMgrRights.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

using namespace cocos2d;

namespace {

constexpr float kRowSpacing = 10;
// What the SMS device check answers once the server took the code.
constexpr int kSmsCheckPassed = 1001;

// Carries an int inside the pointer value itself, so nothing is allocated or freed. The result is
// no address and may only be read back with FromUserData(). The value 0 becomes a null pointer, so
// a handler that receives such a number must not take null for "nothing".
void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int FromUserData(void* value) {
    return static_cast<int>(reinterpret_cast<intptr_t>(value));
}

// A numbered class is labelled from its number and its stored names are ignored. Only number 0
// falls back to the display name, and to the plain name if that is empty.
std::string ClassLabel(const CClassMgrClassInfo* classInfo) {
    if (classInfo->m_nClassNo == 0)
        return classInfo->m_strDisplayName.empty() ? classInfo->m_strName : classInfo->m_strDisplayName;
    std::string label;
    FormatRscString(&label, "@class_mgr_class_info", classInfo->m_nClassNo);
    return label;
}

}  // namespace

// createRetained() already hands over a reference, while the flow from create() needs a retain of
// its own. The destructor releases each once.
vqClassMgrClassUpdateScene::vqClassMgrClassUpdateScene() {
    m_pSchool = CClassMgrSchoolInfo::createRetained();
    m_pJoin = vqClassMgrJoinFlow::create();
    m_pJoin->retain();
}

vqClassMgrClassUpdateScene::~vqClassMgrClassUpdateScene() {
    // Some of these are still null if bindWidgets() stopped halfway; the macro skips them.
    for (CLCBase* kept : {m_pGradeTemplate, m_pCaptionTemplate, m_pClassesTemplate, m_pClassCellTemplate,
                          m_pCreateCaptionTemplate, m_pAddTemplate})
        CC_SAFE_RELEASE(kept);
    CC_SAFE_RELEASE(m_pJoinClass);
    CC_SAFE_RELEASE(m_pJoin);
    CC_SAFE_RELEASE(m_pSchool);
}

vqClassMgrClassUpdateScene* vqClassMgrClassUpdateScene::create() {
    auto* screen = new vqClassMgrClassUpdateScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqClassMgrClassUpdateScene::scene() {
    return CEasyScene::SceneHolding(create());
}

// Gives null both before the layout is loaded and for a name it lacks, so callers test one result.
CLCBase* vqClassMgrClassUpdateScene::Named(const char* name) const {
    return rootControl ? static_cast<CLCBase*>(rootControl)->FindByName(name) : nullptr;
}

bool vqClassMgrClassUpdateScene::init() {
    // The order matters: bindWidgets() dereferences rootControl, which is there only after the
    // layout was loaded.
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !bindWidgets()) {
        CCLog("class management: %s lacks its widgets", kLayout);
        return false;
    }
    return true;
}

// Finds the widgets, takes the row templates out of the list and binds the fixed buttons. The
// widgets tested here are what later code relies on: the "banm" edit, for one, is used without a
// null test when the creation dialog opens and when it is confirmed.
bool vqClassMgrClassUpdateScene::bindWidgets() {
    m_pList = FindChildAs<CLCListView>(static_cast<CLCBase*>(rootControl), "list");
    m_pCreateDialog = Named("tanc_zdy");
    m_pJoinDialog = Named("tanc_yic");
    CLCBase* unused = Named("tanc_qur");
    if (!m_pList || !m_pCreateDialog || !m_pJoinDialog || !unused ||
        !FindChildAs<CLCEdit>(m_pCreateDialog, "banm"))
        return false;
    // The two arrays pair up by index, so "zhankai" at index 2 fills m_pClassesTemplate. Add or
    // move entries in both. If the fourth name is missing, the first three templates are already
    // stored and the destructor releases them.
    CLCBase** slots[] = {&m_pGradeTemplate, &m_pCaptionTemplate, &m_pClassesTemplate,
                         &m_pCreateCaptionTemplate, &m_pAddTemplate};
    const char* names[] = {"nianji", "wen", "zhankai", "biaoti", "anniu"};
    for (size_t i = 0; i < std::size(names); ++i) {
        CLCBase* found = m_pList->FindByName(names[i]);
        if (!found)
            return false;
        *slots[i] = CLCBase::TakeOut(found);
    }
    // The sample cell lies inside the classes template, so it can be looked up only after the
    // loop. Taking it out as well means that clones of the classes template start without a sample
    // class in them.
    CLCBase* cell = m_pClassesTemplate->FindByName("ban2");
    if (!cell || !m_pClassesTemplate->FindByName("kuang") || !m_pGradeTemplate->FindByName("dianji") ||
        !m_pAddTemplate->FindByName("diananniu"))
        return false;
    m_pClassCellTemplate = CLCBase::TakeOut(cell);
    m_pList->listView->spacing = kRowSpacing;
    auto* root = static_cast<CLCBase*>(rootControl);
    vqClassMgrHelper::BindClick(root, "Button_back", this,
                                event_selector(vqClassMgrClassUpdateScene::onBackClicked), nullptr);
    // One cancel handler serves all three dialogs; the dialog passed as user data tells it which
    // one to hide.
    for (CLCBase* dialog : {m_pCreateDialog, m_pJoinDialog, unused}) {
        vqClassMgrHelper::BindClick(dialog, "quxiao", this,
                                    event_selector(vqClassMgrClassUpdateScene::onDialogCancel), dialog);
        vqClassMgrHelper::PrepareDialog(dialog, {"banm"});
    }
    vqClassMgrHelper::BindClick(m_pCreateDialog, "qur", this,
                                event_selector(vqClassMgrClassUpdateScene::onCreateConfirmed),
                                m_pCreateDialog);
    vqClassMgrHelper::BindClick(m_pJoinDialog, "qur", this,
                                event_selector(vqClassMgrClassUpdateScene::onJoinExistingConfirmed),
                                m_pJoinDialog);
    return true;
}

// Dialogs are closed and rows dropped on every entry, before the school is read again. The rows
// carry class pointers and grade indexes that fit only the record's present content, so they must
// not stay clickable while it is replaced.
void vqClassMgrClassUpdateScene::onEnter() {
    CEasyScene::onEnter();
    vqClassMgrHelper::ShowPanel(m_pCreateDialog, false);
    vqClassMgrHelper::ShowPanel(m_pJoinDialog, false);
    vqClassMgrHelper::ShowPanel(Named("tanc_qur"), false);
    m_pList->listView->RemoveAllCells();
    m_rows.clear();
    // The request takes no zone as an argument, so the id is set on the record first.
    m_pSchool->m_nZoneId = vqClassMgrRights::GetSchoolZoneId();
    m_pSchool->RequestSchoolInfo(
        {this, classmgr_selector(vqClassMgrClassUpdateScene::onSchoolInfoLoaded), 0});
}

// The class list is asked for whatever the status of the school info. This is also the way back in
// after a creation that cannot show its success screen.
void vqClassMgrClassUpdateScene::onSchoolInfoLoaded(int, int) {
    m_pSchool->RequestClassList({this, classmgr_selector(vqClassMgrClassUpdateScene::onClassListLoaded), 0},
                                1);
}

// The old index could mean another grade in the new list, so everything is folded before the rows
// are built.
void vqClassMgrClassUpdateScene::onClassListLoaded(int, int) {
    m_nUnfolded = -1;
    fillGrades();
}

// Every row goes through here, so m_rows and the list keep the same order and an index into one is
// valid for the other; scrollToUnfolded() depends on that. A null row, from a failed clone, is
// skipped in both.
void vqClassMgrClassUpdateScene::addRow(CLCBase* row) {
    if (!row)
        return;
    row->setVisible(true);
    m_pList->AddItem(row, -1);
    m_rows.push_back(row);
}

// The unfolded grade's classes, caption and add button stand right under its row.
void vqClassMgrClassUpdateScene::fillGrades() {
    // With three grades and index 1 unfolded, the rows are grade 0, grade 1, caption, classes,
    // create caption, add button, grade 2: seven in all. If grade 1 has no classes, the caption
    // and the classes row are left out and five remain. An m_nUnfolded of -1 matches no index, so
    // only the grade rows appear.
    m_pList->listView->RemoveAllCells();
    m_rows.clear();
    for (size_t i = 0; i < m_pSchool->m_grades.size(); ++i) {
        const int index = static_cast<int>(i);
        addRow(createGradeRow(index));
        if (index != m_nUnfolded)
            continue;
        CClassMgrGradeInfo* grade = m_pSchool->m_grades[i];
        if (!grade->m_classes.empty()) {
            addRow(CLCBase::Clone(m_pCaptionTemplate));
            addRow(createUnfoldedClasses(index));
        }
        addRow(CLCBase::Clone(m_pCreateCaptionTemplate));
        CLCBase* add = CLCBase::Clone(m_pAddTemplate);
        // The button carries the grade's code and not its index, because the creation request
        // names the grade by code and the click handler looks the grade up by it.
        vqClassMgrHelper::BindClick(add, "diananniu", this,
                                    event_selector(vqClassMgrClassUpdateScene::onAddClassClicked),
                                    AsUserData(grade->m_nCode));
        addRow(add);
    }
    m_pList->listView->Reload();
}

CLCBase* vqClassMgrClassUpdateScene::createGradeRow(int gradeIndex) {
    if (gradeIndex < 0 || gradeIndex >= static_cast<int>(m_pSchool->m_grades.size()))
        return nullptr;
    CClassMgrGradeInfo* grade = m_pSchool->m_grades[static_cast<size_t>(gradeIndex)];
    CLCBase* row = CLCBase::Clone(m_pGradeTemplate);
    if (!row)
        return nullptr;
    row->setUserData(grade);
    std::string count;
    FormatRscString(&count, "@class_mgr_grade_info", static_cast<int>(grade->m_classes.size()));
    vqClassMgrHelper::SetChildTextString(grade->m_strName + count, row, "nj");
    // Grade 0 travels as a null pointer, which onGradeClicked() accepts as a valid index.
    vqClassMgrHelper::BindClick(row, "dianji", this,
                                event_selector(vqClassMgrClassUpdateScene::onGradeClicked),
                                AsUserData(gradeIndex));
    // The tick only mirrors m_nUnfolded. With touch left on, a tap could flip it without the grade
    // folding or unfolding.
    if (auto* tick = FindChildAs<CLCCheckButton>(row, "CheckBox_26")) {
        tick->setTouchEnabled(false);
        tick->SetChecked(gradeIndex == m_nUnfolded);
    }
    return row;
}

// Puts all classes of the grade into one list row whose height follows its content. If the clone
// or its "kuang" area is missing, the result goes back as it is, and addRow() skips a null one.
CLCBase* vqClassMgrClassUpdateScene::createUnfoldedClasses(int gradeIndex) {
    CLCBase* classes = CLCBase::Clone(m_pClassesTemplate);
    CLCBase* area = classes ? classes->FindByName("kuang") : nullptr;
    if (!area)
        return classes;
    // The size has to be taken before the first cell goes in, as it serves as the minimum height
    // and the fixed width below.
    const CCSize empty = area->getContentSize();
    for (CClassMgrClassInfo* classInfo : m_pSchool->m_grades[static_cast<size_t>(gradeIndex)]->m_classes) {
        CLCBase* cell = CLCBase::Clone(m_pClassCellTemplate);
        if (!cell)
            continue;
        cell->setVisible(true);
        if (auto* label = FindChildAs<CLCText>(cell, "banm"))
            label->SetOverflowEllipsis(true, "..");
        vqClassMgrHelper::SetChildTextString(ClassLabel(classInfo), cell, "banm");
        vqClassMgrHelper::BindClick(
            cell, "yic", this, event_selector(vqClassMgrClassUpdateScene::onExistingClassClicked), classInfo);
        vqClassMgrHelper::AppendFlowChild(area, cell);
    }
    // The row never gets lower than the layout made it. With an area of 600 by 80, cells that
    // stretch it to 200 give a height of 200, while cells that need only 50 leave it at 80. The
    // area and the row around it get the same height, so the next row starts below the last cell.
    const float height = std::max(empty.height, area->getContentSize().height);
    area->setContentSize(CCSize(empty.width, height));
    classes->setContentSize(CCSize(m_pClassesTemplate->getContentSize().width, height));
    return classes;
}

bool vqClassMgrClassUpdateScene::onGradeClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const int index = FromUserData(userData);
    // A click on the open grade folds it and a click on another moves the opening: with 2 open,
    // clicking 2 gives -1 and clicking 0 gives 0.
    m_nUnfolded = index == m_nUnfolded ? -1 : index;
    // The rows have to be rebuilt before scrolling, which searches m_rows for the new classes or
    // add row.
    fillGrades();
    scrollToUnfolded();
    return true;
}

// The unfolded grade's classes (or, without classes, its add button) come into view.
void vqClassMgrClassUpdateScene::scrollToUnfolded() {
    if (m_nUnfolded < 0)
        return;
    const char* wanted =
        m_pSchool->m_grades[static_cast<size_t>(m_nUnfolded)]->m_classes.empty() ? "anniu" : "zhankai";
    // Rows are told apart by the layout name their template had. At most one grade is unfolded, so
    // the first match is the right one, and its index in m_rows is also its cell index.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->name == wanted) {
            m_pList->ScrollToCell(m_pList->GetCellAt(static_cast<int>(i)));
            return;
        }
    }
}

bool vqClassMgrClassUpdateScene::onExistingClassClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || !userData)
        return true;
    auto* classInfo = static_cast<CClassMgrClassInfo*>(userData);
    // The new class is retained before the old one is released; if the same class is clicked
    // twice, the other order could destroy it in between. The reference keeps the class usable
    // even if the school's list is read again.
    classInfo->retain();
    CC_SAFE_RELEASE(m_pJoinClass);
    m_pJoinClass = classInfo;
    // The dialog shows the stored name, which can differ from the cell's label, since ClassLabel()
    // builds that from the number.
    vqClassMgrHelper::SetChildTextString(classInfo->m_strName, m_pJoinDialog, "banm");
    vqClassMgrHelper::ShowPanel(m_pJoinDialog, true);
    return true;
}

bool vqClassMgrClassUpdateScene::onJoinExistingConfirmed(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !m_pJoinClass)
        return true;
    vqClassMgrHelper::ShowPanel(m_pJoinDialog, false);
    m_pJoin->JoinClass(m_pJoinClass);
    return true;
}

// Only the run of numbered classes at the start counts, and its last number decides. Numbers 1, 2,
// 0, 5 give 3; 1, 3 give 4, so a gap is not filled; an empty list or one that starts with 0 gives
// 1.
unsigned vqClassMgrClassUpdateScene::ProposedClassNumber(const std::vector<CClassMgrClassInfo*>& classes) {
    unsigned next = 1;
    for (const CClassMgrClassInfo* classInfo : classes) {
        if (classInfo->m_nClassNo == 0)
            break;
        next = classInfo->m_nClassNo + 1;
    }
    return next;
}

bool vqClassMgrClassUpdateScene::onAddClassClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    // Kept as a member because the confirm click carries only the dialog, and onCreateConfirmed()
    // needs to know the grade.
    m_nCreateGrade = FromUserData(userData);
    CClassMgrGradeInfo* grade = m_pSchool->FindGrade(m_nCreateGrade);
    std::string name;
    GetGradeName(&name, m_nCreateGrade);
    vqClassMgrHelper::SetChildTextString(name, m_pCreateDialog, "nianji");
    std::string proposed;
    // A code that FindGrade() does not know gets number 1, as a grade without classes does. The
    // proposal is plain text in the edit, so the user may replace it.
    FormatRscString(&proposed, "@class_mgr_class_info",
                    grade ? ProposedClassNumber(grade->m_classes.items()) : 1u);
    auto* edit = FindChildAs<CLCEdit>(m_pCreateDialog, "banm");
    edit->SetPlainText(proposed);
    // Clears a selected state left from an earlier attempt before the dialog shows again.
    setConfirmBusy(false);
    vqClassMgrHelper::ShowPanel(m_pCreateDialog, true);
    edit->Focus();
    return true;
}

void vqClassMgrClassUpdateScene::setConfirmBusy(bool busy) {
    if (auto* confirm = FindChildAs<CLCButton>(m_pCreateDialog, "qur"))
        confirm->SetSelected(busy);
}

bool vqClassMgrClassUpdateScene::onCreateConfirmed(int id, void*, void*, void*) {
    vqApiSvr* server = vqApp::GetApiSvr();
    // Without a connection the click ends here, before the button is marked busy, as no reply
    // would come to clear it.
    if (id != vqEvents::kClicked || !server || !server->GetApiSocket())
        return true;
    setConfirmBusy(true);
    const char* text = FindChildAs<CLCEdit>(m_pCreateDialog, "banm")->GetText();
    std::string typed = text ? text : "";
    // Trimming comes before the empty test, so a name made of blanks is refused with the message
    // and not sent.
    vq_trim(&typed, true, true);
    if (typed.empty()) {
        GetDialogServices().ShowMsgBox("@class_mgr_class_create_requre_name", nullptr,
                                       kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
        setConfirmBusy(false);
        return true;
    }
    // After a true result onClassCreated() clears the busy state; after a false one it has to be
    // cleared here.
    if (!m_pSchool->RequestCreateClass(
            m_nCreateGrade, typed, {this, classmgr_selector(vqClassMgrClassUpdateScene::onClassCreated), 0}))
        setConfirmBusy(false);
    return true;
}

void vqClassMgrClassUpdateScene::onClassCreated(int status, int) {
    setConfirmBusy(false);
    // Nothing read: the dialog stays as it was, ready to try again.
    if (status != 200)
        return;
    // Status 200 only means that a reply was read; whether the class was created is in
    // m_nCreateResult. The SMS case must be tested before the general one, or its code would show
    // up as an ordinary error. In both cases the dialog is not closed here, so the typed name is
    // kept.
    const int result = m_pSchool->m_nCreateResult;
    if (result == kSmsCheckRequired) {
        GetLoginServices().PushSmsDeviceCheck(
            this, smscheck_selector(vqClassMgrClassUpdateScene::onSmsVerified), 0);
        return;
    }
    if (result != 0) {
        const std::string& message = m_pSchool->m_strCreateMessage;
        GetDialogServices().ShowMsgBox(message.empty() ? "@error_unknown" : message.c_str(), nullptr,
                                       kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
        return;
    }
    vqClassMgrHelper::ShowPanel(m_pCreateDialog, false);
    // The scene is null without a class, and also when its own layout cannot be used. Once it was
    // pushed, no request is needed here: coming back runs onEnter(), which reads the school again.
    CCScene* success = vqClassMgrCreateSucessScene::scene(m_pSchool->m_pCreatedClass);
    if (success) {
        CCDirector::sharedDirector()->pushScene(success);
        return;
    }
    // Done without the class in the reply: the grades read anew show it.
    m_pSchool->RequestSchoolInfo(
        {this, classmgr_selector(vqClassMgrClassUpdateScene::onSchoolInfoLoaded), 0});
}

// A passed check only shows a tip. The creation is not sent again from here, and other event ids
// do nothing.
void vqClassMgrClassUpdateScene::onSmsVerified(int eventId, int) {
    if (eventId == kSmsCheckPassed)
        ShowAutoClearPopNode("@create_important_tips_ok", kMsgBoxExclamationIcon, ccc3(255, 255, 255),
                             ccc3(200, 200, 200), ccc3(51, 51, 51), 230);
}

bool vqClassMgrClassUpdateScene::onDialogCancel(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        vqClassMgrHelper::ShowPanel(static_cast<CLCBase*>(userData), false);
    return true;
}

bool vqClassMgrClassUpdateScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
