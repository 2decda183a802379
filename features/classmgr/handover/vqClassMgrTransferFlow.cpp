/*
 * Runs the handover of a class to another teacher, from the tap on the detail screen to the
 * changed head teacher. Start() finds or builds the flow node and pushes a picker; the picker
 * calls back for its items and its result, and the chosen teacher id then opens the code panel.
 * Two requests follow from that panel, one that has an SMS code sent and one that posts the code
 * with the choice. m_pPanel is the shared switch: the panel's callbacks and the countdown test it,
 * and it becomes null once the transfer succeeds. m_nWaiting pairs the waiting displays with the
 * replies.
 */
#include "features/classmgr/handover/vqClassMgrTransferFlow.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCodeRequests.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/CClassMgrSchoolInfo.h"
#include "features/classmgr/records/CClassMgrTeacherInfo.h"
#include "features/classmgr/screens/vqClassMgrClassDetailScene.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kPanelName = "tanc_yanz";
constexpr const char* kTransferPath = "/platform/class/changeclassmaster";
constexpr int kCheckPhoneNumber = 1;
constexpr float kToastSeconds = 2;

// Zero seconds gives the plain send label, a positive number the retry text, so 59 shows the text
// with 59 in it.
void SetSendText(CLCButton* send, int seconds) {
    if (!send)
        return;
    std::string text;
    if (seconds > 0)
        FormatRscString(&text, "@class_mgr_seconds2retry", seconds);
    else
        text = GetRscString("@class_mgr_send_verify_code", "");
    send->SetText(text.c_str());
}

}  // namespace

vqClassMgrTransferFlow::vqClassMgrTransferFlow() : m_pSchool(CClassMgrSchoolInfo::createRetained()) {}

vqClassMgrTransferFlow::~vqClassMgrTransferFlow() {
    // A request still open at this point has shown a waiting display that Answered() will not take
    // down. With both the code request and the transfer open, the loop hides two.
    for (; m_nWaiting > 0; --m_nWaiting)
        vqClassMgrHelper::HideWaiting();
    CC_SAFE_RELEASE(m_pSchool);
    CC_SAFE_RELEASE(m_pClass);
}

bool vqClassMgrTransferFlow::Start(CCNode* detail, CClassMgrClassInfo* classInfo) {
    auto* screen = dynamic_cast<vqClassMgrClassDetailScene*>(detail);
    if (!screen || !classInfo)
        return false;
    // The code goes to the login name, so only a mobile number can receive it.
    if (!IsMobilePhoneNumber(vqApp::GetLoginName())) {
        // No transfer begins here, yet the result is true because the user has been given the
        // reason; false is kept for a tap that led to nothing.
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMessageBox(GetMsgString("@class_mgr_change_usename_not_phoneno"),
                                           {{"@btntxt_ok", vqAnswers::kOk}});
        return true;
    }
    // The tag lets a second tap reuse the child already attached, so the panel buttons are bound
    // once per detail screen.
    auto* flow = dynamic_cast<vqClassMgrTransferFlow*>(detail->getChildByTag(kTag));
    if (!flow) {
        flow = new vqClassMgrTransferFlow();
        flow->autorelease();
        flow->setTag(kTag);
        // When Attach() fails, nothing has retained the new flow, and the autorelease pool frees
        // it.
        if (!flow->Attach(screen, classInfo))
            return false;
    }
    // Retain comes before release because a reused flow may get the record it already holds; the
    // other order could destroy it in between.
    CC_SAFE_RETAIN(classInfo);
    CC_SAFE_RELEASE(flow->m_pClass);
    flow->m_pClass = classInfo;
    // Attach() does this only for a new flow; a reused one needs the zone of the record passed
    // now.
    flow->m_pSchool->m_nZoneId = classInfo->m_nSchoolZoneId;
    flow->OpenPicker();
    return true;
}

// Checks the panel and its four widgets before it stores or binds anything. Later methods look up
// "yanz" and "fasong" again and use the result without a null test, so a name used there must be
// checked here too.
bool vqClassMgrTransferFlow::Attach(vqClassMgrClassDetailScene* detail, CClassMgrClassInfo* classInfo) {
    auto* root = static_cast<CLCBase*>(detail->rootControl);
    CLCBase* panel = root ? root->FindByName(kPanelName) : nullptr;
    if (!panel || !FindChildAs<CLCEdit>(panel, "yanz") || !FindChildAs<CLCButton>(panel, "fasong") ||
        !FindChildAs<CLCButton>(panel, "qur") || !FindChildAs<CLCButton>(panel, "quxiao"))
        return false;
    m_pDetail = detail;
    m_pPanelControl = panel;
    m_pSchool->m_nZoneId = classInfo->m_nSchoolZoneId;
    vqClassMgrHelper::PrepareCodeDialog(panel);
    vqClassMgrHelper::BlockTouches(panel, panel->isVisible());
    vqClassMgrHelper::BindClick(panel, "fasong", this,
                                event_selector(vqClassMgrTransferFlow::onSendTransferCodeClicked), nullptr);
    vqClassMgrHelper::BindClick(panel, "qur", this,
                                event_selector(vqClassMgrTransferFlow::onTransferConfirmed), nullptr);
    vqClassMgrHelper::BindClick(panel, "quxiao", this,
                                event_selector(vqClassMgrTransferFlow::onCancelClicked), nullptr);
    // The parent's reference keeps the flow alive after the autorelease in Start(), and m_pDetail
    // stays a plain pointer because the child does not outlive its place under that screen by
    // design of this tree.
    detail->addChild(this);
    return true;
}

void vqClassMgrTransferFlow::OpenPicker() {
    CCScene* scene = vqPickerScene::scene();
    // The scene carries its picker as user data; without one there is nobody to serve, and the
    // scene is not pushed.
    auto* picker = scene ? static_cast<vqPickerScene*>(scene->getUserData()) : nullptr;
    if (!picker)
        return;
    // The picker screen holds its source, which it talks to until it goes.
    picker->setUserObject(this);
    picker->SetDelegate(this);
    CCDirector::sharedDirector()->pushScene(scene);
}

// Level 0 is the root and level 1 holds the two groups; teachers sit on level 2 and are leaves.
bool vqClassMgrTransferFlow::hasChildren(vqPickerScene*, int level, int) {
    return level == 0 || level == 1;
}

void vqClassMgrTransferFlow::loadItems(vqPickerScene* scene, int level, int id, CCArray* out) {
    // Kept for a teacher list that arrives later, when onPickerTeachersLoaded() has to tell this
    // same picker.
    m_pNotifier = scene;
    if (level == 0) {
        const struct {
            Group group;
            const char* text;
        } groups[] = {{kClassTeachers, "@class_mgr_class"}, {kSchoolTeachers, "@class_mgr_school"}};
        // The group value becomes the item's id, and it comes back as id when the picker asks for
        // level 1.
        for (const auto& group : groups) {
            if (vqPickerObject* item = vqPickerObject::create(1, group.group, GetRscString(group.text, ""),
                                                              vqPickerObject::kExpanded))
                out->addObject(item);
        }
        return;
    }
    if (level == 1 && (id == kClassTeachers || id == kSchoolTeachers))
        AddTeachers(level, id, out);
}

// The teachers of the class or of the school but the head teacher; a list not loaded yet is asked for,
// and the picker is told when it arrives.
void vqClassMgrTransferFlow::AddTeachers(int level, int group, CCArray* out) {
    const bool ofClass = group == kClassTeachers;
    const bool loaded = ofClass ? m_pClass->m_bTeachersLoaded : m_pSchool->m_bTeachersLoaded;
    if (!loaded) {
        // The group travels as the user value of the request, so the reply knows which of the two
        // branches to refresh.
        const vqClassMgrCaller caller{this, classmgr_selector(vqClassMgrTransferFlow::onPickerTeachersLoaded),
                                      group};
        if (ofClass)
            m_pClass->RequestTeacherList(caller);
        else
            m_pSchool->RequestTeacherList(caller);
        return;
    }
    for (CClassMgrTeacherInfo* teacher : ofClass ? m_pClass->m_teachers : m_pSchool->m_teachers) {
        // The current head teacher cannot be the receiver, and the school's list may contain that
        // person as well.
        if (teacher->m_nId == m_pClass->m_nHeadTeacherId)
            continue;
        const std::string text = vqClassMgrHelper::ShownText(teacher->m_strName) + "\n" +
                                 vqClassMgrHelper::ShownText(teacher->m_strLoginName);
        const std::string image = "id://" + std::to_string(static_cast<unsigned>(teacher->m_nId));
        if (vqPickerNode* node = vqPickerNode::CreateNodeWithImage(level + 1, teacher->m_nId, text.c_str(),
                                                                   image.c_str(), vqPickerObject::kPicture))
            out->addObject(node);
    }
}

// Without a notifier the picker has gone and the reply is dropped, error box included.
void vqClassMgrTransferFlow::onPickerTeachersLoaded(int status, int userValue) {
    if (!m_pNotifier)
        return;
    if (status != vqClassMgrRecord::kStatusOk) {
        GetDialogServices().ShowMsgBox("@class_mgr_members_load_failed", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    // Both lists are looked at, whichever one the reply was for, and sorted before the picker is
    // told, so that items built afterwards come out in name order.
    if (m_pClass->m_bTeachersLoaded)
        SortRecordsByName(m_pClass->m_teachers);
    if (m_pSchool->m_bTeachersLoaded)
        SortRecordsByName(m_pSchool->m_teachers);
    // Level 1 and the group id name the branch whose teachers have arrived.
    m_pNotifier->OnItemsLoaded(1, userValue);
}

// The picker names a group whose teachers are all chosen by the group's id: the teachers count, in list
// order.
std::vector<int> vqClassMgrTransferFlow::ChosenTeachers(vqPickerScene* scene, const std::vector<int>& ids) {
    std::vector<int> teachers;
    for (int id : ids) {
        // Only groups are found on level 1, so an id without a match there is taken as a teacher.
        // With group 2 holding 31 and 40, the ids {2, 57} become {31, 40, 57}. Duplicates are
        // kept.
        vqPickerNode* group = scene && scene->GetRoot() ? scene->GetRoot()->Find(1, id) : nullptr;
        if (!group) {
            teachers.push_back(id);
            continue;
        }
        for (unsigned i = 0; i < group->ChildCount(); ++i)
            teachers.push_back(group->ChildAt(i)->id);
    }
    return teachers;
}

// Tests the expanded list and not the raw ids: a chosen group without teachers gives one id but no
// receiver, and is turned down with a message.
bool vqClassMgrTransferFlow::validateSelection(vqPickerScene* scene, const std::vector<int>& ids) {
    m_pNotifier = scene;
    if (!ChosenTeachers(scene, ids).empty())
        return true;
    GetDialogServices().ShowMessageBox(GetRscString("@class_mgr_error_teacher_no_select1", ""),
                                       {{"@btntxt_ok", vqAnswers::kOk}});
    return false;
}

void vqClassMgrTransferFlow::onSelected(vqPickerScene* scene, const std::vector<int>& ids) {
    // The picker has delivered its result, so a teacher list that arrives from now on is ignored.
    m_pNotifier = nullptr;
    const std::vector<int> teachers = ChosenTeachers(scene, ids);
    // The picker allows several choices, but a class goes to one teacher: from {31, 40, 57} the
    // receiver is 31.
    if (!teachers.empty())
        OpenCodePanel(teachers.front());
}

// The comparison keeps a departing picker from clearing the pointer to a newer one.
void vqClassMgrTransferFlow::ForgetNotifier(vqPickerNotifier* notifier) {
    if (notifier == m_pNotifier)
        m_pNotifier = nullptr;
}

// Setting m_pPanel is what lets the panel's buttons act. The code field is emptied so that a code
// typed for an earlier choice is not sent with this one.
void vqClassMgrTransferFlow::OpenCodePanel(int teacherId) {
    m_pPanel = m_pPanelControl;
    m_nChosen = teacherId;
    vqClassMgrHelper::SetChildText(m_pPanel, "shouji", vqApp::GetLoginName());
    FindChildAs<CLCEdit>(m_pPanel, "yanz")->SetText("");
    ShowPanel(true);
    ResetSendButton();
}

// Visibility and touch blocking change together; a hidden panel that still blocked would leave the
// detail screen dead to taps.
void vqClassMgrTransferFlow::ShowPanel(bool shown) {
    vqClassMgrHelper::ShowPanel(m_pPanelControl, shown);
    vqClassMgrHelper::BlockTouches(m_pPanelControl, shown);
}

// Works on m_pPanelControl, which stays set after Attach(), and so does not depend on a transfer
// being in progress.
void vqClassMgrTransferFlow::ResetSendButton() {
    auto* send = FindChildAs<CLCButton>(m_pPanelControl, "fasong");
    send->SetSelected(false);
    SetSendText(send, 0);
}

// Call this only after a request has been accepted, since the matching Answered() runs in that
// request's reply.
void vqClassMgrTransferFlow::Waiting() {
    ++m_nWaiting;
    vqClassMgrHelper::ShowWaiting(ccWHITE, ccBLACK);
}

// The guard keeps the count from going below zero and from hiding a waiting display this flow did
// not show.
void vqClassMgrTransferFlow::Answered() {
    if (m_nWaiting <= 0)
        return;
    --m_nWaiting;
    vqClassMgrHelper::HideWaiting();
}

bool vqClassMgrTransferFlow::onSendTransferCodeClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !m_pPanel)
        return true;
    CVQHttpClient* client = m_login.Replace();
    if (client &&
        vqCodeRequests::SendVeriCode(client, vqApp::GetAppId(), vqApp::GetLoginName(), kCheckPhoneNumber,
                                     "changeclassmaster", this,
                                     httpresponse_selector(vqClassMgrTransferFlow::onTransferCodeSent)))
        Waiting();
    return true;
}

void vqClassMgrTransferFlow::onTransferCodeSent(int status, vqHttpResponse* response, void*) {
    // Comes before the checks so that the waiting display also goes away on a failed reply or when
    // the transfer is already over.
    Answered();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0) || !m_pPanel)
        return;
    auto* send = FindChildAs<CLCButton>(m_pPanel, "fasong");
    send->SetSelected(true);
    m_nCountdown = kCountdownSeconds;
    SetSendText(send, m_nCountdown);
    // Scheduling a selector that is already scheduled would not start its count again, so a
    // repeated send removes the old timer first.
    unschedule(schedule_selector(vqClassMgrTransferFlow::onTransferCountdownTick));
    // The repeat count excludes the first run: 59 repeats make 60 ticks, the first after one
    // second. The label goes from 60 to 59 on the first tick and the 60th brings the count to 0.
    schedule(schedule_selector(vqClassMgrTransferFlow::onTransferCountdownTick), 1, kCountdownSeconds - 1, 1);
}

// Counts down first and then decides: a visible panel with time left gets the new number, while a
// hidden panel or a finished count stops the timer and restores the button. After a successful
// transfer m_pPanel is null and the timer just ends.
void vqClassMgrTransferFlow::onTransferCountdownTick(float) {
    --m_nCountdown;
    if (!m_pPanel) {
        unschedule(schedule_selector(vqClassMgrTransferFlow::onTransferCountdownTick));
        return;
    }
    if (m_pPanel->isVisible() && m_nCountdown > 0) {
        SetSendText(FindChildAs<CLCButton>(m_pPanel, "fasong"), m_nCountdown);
        return;
    }
    m_nCountdown = 0;
    unschedule(schedule_selector(vqClassMgrTransferFlow::onTransferCountdownTick));
    ResetSendButton();
}

bool vqClassMgrTransferFlow::onTransferConfirmed(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !m_pPanel)
        return true;
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client)
        return true;
    const char* typed = FindChildAs<CLCEdit>(m_pPanel, "yanz")->GetText();
    // GetText() may give null, which is treated like an empty field: the user is asked for the
    // code, and the panel stays open with nothing posted.
    const std::string code = typed ? typed : "";
    if (code.empty()) {
        GetDialogServices().ShowMsgBox("@class_mgr_input_verify", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return true;
    }
    vqHttpParams params;
    params.add("code", code.c_str());
    params.addUInt("user_id", static_cast<unsigned>(m_nChosen));
    params.addUInt("zone_id", static_cast<unsigned>(m_pClass->m_nZoneId));
    // The code is marked hidden so that no trace holds it.
    if (vqCodeRequests::PostForm(client, kTransferPath, &params, this,
                                 httpresponse_selector(vqClassMgrTransferFlow::onTransferred)))
        Waiting();
    return true;
}

void vqClassMgrTransferFlow::onTransferred(int status, vqHttpResponse* response, void*) {
    Answered();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0) || !m_pPanel)
        return;
    // Cleared first, which ends the transfer for the countdown and the buttons; ShowPanel() below
    // still works because it uses m_pPanelControl.
    m_pPanel = nullptr;
    GetDialogServices().ShowAutoClearToast(GetMsgString("@class_mgr_change_master_success", ""), 0,
                                           kToastSeconds, ccWHITE, ccBLACK);
    ShowPanel(false);
    // The local record follows the server before the rows are redrawn. The next picker then leaves
    // out the new head teacher and can offer the former one.
    m_pClass->m_nHeadTeacherId = m_nChosen;
    m_pDetail->refreshRows();
    m_pDetail->ReloadTeachers();
}

bool vqClassMgrTransferFlow::onCancelClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    ShowPanel(false);
    // The running tick then stops by itself.
    m_nCountdown = 0;
    return true;
}
