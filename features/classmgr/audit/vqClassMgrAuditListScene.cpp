/*
 * Shows the applications held by the teacher record as cloned rows and lets the user approve or
 * reject the waiting ones. The first request goes out from init() and later ones from onEnter();
 * each reply rebuilds all rows, and class names that are missing or stale are then fetched and
 * written in later. A row carries its application as user data, so replies find their rows by
 * walking m_rows and no widget is remembered across a request. The application records are not
 * retained here, so rows and records have to be replaced together.
 */
#include "features/classmgr/audit/vqClassMgrAuditListScene.h"

#include "app/public/vqSessionDataServices.h"
#include "base/vqDateTime.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/records/CClassMgrTeacherInfo.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "features/classmgr/vqClassMgrRights.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <iterator>
#include <set>
#include <string>

using namespace cocos2d;

namespace {

constexpr float kRowSpacing = 10;
constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
// The class labels of a row: the class applied to and the pupil's class. A name that arrives is looked up
// again for the rows showing then, so no label is kept across a request.
constexpr const char* kClassLabels[] = {"jiarud", "yuanb"};

// Any role other than 1 and 2, including 0, gets the teacher text.
const char* RoleText(int role) {
    if (role == kPupilRole)
        return GetRscString("@class_mgr_student", "");
    if (role == kParentRole)
        return GetRscString("@class_mgr_parent", "");
    return GetRscString("@class_mgr_teacher", "");
}

std::string DateText(int64_t time) {
    char text[64] = {};
    vq_format_date_time(text, &time, false);
    return text;
}

}  // namespace

// A new object starts with one reference, which the destructor gives back, so no extra retain is
// needed.
vqClassMgrAuditListScene::vqClassMgrAuditListScene() {
    m_pTeacher = new CClassMgrTeacherInfo();
}

vqClassMgrAuditListScene::~vqClassMgrAuditListScene() {
    // init() can fail before the row template is taken out; the macro skips the pointer that is
    // still null.
    CC_SAFE_RELEASE(m_pRowTemplate);
    CC_SAFE_RELEASE(m_pTeacher);
}

// On failure release() drops the only reference and destroys the screen. On success the
// autorelease pool owns it, so a caller has to retain it or add it to a parent before the pool
// drains.
vqClassMgrAuditListScene* vqClassMgrAuditListScene::create() {
    auto* screen = new vqClassMgrAuditListScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqClassMgrAuditListScene::scene() {
    return CEasyScene::SceneHolding(create());
}

bool vqClassMgrAuditListScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "list");
    CLCBase* row = m_pList ? m_pList->FindByName("message") : nullptr;
    m_pEmpty = root->FindByName("Panel_21");
    // showOutcome() uses "wei" and "yipi" without testing "yipi" for null, so a layout without
    // them has to fail here. Clones of the row inherit both.
    if (!row || !m_pEmpty || !row->FindByName("wei") || !row->FindByName("yipi")) {
        CCLog("class management: %s lacks its widgets", kLayout);
        return false;
    }
    // Once out of the list, the row is the pattern for Clone(), and RemoveAllCells() cannot take
    // it away with the shown rows.
    m_pRowTemplate = CLCBase::TakeOut(row);
    m_pList->listView->spacing = kRowSpacing;
    vqClassMgrHelper::BindClick(root, "Button_back", this,
                                event_selector(vqClassMgrAuditListScene::onBackClicked), nullptr);
    // The list request takes no user id as an argument, so the id is put on the record before the
    // first request.
    m_pTeacher->m_nId = vqClassMgrRights::GetLoginUserId();
    m_pEmpty->setVisible(false);
    requestList();
    return true;
}

// init() has already asked for the list, so the first entry does not ask again. Later entries,
// such as coming back from a scene pushed on top, read it anew. The flag is taken before the base
// call, so the answer does not depend on what that call does to it.
void vqClassMgrAuditListScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        requestList();
}

void vqClassMgrAuditListScene::requestList() {
    m_pTeacher->RequestApplyList(
        {this, classmgr_selector(vqClassMgrAuditListScene::onApplicationsLoaded), 0});
}

// The rows are rebuilt whatever the status, from what the record holds by then. Status 200 with no
// rows swaps the list for the empty panel; status 500 with no rows leaves the list visible and the
// panel hidden.
void vqClassMgrAuditListScene::onApplicationsLoaded(int status, int) {
    fillList();
    // "Nothing waits" only for a list that was read; a failure was shown with the reply.
    const bool empty = status == 200 && m_rows.empty();
    m_pList->setVisible(!empty);
    m_pEmpty->setVisible(empty);
}

// The cells and m_rows are emptied together, because m_rows holds plain pointers to those cells.
// An application whose row cannot be made is left out of both. The names are filled in after the
// loop since refreshClassNames() walks m_rows, and Reload() follows once every text is set.
void vqClassMgrAuditListScene::fillList() {
    m_pList->listView->RemoveAllCells();
    m_rows.clear();
    for (CClassMgrApplyInfo* application : m_pTeacher->m_applications) {
        if (CLCBase* row = createApplicationRow(application)) {
            row->setVisible(true);
            m_pList->AddItem(row, -1);
            m_rows.push_back(row);
        }
    }
    refreshClassNames();
    m_pList->listView->Reload();
}

CLCBase* vqClassMgrAuditListScene::createApplicationRow(CClassMgrApplyInfo* application) {
    if (!application)
        return nullptr;
    // The applicant's id is published only while Clone() runs, so whatever reads it during cloning
    // gets this row's applicant. It is removed before the null test, so a failed clone leaves
    // nothing behind for the next row.
    SetGlobalParam("_UserNickName_Widget_UserID", GlobalParamInt(application->m_nApplicantId));
    CLCBase* row = CLCBase::Clone(m_pRowTemplate);
    RemoveGlobalParam("_UserNickName_Widget_UserID");
    if (!row)
        return nullptr;
    // This has to precede showOutcome() below, which reads the application back from the row.
    row->setUserData(application);
    for (const char* label : kClassLabels) {
        if (auto* text = FindChildAs<CLCText>(row, label))
            text->SetOverflowEllipsis(true, "..");
    }
    vqClassMgrHelper::SetUserAvatar(row, "_userImage", application->m_nApplicantId, "baiquan", "heiy");
    vqClassMgrHelper::SetChildText(row->FindByName("biaoji"), "t1", RoleText(application->m_nApplicantRole));
    // The former class shows only for a pupil who has one: role 1 with class 7 shows it, role 1
    // with class 0 or role 2 with class 7 hides it.
    const bool fromClass = application->m_nApplicantRole == kPupilRole && application->m_nSourceClassId != 0;
    vqClassMgrHelper::SetChildVisible(row, "txt1", fromClass);
    vqClassMgrHelper::SetChildVisible(row, "yuanb", fromClass);
    vqClassMgrHelper::SetChildTextString(DateText(application->m_nApplyTime), row, "date");
    CLCBase* buttons = row->FindByName("wei");
    vqClassMgrHelper::BindClick(buttons, "jujue", this,
                                event_selector(vqClassMgrAuditListScene::onRejectClicked), application);
    vqClassMgrHelper::BindClick(buttons, "tongyi", this,
                                event_selector(vqClassMgrAuditListScene::onApproveClicked), application);
    showOutcome(row, application->m_nState);
    return row;
}

// Sets the row's buttons and outcome from the state, both for a new row and after a decision.
// Waiting shows "wei", approved shows "txt1", rejected shows "txt2", and any other state shows
// "txt1" with the expired text. A waiting application with id 0 shows neither buttons nor outcome.
void vqClassMgrAuditListScene::showOutcome(CLCBase* row, int state) {
    auto* application = static_cast<CClassMgrApplyInfo*>(row->getUserData());
    // Without a usable apply id a decision would name no application, or another one.
    const bool waiting = state == CClassMgrApplyInfo::kWaiting;
    vqClassMgrHelper::ShowPanel(row->FindByName("wei"), waiting && application->m_nApplyId != 0);
    CLCBase* outcome = row->FindByName("yipi");
    outcome->setVisible(!waiting);
    vqClassMgrHelper::SetChildVisible(outcome, "txt1", !waiting && state != CClassMgrApplyInfo::kRejected);
    vqClassMgrHelper::SetChildVisible(outcome, "txt2", state == CClassMgrApplyInfo::kRejected);
    if (!waiting && state != CClassMgrApplyInfo::kApproved && state != CClassMgrApplyInfo::kRejected)
        vqClassMgrHelper::SetChildText(outcome, "txt1", GetRscString("@class_mgr_apply_expired", ""));
}

// Writes the names known now and asks for the rest. The set lives for one pass, so ten rows
// applying to the same class cause one fetch, not ten. A stale name is shown until the fresh one
// arrives.
void vqClassMgrAuditListScene::refreshClassNames() {
    vqNameServices& names = GetNameServices();
    std::set<int> asked;
    for (CLCBase* row : m_rows) {
        auto* application = static_cast<CClassMgrApplyInfo*>(row->getUserData());
        // The order has to match kClassLabels: index 0 is the class applied to, index 1 the
        // pupil's class.
        const int zones[] = {application->m_nZoneId, application->m_nSourceClassId};
        for (size_t i = 0; i < std::size(kClassLabels); ++i) {
            if (zones[i] == 0)
                continue;
            bool stale = false;
            const std::string name = names.GetDisplayName(zones[i], true, true, &stale);
            vqClassMgrHelper::SetChildTextString(name, row, kClassLabels[i]);
            // insert().second is true only the first time an id goes in, and an id goes in only if
            // its name is stale or empty.
            if ((stale || name.empty()) && asked.insert(zones[i]).second)
                names.FetchIdInfo(zones[i], true, this,
                                  namefetched_selector(vqClassMgrAuditListScene::onZoneNameFetched), nullptr);
        }
    }
}

// The reply does not say which class it was for, so every row's labels are written again. No fetch
// is started from here, so a name that stays stale cannot set off an endless chain of requests.
void vqClassMgrAuditListScene::onZoneNameFetched(int status, CCObject*) {
    if (status != 200)
        return;
    vqNameServices& names = GetNameServices();
    for (CLCBase* row : m_rows) {
        auto* application = static_cast<CClassMgrApplyInfo*>(row->getUserData());
        const int zones[] = {application->m_nZoneId, application->m_nSourceClassId};
        for (size_t i = 0; i < std::size(kClassLabels); ++i) {
            if (zones[i] != 0)
                vqClassMgrHelper::SetChildTextString(names.GetDisplayName(zones[i], true, true, nullptr), row,
                                                     kClassLabels[i]);
        }
    }
}

// A click only sends the request; the row keeps its buttons until a successful reply reaches
// onDecided().
bool vqClassMgrAuditListScene::onApproveClicked(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        m_pTeacher->RequestApproveApply(static_cast<CClassMgrApplyInfo*>(userData)->m_nApplyId,
                                        {this, classmgr_selector(vqClassMgrAuditListScene::onApproved), 0});
    return true;
}

bool vqClassMgrAuditListScene::onRejectClicked(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        m_pTeacher->RequestRejectApply(static_cast<CClassMgrApplyInfo*>(userData)->m_nApplyId,
                                       {this, classmgr_selector(vqClassMgrAuditListScene::onRejected), 0});
    return true;
}

// An approval that went through also rereads the friend list; a rejection does not.
void vqClassMgrAuditListScene::onApproved(int status, int applyId) {
    onDecided(status, applyId, CClassMgrApplyInfo::kApproved);
    if (status == 200)
        GetSessionDataServices().ReadFriendList();
}

void vqClassMgrAuditListScene::onRejected(int status, int applyId) {
    onDecided(status, applyId, CClassMgrApplyInfo::kRejected);
}

// The reply changes every row now showing that application, and nothing else.
void vqClassMgrAuditListScene::onDecided(int status, int applyId, int state) {
    // Id 0 stands for no application and would match every record that lacks an id.
    if (status != 200 || applyId == 0)
        return;
    // The records take the new state as well as the rows, so both agree if rows are built from
    // them again. Matching by id and not by pointer still works when the list was reloaded between
    // click and reply, and neither loop stops at the first match, so duplicates change together.
    for (CClassMgrApplyInfo* application : m_pTeacher->m_applications) {
        if (application->m_nApplyId == applyId)
            application->m_nState = state;
    }
    for (CLCBase* row : m_rows) {
        if (static_cast<CClassMgrApplyInfo*>(row->getUserData())->m_nApplyId == applyId)
            showOutcome(row, state);
    }
}

bool vqClassMgrAuditListScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
