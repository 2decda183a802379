#include "features/organization/vqNewOrganizationMngData.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/organization/records/vqOrgPlatform.h"
#include "features/organization/records/vqOrgUserInfo.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kOk = 200;
constexpr int kFailed = 400;
constexpr int kSmsCheckNeeded = 414000;
constexpr int kSmsCheckPassed = 1001;
constexpr int kRoleMask = 0x7C0;

void* IntValue(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

void ShowWaitingBox() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccWHITE, cocos2d::ccBLACK);
}

vqHttpParams SchoolFields(int schoolId) {
    vqHttpParams params;
    params.addInt("school_id", schoolId != 0 ? schoolId : vqOrgPlatform::CurrentSchoolId());
    return params;
}

void FireZoneEvents(int id, bool members) {
    CGlobalEvent::Fire(vqEvents::kZoneListChanged, IntValue(id), IntValue(0));
    if (members)
        CGlobalEvent::Fire(vqEvents::kMembersChanged, IntValue(id), IntValue(0));
}

}  // namespace

vqNewOrganizationMngData* vqNewOrganizationMngData::create() {
    auto* service = new vqNewOrganizationMngData();
    service->autorelease();
    return service;
}

vqNewOrganizationMngData::~vqNewOrganizationMngData() {
    clear(&foundUsers);
    clear(&otherMembers);
}

void vqNewOrganizationMngData::clear(std::vector<vqOrgUserInfo*>* users) {
    for (vqOrgUserInfo* user : *users)
        user->release();
    users->clear();
}

bool vqNewOrganizationMngData::post(const char* path, vqHttpParams& params, SEL_HttpResponse handler,
                                    const vqOrgPendingCalls::Call& call, int timeoutSeconds) {
    return m_calls.Send(path, &params, this, handler, call, timeoutSeconds);
}

void vqNewOrganizationMngData::findUsers(int schoolId, const std::string& text, const std::string& key,
                                         bool nextPage, int count, cocos2d::CCObject* requester,
                                         SEL_CallbackInfo callback, bool append) {
    vqHttpParams params = SchoolFields(schoolId);
    if (!nextPage) {
        currentPage = 1;
        pageCount = 1;
        start = 0;
        ++m_nSearches;
        params.add("find_val", text.c_str());
    } else {
        params.add("find_key", key.c_str());
    }
    params.addInt("start", nextPage ? start : 0);
    params.addInt("count", count);
    const char* path = nextPage ? "/platform/school/organfinduseragain" : "/platform/school/organfinduser";
    if (post(path, params, httpresponse_selector(vqNewOrganizationMngData::OnFindUsersReply),
             {NewCallbackInfo(requester, callback, IntValue(append)), m_nSearches, append}))
        ShowWaitingBox();
}

void vqNewOrganizationMngData::OnFindUsersReply(int status, vqHttpResponse* response, void* userData) {
    const vqOrgPendingCalls::Call call = m_calls.Take(userData);
    GetDialogServices().HideWaitingBox();
    if (call.tag != m_nSearches) {
        vqOrgPendingCalls::Drop(call);
        return;
    }
    if (!call.tag2)
        clear(&foundUsers);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* users = data ? data->getArray("find_users") : nullptr;
    if (!users) {
        vqOrgPendingCalls::Answer(call, kFailed);
        return;
    }
    if (currentPage == 1) {
        const int64_t total = data->getInt64("total", 0);
        pageCount =
            total > 0 ? static_cast<int>(std::min<int64_t>((total + pageSize - 1) / pageSize, INT32_MAX)) : 0;
        findKey = data->getString("find_key", "");
    }
    for (vqJsonNode* element : *users) {
        vqJson* object = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!object)
            continue;
        vqOrgUserInfo* user = vqOrgUserInfo::create();
        user->userId = object->getInt("user_id", 0);
        user->findReason = object->getInt("find_reason", 0);
        user->retain();
        foundUsers.push_back(user);
    }
    vqOrgPendingCalls::Answer(call, kOk);
}

void vqNewOrganizationMngData::loadOrganMemberList(int schoolId, cocos2d::CCObject* requester,
                                                   SEL_CallbackInfo callback) {
    vqHttpParams params = SchoolFields(schoolId);
    params.addInt("start", 0);
    params.addInt("count", -1);
    if (post("/platform/school/getorganmemberlist", params,
             httpresponse_selector(vqNewOrganizationMngData::OnOrganMemberListReply),
             {NewCallbackInfo(requester, callback, nullptr)}))
        ShowWaitingBox();
}

void vqNewOrganizationMngData::OnOrganMemberListReply(int status, vqHttpResponse* response, void* userData) {
    const vqOrgPendingCalls::Call call = m_calls.Take(userData);
    GetDialogServices().HideWaitingBox();
    clear(&foundUsers);
    clear(&otherMembers);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* members = data ? data->getArray("memberlist") : nullptr;
    if (!members) {
        vqOrgPendingCalls::Answer(call, kFailed);
        return;
    }
    memberTotal = data->getInt("total", 0);
    for (vqJsonNode* element : *members) {
        vqJson* object = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!object)
            continue;
        vqOrgUserInfo* user = vqOrgUserInfo::create();
        user->userId = object->getInt("user_id", 0);
        user->title = object->getInt("title", 0);
        user->role = object->getInt("role", 0);
        user->retain();
        ((user->role & kRoleMask) ? foundUsers : otherMembers).push_back(user);
    }
    vqOrgPendingCalls::Answer(call, kOk);
}

void vqNewOrganizationMngData::setDepartmentMembers(int departId, const std::vector<int>& userIds,
                                                    cocos2d::CCObject* requester, SEL_CallbackInfo callback) {
    vqHttpParams params = SchoolFields(0);
    params.addInt("depart_id", departId);
    params.addIntList("user_ids", userIds);
    if (post("/platform/school/setdepartmentmembers", params,
             httpresponse_selector(vqNewOrganizationMngData::OnSetDepartmentMembersReply),
             {NewCallbackInfo(requester, callback, nullptr)}))
        ShowWaitingBox();
}

void vqNewOrganizationMngData::OnSetDepartmentMembersReply(int status, vqHttpResponse* response,
                                                           void* userData) {
    const vqOrgPendingCalls::Call call = m_calls.Take(userData);
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqOrgPendingCalls::Answer(call, vqOrgPlatform::ReloadTreeFrom(reply) ? kOk : kFailed);
}

void vqNewOrganizationMngData::setDepartmentAdmin(int departId, int adminId, cocos2d::CCObject* requester,
                                                  SEL_CallbackInfo callback) {
    vqHttpParams params = SchoolFields(0);
    params.addInt("depart_id", departId);
    params.addInt("adminid", adminId);
    if (post("/platform/school/setdepartadmin", params,
             httpresponse_selector(vqNewOrganizationMngData::OnSetDepartmentAdminReply),
             {NewCallbackInfo(requester, callback, nullptr)}))
        ShowWaitingBox();
}

void vqNewOrganizationMngData::OnSetDepartmentAdminReply(int status, vqHttpResponse* response,
                                                         void* userData) {
    const vqOrgPendingCalls::Call call = m_calls.Take(userData);
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqOrgPendingCalls::Answer(call, reply ? kOk : kFailed);
}

bool vqNewOrganizationMngData::changeTeacherRole(int userId, int schoolRole, cocos2d::CCObject* requester,
                                                 SEL_CallbackInfo callback, void* userValue) {
    if (!vqOrgPlatform::ApiClient())
        return false;
    vqHttpParams params;
    params.addInt("user_id", userId);
    params.addInt("zone_id", vqOrgPlatform::CurrentSchoolId());
    params.addInt("school_role", schoolRole);
    if (post("/platform/school/changeteacherrole", params,
             httpresponse_selector(vqNewOrganizationMngData::OnChangeTeacherRoleReply),
             {NewCallbackInfo(requester, callback, userValue)}, kRoleTimeoutSeconds))
        vqClassMgrWaiting::Show();
    return true;
}

void vqNewOrganizationMngData::OnChangeTeacherRoleReply(int status, vqHttpResponse* response,
                                                        void* userData) {
    const vqOrgPendingCalls::Call call = m_calls.Take(userData);
    GetDialogServices().HideWaitingBox();
    vqClassMgrWaiting::Hide();
    vqJson* reply = vqOrgPlatform::ParsedReply(status, response);
    const int result = reply ? reply->getInt("result", -1) : -1;
    if (reply && result == kSmsCheckNeeded) {
        // The user confirms the device and then repeats the change: nobody waits for this one.
        vqOrgPendingCalls::Drop(call);
        GetLoginServices().PushSmsDeviceCheck(
            this, smscheck_selector(vqNewOrganizationMngData::onRoleSmsVerified), 0);
        return;
    }
    if (result != 0)
        vqOrgPlatform::ShowFailure(status, response);
    vqOrgPendingCalls::Answer(call, result == 0 ? kOk : kFailed);
}

void vqNewOrganizationMngData::onRoleSmsVerified(int code, int) {
    if (code == kSmsCheckPassed)
        GetDialogServices().ShowAutoClearToast(GetMsgString("@create_important_tips_ok", ""), 0, 2.0f,
                                               cocos2d::ccWHITE, cocos2d::ccBLACK);
}

void vqNewOrganizationMngData::createDepartmentGroup(int departId, const std::vector<int>& memberIds,
                                                     cocos2d::CCObject* requester,
                                                     SEL_CallbackInfo callback) {
    pendingMembers = memberIds;
    vqHttpParams params = SchoolFields(0);
    params.addInt("depart_id", departId);
    params.addInt("branch", 0);
    if (post("/platform/school/createdepartgroup", params,
             httpresponse_selector(vqNewOrganizationMngData::OnCreateDepartmentGroupReply),
             {NewCallbackInfo(requester, callback, nullptr)}))
        ShowWaitingBox();
}

void vqNewOrganizationMngData::OnCreateDepartmentGroupReply(int status, vqHttpResponse* response,
                                                            void* userData) {
    const vqOrgPendingCalls::Call call = m_calls.Take(userData);
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data) {
        vqOrgPendingCalls::Answer(call, kFailed);
        return;
    }
    newGroupId = data->getInt("group_id", 0);
    FireZoneEvents(newGroupId, true);
    announceNewGroup(newGroupId);
    vqOrgPendingCalls::Answer(call, kOk);
}

void vqNewOrganizationMngData::announceNewGroup(int groupId) {
    vqShellServices& shell = GetShellServices();
    for (int member : pendingMembers)
        shell.SendGroupNotify(member, false, 0, 0);
    newGroupId = groupId;
    shell.SendGroupNotify(groupId, true, groupId, 0);
    reloadZoneList();
}

void vqNewOrganizationMngData::notifyGroupsChanged(const std::vector<int>& ids) {
    pendingMembers.clear();
    vqShellServices& shell = GetShellServices();
    for (int id : ids) {
        FireZoneEvents(id, false);
        shell.SendGroupNotify(id, true, id, 0);
    }
    reloadZoneList();
}

// The session's zone store sends the reload and drops a reply that comes after its user left.
void vqNewOrganizationMngData::reloadZoneList() {
    GetSessionDataServices().ReadZoneListFor(this,
                                             (SEL_vqCallBack)(&vqNewOrganizationMngData::onZoneListReloaded));
}

void vqNewOrganizationMngData::onZoneListReloaded(int result, int) {
    if (result != 0 || newGroupId <= 0)
        return;
    if (CGroupInfo* group = GetSessionDataServices().FindZone(newGroupId))
        group->ReadMembers(nullptr, nullptr, 0, 0, false, true);
}
