#include "features/classmgr/picker/vqClassMgrTeacherPicker.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/CClassMgrSchoolInfo.h"
#include "features/classmgr/records/CClassMgrTeacherInfo.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kResultSmsDeviceCheck = 414000;
constexpr int kSmsCheckPassed = 1001;
constexpr float kToastSeconds = 2;

void ShowOkBox(const char* text) {
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
}

}  // namespace

vqClassMgrTeacherPicker::vqClassMgrTeacherPicker() : m_pSchool(CClassMgrSchoolInfo::createRetained()) {}

vqClassMgrTeacherPicker* vqClassMgrTeacherPicker::create() {
    auto* picker = new vqClassMgrTeacherPicker();
    picker->autorelease();
    return picker;
}

vqClassMgrTeacherPicker::~vqClassMgrTeacherPicker() {
    CC_SAFE_RELEASE(m_pClass);
    CC_SAFE_RELEASE(m_pSchool);
}

void vqClassMgrTeacherPicker::start(CClassMgrClassInfo* classInfo) {
    CC_SAFE_RETAIN(classInfo);
    CC_SAFE_RELEASE(m_pClass);
    m_pClass = classInfo;
    m_pScreen = nullptr;
    m_bTold = false;
    if (!m_pClass)
        return;
    m_pSchool->m_nZoneId = m_pClass->m_nSchoolZoneId;
    const vqClassMgrCaller caller{this, classmgr_selector(vqClassMgrTeacherPicker::onListLoaded), 0};
    m_pSchool->RequestTeacherList(caller);
    m_pClass->RequestTeacherList(caller);
}

bool vqClassMgrTeacherPicker::Loaded() const {
    return m_pClass && m_pSchool->m_bTeachersLoaded && m_pClass->m_bTeachersLoaded;
}

void vqClassMgrTeacherPicker::onListLoaded(int status, int) {
    if (status != vqClassMgrRecord::kStatusOk)
        GetDialogServices().ShowMsgBox("@class_mgr_members_load_failed", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
    if (m_pSchool->m_bTeachersLoaded)
        SortRecordsByName(m_pSchool->m_teachers);
    if (m_pScreen && !m_bTold && Loaded()) {
        m_bTold = true;
        m_pScreen->OnItemsLoaded(0, 0);
    }
}

bool vqClassMgrTeacherPicker::HasChildren(vqPickerScene*, int level, int) {
    return level < 1;
}

bool vqClassMgrTeacherPicker::InClass(int teacherId) const {
    for (CClassMgrTeacherInfo* teacher : m_pClass->m_teachers) {
        if (teacher->m_nId == teacherId)
            return true;
    }
    return false;
}

void vqClassMgrTeacherPicker::LoadItems(vqPickerScene* scene, int level, int, CCArray* out) {
    m_pScreen = scene;
    if (!Loaded())
        return;
    for (CClassMgrTeacherInfo* teacher : m_pSchool->m_teachers) {
        if (InClass(teacher->m_nId))
            continue;
        const std::string image = "id://" + std::to_string(static_cast<unsigned>(teacher->m_nId));
        vqPickerNode* node = vqPickerNode::CreateNodeWithImage(
            level + 1, teacher->m_nId, teacher->m_strName.c_str(), image.c_str(), vqPickerObject::kPicture);
        if (!node)
            continue;
        node->SetSubtitle(teacher->m_strLoginName.c_str());
        out->addObject(node);
    }
}

bool vqClassMgrTeacherPicker::ValidateSelection(vqPickerScene* scene, const std::vector<int>& ids) {
    m_pScreen = scene;
    if (ids.size() > static_cast<size_t>(kMaxTeachers)) {
        std::string text;
        FormatRscString(&text, "@class_mgr_error_teacher_over_max", kMaxTeachers);
        ShowOkBox(text.c_str());
        return false;
    }
    if (ids.empty()) {
        ShowOkBox("@class_mgr_error_teacher_no_select");
        return false;
    }
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    vqHttpParams params;
    params.add("users", CClassMgrClassInfo::IdListText(ids).c_str());
    params.addUInt("zone_id", static_cast<unsigned>(m_pClass->m_nZoneId));
    if (!client || !client->PostForm("/platform/class/addteacher", this,
                                     httpresponse_selector(vqClassMgrTeacherPicker::OnAddReply), nullptr,
                                     true, &params)) {
        ShowOkBox(GetMsgString("@error_unknown"));
        return false;
    }
    vqClassMgrHelper::ShowWaiting(ccWHITE, ccBLACK);
    return false;
}

void vqClassMgrTeacherPicker::OnAddReply(int status, vqHttpResponse* response, void*) {
    vqClassMgrHelper::HideWaiting();
    vqJson* reply = vqClassMgrRecord::ParsedReply(status, response);
    if (!reply) {
        CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
        return;
    }
    const int result = NormalizeReplyResult(reply);
    if (result == kResultSmsDeviceCheck) {
        GetLoginServices().PushSmsDeviceCheck(this, smscheck_selector(vqClassMgrTeacherPicker::OnSmsVerified),
                                              0);
        return;
    }
    if (result != 0) {
        const char* message = reply->getString("msg", "");
        ShowOkBox(GetMsgString(message && *message ? message : "@error_unknown"));
        return;
    }
    GetDialogServices().ShowMessageBoxFor("@class_mgr_join_class_sucess", {{"@btntxt_ok", vqAnswers::kOk}},
                                          this, msgbox_selector(vqClassMgrTeacherPicker::OnSuccessAnswered));
}

void vqClassMgrTeacherPicker::OnSmsVerified(int eventId, int) {
    if (eventId == kSmsCheckPassed)
        GetDialogServices().ShowAutoClearToast(GetRscString("@create_important_tips_ok", ""), 0,
                                               kToastSeconds, ccWHITE, ccBLACK);
}

void vqClassMgrTeacherPicker::OnSuccessAnswered(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        PopPicker();
}

void vqClassMgrTeacherPicker::PopPicker() {
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* running = director->getRunningScene();
    if (m_pScreen && running && running->getUserData() == static_cast<void*>(m_pScreen))
        director->popScene();
    m_pScreen = nullptr;
}

void vqClassMgrTeacherPicker::OnSelected(vqPickerScene*, const std::vector<int>&) {
    m_pScreen = nullptr;
}

void vqClassMgrTeacherPicker::ForgetNotifier(vqPickerNotifier* notifier) {
    if (notifier == m_pScreen)
        m_pScreen = nullptr;
}
