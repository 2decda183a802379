// The member actions of the class member list: the seven dialogs, the verification step, the parent
// action sheet and every request with its reply.

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqUserDatabaseServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/CClassMgrTeacherInfo.h"
#include "features/classmgr/screens/vqClassMgrListScene.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "features/classmgr/vqClassMgrRights.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqBottomPopupLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kSheetZOrder = 200;
constexpr int kResultSmsDeviceCheck = 414000;
constexpr int kResultVerificationExpired = 10002;
constexpr int kResultWrongCode = 10001;
constexpr float kToastSeconds = 2;
// What the SMS device check answers once the platform accepted the code.
constexpr int kSmsCheckPassed = 1001;
constexpr const char* kDialogs[] = {"tanc_xm",        "tanc_mima",   "tanc_tichu", "tanc_tichulaos",
                                    "tanc_tichujiaz", "tanc_jiechu", "tanc_bangd"};
constexpr const char* kRelations[] = {"fuqin", "muqin", "jianhu"};
// A shown dialog sees touches before the list's cells beneath it, its buttons before itself.
constexpr int kDialogButtonPriority = vqClassMgrHelper::kDialogButtonPriority;

// The name dialog by action (1 to 6).
struct NameDialogLook {
    const char* title;
    const char* placeholder;
    int limit;
    int role;
    bool loginName;
};
constexpr NameDialogLook kNameLooks[] = {
    {"@class_mgr_modify_student_name", "@class_mgr_input_name", 10, 1, false},
    {"@class_mgr_modify_student_login", "@class_mgr_input_loginname", 20, 1, true},
    {"@class_mgr_modify_jiaz_name", "@class_mgr_input_name", 10, 2, false},
    {"@class_mgr_modify_student_login", "@class_mgr_input_loginname", 20, 2, true},
    {"@schoolMgr_mody_teacher_name", "@class_mgr_input_name", 10, 3, false},
    {"@class_mgr_modify_student_login", "@class_mgr_input_loginname", 20, 3, true},
};

const NameDialogLook* LookOf(int action) {
    return action >= 1 && action <= 6 ? &kNameLooks[action - 1] : nullptr;
}

intptr_t ValueOf(void* userData) {
    return reinterpret_cast<intptr_t>(userData);
}

std::string Trimmed(const char* text) {
    const std::string value = text ? text : "";
    const size_t first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    return value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
}

void ShowNickName(CLCBase* parent, int userId) {
    if (auto* name = FindChildAs<CLCText>(parent, "_UserNickName"))
        name->SetNickName(userId, false, "%s");
}

void Warn(const char* text) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

}  // namespace

CLCBase* vqClassMgrListScene::Dialog(const char* name) const {
    return rootControl ? static_cast<CLCBase*>(rootControl)->FindByName(name) : nullptr;
}

void vqClassMgrListScene::SetUpDialogs() {
    for (const char* name : kDialogs) {
        CLCBase* dialog = Dialog(name);
        if (!dialog)
            continue;
        vqClassMgrHelper::PrepareDialog(dialog, {"shuru", "yanz"});
        vqClassMgrHelper::BindClick(dialog, "quxiao", this,
                                    event_selector(vqClassMgrListScene::OnDialogCancelClicked), dialog);
        vqClassMgrHelper::BindClick(dialog, "qur", this,
                                    event_selector(vqClassMgrListScene::OnDialogConfirmClicked), dialog);
    }
    CLCBase* bind = Dialog("tanc_bangd");
    for (size_t i = 0; i < std::size(kRelations); ++i) {
        if (auto* check = FindChildAs<CLCCheckButton>(bind, kRelations[i])) {
            check->EnsureTouchPriority(kDialogButtonPriority);
            check->manualCheck = true;
            check->event.SetHandler(this, event_selector(vqClassMgrListScene::OnRelationChecked),
                                    reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)));
        }
    }
}

void vqClassMgrListScene::ShowDialog(CLCBase* dialog, bool shown) {
    vqClassMgrHelper::ShowPanel(dialog, shown);
    // The cells' buttons lie beneath: a tap the dialog's own controls miss must not reach them.
    vqClassMgrHelper::BlockTouches(dialog, shown);
}

void vqClassMgrListScene::OpenDialog(CLCBase* dialog, int memberId, int secondId, bool verifyFirst) {
    if (!dialog)
        return;
    if (m_pDialog && m_pDialog != dialog)
        ShowDialog(m_pDialog, false);
    m_pDialog = dialog;
    m_nMemberId = memberId;
    m_nSecondId = secondId;
    if (verifyFirst)
        ShowVerifyDialog();
    else
        ShowDialog(dialog, true);
}

void vqClassMgrListScene::ShowVerifyDialog() {
    if (!m_pDialog)
        return;
    if (!vqSchoolMgrContext::getInstance().NeedsSmsVerification()) {
        ShowDialog(m_pDialog, true);
        return;
    }
    ShowDialog(m_pDialog, false);
    if (m_pVerify) {
        m_pVerify->Close();
        CC_SAFE_RELEASE_NULL(m_pVerify);
    }
    m_pVerify = vqClassMgrVerifyDialog::create(this, "opschool", GetVerifyWarning());
    if (!m_pVerify)
        return;
    m_pVerify->retain();
    addChild(m_pVerify, vqClassMgrVerifyDialog::kZOrder);
}

void vqClassMgrListScene::OnSmsVerified() {
    if (!m_pDialog)
        return;
    ShowDialog(m_pDialog, true);
    if (auto* edit = FindChildAs<CLCEdit>(m_pDialog, "shuru"))
        edit->Focus();
}

const char* vqClassMgrListScene::GetVerifyWarning() const {
    if (m_pDialog == Dialog("tanc_xm")) {
        const NameDialogLook* look = LookOf(m_nAction);
        return look && look->loginName ? "@class_mgr_mody_login_warning" : "@class_mgr_mody_name_warning";
    }
    if (m_pDialog == Dialog("tanc_jiechu"))
        return "@class_mgr_unbind_warning";
    if (m_pDialog == Dialog("tanc_mima"))
        return "@class_mgr_rest_pwd_warning";
    return "@class_mgr_remove_student_warning";
}

void vqClassMgrListScene::PrepareNameDialog(int memberId, int secondId, int action) {
    const NameDialogLook* look = LookOf(action);
    CLCBase* dialog = Dialog("tanc_xm");
    auto* edit = FindChildAs<CLCEdit>(dialog, "shuru");
    if (!look || !edit)
        return;
    m_nAction = action;
    vqClassMgrHelper::SetChildText(dialog, "txt", GetMsgString(look->title, ""));
    edit->SetHint(GetMsgString(look->placeholder, ""));
    edit->SetMaxTextCount(look->limit);
    std::string text;
    if (!look->loginName) {
        text = NameOf(memberId);
    } else if (action == kLoginParent) {
        const auto login = m_parentLogins.find(memberId);
        text = login == m_parentLogins.end() ? "" : login->second;
    } else {
        for (CClassMgrUserInfo* member : m_pClass->m_pupils)
            text = member->m_nId == memberId ? member->m_strLoginName : text;
        for (CClassMgrUserInfo* member : m_pClass->m_teachers)
            text = member->m_nId == memberId ? member->m_strLoginName : text;
    }
    if (action == kRenamePupil || action == kRenameTeacher) {
        for (CClassMgrUserInfo* member : m_pClass->m_pupils)
            text = member->m_nId == memberId && !member->m_strName.empty() ? member->m_strName : text;
        for (CClassMgrUserInfo* member : m_pClass->m_teachers)
            text = member->m_nId == memberId && !member->m_strName.empty() ? member->m_strName : text;
    }
    edit->SetText(text.c_str());
    OpenDialog(dialog, memberId, secondId, true);
    // While the code is asked for, its edit keeps the keyboard.
    if (dialog->isVisible())
        edit->Focus();
}

void vqClassMgrListScene::PreparePasswordDialog(int memberId, int secondId) {
    CLCBase* dialog = Dialog("tanc_mima");
    const char* note =
        secondId > 0 ? "@class_mgr_reset_parent_password_empty" : "@class_mgr_reset_student_password_empty";
    vqClassMgrHelper::SetChildText(dialog, "txt", GetMsgString(note, ""));
    vqClassMgrHelper::SetChildTextString(NameOf(memberId), dialog, "_UserNickName");
    if (secondId == 0)
        ShowNickName(dialog, memberId);
    OpenDialog(dialog, memberId, secondId, true);
}

bool vqClassMgrListScene::OnNameButtonClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const intptr_t value = ValueOf(userData);
    PrepareNameDialog(static_cast<int>(value / 8), 0, static_cast<int>(value % 8));
    return true;
}

bool vqClassMgrListScene::OnPasswordClicked(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        PreparePasswordDialog(static_cast<int>(ValueOf(userData)), 0);
    return true;
}

bool vqClassMgrListScene::OnBindClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const int pupilId = static_cast<int>(ValueOf(userData));
    CLCBase* dialog = Dialog("tanc_bangd");
    ShowNickName(dialog, pupilId);
    vqClassMgrHelper::SetUserAvatar(dialog, "_userImage", pupilId, nullptr, nullptr);
    for (const char* relation : kRelations) {
        if (auto* check = FindChildAs<CLCCheckButton>(dialog, relation))
            check->SetChecked(false);
    }
    auto* account = FindChildAs<CLCEdit>(dialog, "yanz");
    OpenDialog(dialog, pupilId, 0, false);
    if (account) {
        account->SetText("");
        account->Focus();
    }
    return true;
}

bool vqClassMgrListScene::OnRemoveClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const int memberId = static_cast<int>(ValueOf(userData));
    CLCBase* dialog = Dialog(m_nMode == kTeacherMode ? "tanc_tichulaos" : "tanc_tichu");
    ShowNickName(dialog, memberId);
    OpenDialog(dialog, memberId, 0, m_nMode == kPupilMode);
    return true;
}

bool vqClassMgrListScene::OnChatClicked(int id, void*, void*, void* userData) {
    const int user = static_cast<int>(ValueOf(userData));
    if (id == vqEvents::kClicked && user != 0 && !GetChatServices().OpenChatWithUser(user))
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@class_mgr_chat", ""));
    return true;
}

bool vqClassMgrListScene::OnParentMoreClicked(int id, void* p1, void*, void* userData) {
    auto* button = static_cast<CLCButton*>(p1);
    vqBottomPopupLayer* sheet = id == vqEvents::kClicked && button ? vqBottomPopupLayer::create() : nullptr;
    if (!sheet)
        return true;
    m_nSheetParent = static_cast<int>(ValueOf(userData));
    m_nSheetPupil = button->getTag();
    const SEL_EventHandler item = event_selector(vqClassMgrListScene::OnParentSheetItem);
    if (m_pClass->CanManage()) {
        sheet->addItem(GetMsgString("@class_mgr_reset_parent_password", ""), this, item, 2);
        sheet->addItem(GetMsgString("@class_mgr_dissmis_parent", ""), this, item, 5);
        sheet->addItem(GetMsgString("@class_mgr_modify_parent_name", ""), this, item, 0);
        sheet->addItem(GetMsgString("@class_mgr_modify_parent_login", ""), this, item, 1);
    }
    sheet->addItem(GetMsgString("@class_mgr_tolmo_chat", ""), this, item, 3);
    addChild(sheet, kSheetZOrder);
    return true;
}

bool vqClassMgrListScene::OnParentSheetItem(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const int parent = m_nSheetParent;
    const int pupil = m_nSheetPupil;
    switch (ValueOf(userData)) {
        case 0:
            PrepareNameDialog(parent, pupil, kRenameParent);
            break;
        case 1:
            PrepareNameDialog(parent, pupil, kLoginParent);
            break;
        case 2:
            PreparePasswordDialog(parent, pupil);
            break;
        case 3:
            OnChatClicked(vqEvents::kClicked, nullptr, nullptr,
                          reinterpret_cast<void*>(static_cast<intptr_t>(parent)));
            break;
        case 5: {
            CLCBase* dialog = Dialog("tanc_jiechu");
            CLCBase* parentSide = dialog ? dialog->FindByName("toux_jiaz") : nullptr;
            CLCBase* pupilSide = dialog ? dialog->FindByName("toux_xs") : nullptr;
            vqClassMgrHelper::SetChildTextString(NameOf(parent), parentSide, "_UserNickName");
            vqClassMgrHelper::SetUserAvatar(parentSide, "_userImage", parent, nullptr, nullptr);
            ShowNickName(pupilSide, pupil);
            vqClassMgrHelper::SetUserAvatar(pupilSide, "_userImage", pupil, nullptr, nullptr);
            OpenDialog(dialog, parent, pupil, true);
            break;
        }
        default:
            break;
    }
    return true;
}

bool vqClassMgrListScene::OnRelationChecked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    CLCBase* dialog = Dialog("tanc_bangd");
    for (size_t i = 0; i < std::size(kRelations); ++i) {
        if (auto* check = FindChildAs<CLCCheckButton>(dialog, kRelations[i])) {
            check->SetChecked(static_cast<intptr_t>(i + 1) == ValueOf(userData));
            check->UpdateState();
        }
    }
    return true;
}

bool vqClassMgrListScene::OnDialogCancelClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    if (auto* dialog = static_cast<CLCBase*>(userData))
        ShowDialog(dialog, false);
    if (m_pDialog == userData)
        m_pDialog = nullptr;
    return true;
}

void vqClassMgrListScene::HideCurrentDialog() {
    if (m_pDialog)
        ShowDialog(m_pDialog, false);
    m_pDialog = nullptr;
}

bool vqClassMgrListScene::OnDialogConfirmClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || userData != m_pDialog)
        return true;
    MemberRequest request;
    if (BuildConfirmRequest(&request))
        SendMemberRequest(request);
    return true;
}

bool vqClassMgrListScene::BuildConfirmRequest(MemberRequest* request) {
    const std::string member = std::to_string(m_nMemberId);
    const std::string second = std::to_string(m_nSecondId);
    CLCBase* dialog = m_pDialog;
    if (dialog == Dialog("tanc_xm")) {
        const NameDialogLook* look = LookOf(m_nAction);
        const std::string text = Trimmed(FindChildAs<CLCEdit>(dialog, "shuru")->GetText());
        if (!look || text.empty()) {
            Warn(look ? look->placeholder : "@error_unknown");
            return false;
        }
        const std::string role = std::to_string(look->role);
        if (look->loginName) {
            *request = {"/platform/edituserinfo/setloginname",
                        {{"login_name", text}, {"user_id", member}, {"user_role", role}}};
        } else {
            *request = {"/platform/edituserinfo/changeuname",
                        {{"uname", text}, {"user_id", member}, {"user_role", role}}};
            request->renamedId = m_nMemberId;
            request->newName = text;
        }
        return true;
    }
    if (dialog == Dialog("tanc_mima")) {
        *request = {"/platform/edituserinfo/resetpassword",
                    {{"user_id", member}, {"user_role", m_nSecondId > 0 ? "2" : "1"}}};
        request->reloads = false;
        return true;
    }
    if (dialog == Dialog("tanc_tichulaos")) {
        *request = {
            "/platform/class/removemember",
            {{"user_id", member}, {"zone_id", std::to_string(m_pClass->m_nZoneId)}, {"user_type", "3"}}};
        return true;
    }
    if (dialog == Dialog("tanc_tichu")) {
        *request = {"/platform/edituserinfo/delstudent", {{"child_id", member}}};
        return true;
    }
    if (dialog == Dialog("tanc_jiechu")) {
        *request = {"/platform/edituserinfo/unbindchildincls", {{"parent_id", member}, {"child_id", second}}};
        return true;
    }
    if (dialog != Dialog("tanc_bangd"))
        return false;
    const std::string account = Trimmed(FindChildAs<CLCEdit>(dialog, "yanz")->GetText());
    if (account.empty()) {
        Warn("@class_mgr_input_parent_account");
        return false;
    }
    int relation = 0;
    for (size_t i = 0; i < std::size(kRelations); ++i) {
        auto* check = FindChildAs<CLCCheckButton>(dialog, kRelations[i]);
        relation = check && check->checked ? static_cast<int>(i + 1) : relation;
    }
    if (relation == 0) {
        GetDialogServices().ShowMsgBox("@class_mgr_error_guardian", nullptr, kMsgBoxOk, nullptr, nullptr);
        return false;
    }
    *request = {
        "/platform/relationmanage/bindparent",
        {{"relation", std::to_string(relation)}, {"parent_loginname", account}, {"student_user_id", member}}};
    return true;
}

bool vqClassMgrListScene::SendMemberRequest(const MemberRequest& request) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    vqHttpParams params;
    for (const auto& [name, value] : request.fields)
        params.add(name.c_str(), value.c_str());
    if (!client || !client->PostForm(request.path.c_str(), this,
                                     httpresponse_selector(vqClassMgrListScene::OnMemberActionReply), nullptr,
                                     true, &params))
        return false;
    m_lastRequest = request;
    vqClassMgrHelper::ShowWaiting(ccWHITE, ccBLACK);
    return true;
}

void vqClassMgrListScene::OnMemberActionReply(int status, vqHttpResponse* response, void*) {
    vqClassMgrHelper::HideWaiting();
    vqJson* reply = vqClassMgrRecord::ParsedReply(status, response);
    if (!reply) {
        CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
        return;
    }
    const int result = NormalizeReplyResult(reply);
    if (result == kResultSmsDeviceCheck) {
        GetLoginServices().PushSmsDeviceCheck(this,
                                              smscheck_selector(vqClassMgrListScene::OnSmsVerifiedRetry), 0);
        return;
    }
    if (result == kResultVerificationExpired) {
        vqSchoolMgrContext::getInstance().ClearVerification();
        ShowVerifyDialog();
        return;
    }
    if (result == kResultWrongCode) {
        GetDialogServices().ShowAutoClearToast(GetMsgString("@msg_invalidconfirmcode", ""), 0, kToastSeconds,
                                               ccWHITE, ccBLACK);
        ShowVerifyDialog();
        return;
    }
    if (result != 0) {
        const char* message = reply->getString("msg", "");
        Warn(message && *message ? message : "@error_unknown");
        return;
    }
    if (m_lastRequest.renamedId != 0)
        GetUserDatabaseServices().SetUserName(m_lastRequest.renamedId, m_lastRequest.newName);
    HideCurrentDialog();
    if (m_lastRequest.reloads)
        ReloadMembers();
}

// The platform accepted the operator's device: the same request goes again, and nothing else.
void vqClassMgrListScene::OnSmsVerifiedRetry(int eventId, int) {
    if (eventId == kSmsCheckPassed && !m_lastRequest.path.empty())
        SendMemberRequest(MemberRequest(m_lastRequest));
}

bool vqClassMgrListScene::OnToggleManagerClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const int teacherId = static_cast<int>(ValueOf(userData));
    int role = 0;
    for (CClassMgrTeacherInfo* teacher : m_pClass->m_teachers)
        role = teacher->m_nId == teacherId ? teacher->m_nRole : role;
    const int add = (role & CClassMgrUserInfo::kManagerRoleBit) ? 0 : 1;
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    vqHttpParams params;
    params.addUInt("user_id", static_cast<unsigned>(teacherId));
    params.addUInt("zone_id", static_cast<unsigned>(m_pClass->m_nZoneId));
    params.addInt("add", add);
    void* sent = reinterpret_cast<void*>(static_cast<intptr_t>(teacherId) * 2 + add);
    if (client && client->PostForm("/platform/class/setclassmanager", this,
                                   httpresponse_selector(vqClassMgrListScene::OnToggleManagerReply), sent,
                                   true, &params))
        vqClassMgrHelper::ShowWaiting(ccWHITE, ccBLACK);
    return true;
}

// The sent value is set (not toggled), so two quick taps cannot leave the badge opposite to the platform.
void vqClassMgrListScene::OnToggleManagerReply(int status, vqHttpResponse* response, void* userData) {
    vqClassMgrHelper::HideWaiting();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    const intptr_t sent = ValueOf(userData);
    const int teacherId = static_cast<int>(sent / 2);
    const bool manager = sent % 2 == 1;
    for (size_t i = 0; i < m_pClass->m_teachers.size(); ++i) {
        CClassMgrTeacherInfo* teacher = m_pClass->m_teachers[i];
        if (teacher->m_nId != teacherId)
            continue;
        teacher->m_nRole = manager ? (teacher->m_nRole | CClassMgrUserInfo::kManagerRoleBit)
                                   : (teacher->m_nRole & ~CClassMgrUserInfo::kManagerRoleBit);
        if (teacherId == vqClassMgrRights::GetLoginUserId())
            m_pClass->m_bIManage = manager;
        for (vqListViewCellNodeData* row : m_rows) {
            auto* cell =
                row->GetId() == static_cast<int64_t>(i) && m_nMode == kTeacherMode
                    ? dynamic_cast<CLCBase*>(m_pList->GetItemAt(m_pList->listView->GetCellDataIndex(row)))
                    : nullptr;
            if (cell)
                ShowManagerState(cell, manager);
        }
    }
}
