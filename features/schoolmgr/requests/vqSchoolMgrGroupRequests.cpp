// The custom-group requests of the management request object and the change notice that follows a change.
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "features/schoolmgr/requests/vqSchoolMgrReplies.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <string>

namespace {

constexpr int kDeviceCheckResult = 414000;
constexpr int kDeviceChecked = 1001;
constexpr int kVerificationExpired = 10002;
constexpr int kBureauForm = 103;
constexpr const char* kGroups = "/platform/institutiongroup/";

std::string GroupPath(const char* operation) {
    return std::string(kGroups) + operation;
}

int SignedInUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

void* EventValue(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

void FireGroupEvent(int eventId, int groupId) {
    CGlobalEvent::Fire(eventId, EventValue(groupId), nullptr);
}

// A JSON array of texts, each written with its quotes, backslashes and control characters escaped.
std::string TextArray(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i)
            out += ',';
        vqJsonNode::appendQuotedText(&out, texts[i].c_str());
    }
    return out + "]";
}

std::string IdArray(const std::vector<int>& ids) {
    std::string out = "[";
    for (size_t i = 0; i < ids.size(); ++i)
        out += (i ? "," : "") + std::to_string(ids[i]);
    return out + "]";
}

}  // namespace

void vqSchoolMgrInfo::AddOrganisation(vqHttpParams& params, int kind, int organisationId) {
    vqSessionDataServices& data = GetSessionDataServices();
    const int own = kind == kSchoolKind ? data.GetSchoolZoneId() : data.FindZoneOfForm(kBureauForm);
    params.addInt("inst_id", organisationId != 0 ? organisationId : own);
    params.addInt("inst_type", kind == kBureauKind ? 1 : 0);
}

bool vqSchoolMgrInfo::createDepartment(int kind, vqDepMgrInfo* record, cocos2d::CCObject* target,
                                       SEL_CallbackInfo callback, void*, int group) {
    if (group != kCustomGroupMode || !record)
        return false;
    memberIds.clear();
    for (vqUserInfo* member : record->members)
        memberIds.push_back(member->userId);
    lastId = record->id;
    vqHttpParams params;
    params.addInt("inst_id", record->id);
    params.addInt("inst_type", kind == kBureauKind ? 1 : 0);
    params.addInt("owner", memberIds.empty() ? SignedInUserId() : memberIds.front());
    params.add("name", record->name.c_str());
    const std::string path = GroupPath("createinstgroup");
    return Send({Verb::PostForm, path.c_str(), &params, httpresponse_selector(vqSchoolMgrInfo::OnCreateReply),
                 Fills::Nothing, kTimeoutSeconds},
                target, callback, nullptr);
}

void vqSchoolMgrInfo::OnCreateReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    departments.clear();
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    const int result = reply ? NormalizeReplyResult(reply) : -1;
    if (result == kDeviceCheckResult) {
        GetLoginServices().PushSmsDeviceCheck(this, smscheck_selector(vqSchoolMgrInfo::OnDeviceChecked), 0);
        return Drop(pending);
    }
    vqJson* data = result == 0 ? reply->getObject("data", false) : nullptr;
    vqSchoolDepartmentInfo* created = nullptr;
    if (vqJson* department = data ? data->getObject("department", false) : nullptr) {
        created = vqSchoolDepartmentInfo::create();
        created->parseDepartment(department);
    } else if (vqJson* groupInfo = data ? data->getObject("group_info", false) : nullptr) {
        created = vqSchoolDepartmentInfo::create();
        created->parseGroup(groupInfo);
    }
    if (!created) {
        if (result == 0) {
            // The platform made something it did not describe: the group list is to be read again.
            departmentsLoaded = false;
            GetDialogServices().ShowMessageBox(GetMsgString("@error_unknown"), {{"@btntxt_ok", vqAnswers::kOk}});
        }
        return Finish(pending, kStatusFailed);
    }
    departments.push_back(created);
    FireGroupEvent(vqEvents::kZoneListChanged, created->id);
    FireGroupEvent(vqEvents::kMembersChanged, created->id);
    notifyGroupChanged(created->id);
    Finish(pending, kStatusOk);
}

void vqSchoolMgrInfo::OnDeviceChecked(int eventId, int) {
    if (eventId == kDeviceChecked)
        GetDialogServices().ShowAutoClearToast(GetMsgString("@create_important_tips_ok"), 2, 2.0f,
                                               cocos2d::ccWHITE, cocos2d::ccBLACK);
}

bool vqSchoolMgrInfo::deleteDepartment(int kind, int id, const std::string& smsCode, cocos2d::CCObject* target,
                                       SEL_CallbackInfo callback, void* userValue, int group) {
    if (group != kCustomGroupMode)
        return false;
    lastId = id;
    vqHttpParams params;
    AddOrganisation(params, kind, 0);
    params.addInt("group_id", id);
    params.add("code", smsCode.c_str());
    const std::string path = GroupPath("deleteinstgroup");
    return Send({Verb::PostForm, path.c_str(), &params, httpresponse_selector(vqSchoolMgrInfo::OnDeleteReply),
                 Fills::Nothing, kTimeoutSeconds},
                target, callback, userValue);
}

void vqSchoolMgrInfo::OnDeleteReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    vqJson* parsed = status == 200 && response ? response->getJson() : nullptr;
    // The platform says the verification ran out: the next guarded change asks for a code again.
    if (parsed && NormalizeReplyResult(parsed) == kVerificationExpired)
        vqSchoolMgrContext::getInstance().ClearVerification();
    if (!Checked(status, response, Check::Standard))
        return Finish(pending, kStatusFailed);
    FireGroupEvent(vqEvents::kZoneListChanged, lastId);
    memberIds.clear();
    notifyGroupChanged(lastId);
    Finish(pending, kStatusOk);
}

bool vqSchoolMgrInfo::renameDepartment(int kind, int id, const std::string& name, cocos2d::CCObject* target,
                                       SEL_CallbackInfo callback, void* userValue, int group) {
    if (group != kCustomGroupMode)
        return false;
    lastId = id;
    vqHttpParams params;
    AddOrganisation(params, kind, 0);
    params.addInt("group_id", id);
    params.add("name", name.c_str());
    const std::string path = GroupPath("setgroupname");
    return Send({Verb::PostForm, path.c_str(), &params, httpresponse_selector(vqSchoolMgrInfo::OnRenameReply),
                 Fills::Nothing, kTimeoutSeconds},
                target, callback, userValue);
}

void vqSchoolMgrInfo::OnRenameReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    if (!Checked(status, response, Check::Standard))
        return Finish(pending, kStatusFailed);
    FireGroupEvent(vqEvents::kZoneListChanged, lastId);
    Finish(pending, kStatusOk);
}

bool vqSchoolMgrInfo::getDepartmentList(int kind, int organisationId, int, cocos2d::CCObject* target,
                                        SEL_CallbackInfo callback, void*, int group) {
    if (group != kCustomGroupMode)
        return false;
    vqHttpParams params;
    AddOrganisation(params, kind, organisationId);
    departments.clear();
    const std::string path = GroupPath("getgrouplist");
    return Send({Verb::PostForm, path.c_str(), &params, httpresponse_selector(vqSchoolMgrInfo::OnGroupListReply),
                 Fills::Departments, kTimeoutSeconds},
                target, callback, EventValue(1));
}

void vqSchoolMgrInfo::OnGroupListReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    vqJson* reply = Checked(status, response, Check::Standard);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    ForEachObjectIn(data, "group_infos", [this](vqJson* element) {
        vqSchoolDepartmentInfo* group = vqSchoolDepartmentInfo::create();
        group->parseGroup(element);
        departments.push_back(group);
    });
    if (data)
        departmentsLoaded = true;
    Finish(pending, data ? kStatusOk : kStatusFailed);
}

bool vqSchoolMgrInfo::getDepartmentMembers(int, cocos2d::CCObject* target, SEL_CallbackInfo callback, void*,
                                           int id, int group) {
    if (group != kCustomGroupMode)
        return false;
    vqHttpParams params;
    params.addInt("group_id", id);
    params.addInt("page_index", 0);
    params.addInt("page_size", 0);
    members.clear();
    const std::string path = GroupPath("getgroupmemberlist");
    return Send({Verb::PostForm, path.c_str(), &params, httpresponse_selector(vqSchoolMgrInfo::OnMembersReply),
                 Fills::Members, kTimeoutSeconds},
                target, callback, EventValue(1));
}

void vqSchoolMgrInfo::OnMembersReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    vqJson* reply = Checked(status, response, Check::Standard);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* entries = data ? data->getArray("members") : nullptr;
    for (vqJsonNode* entry : entries ? *entries : std::vector<vqJsonNode*>{}) {
        // An entry that is no object still stands for a member, of whom nothing is known.
        vqUserInfo* member = vqUserInfo::create(0);
        if (vqJson* object = entry && entry->kind == vqJsonNode::kObject ? entry->value.object : nullptr) {
            member->parse(object);
            member->userId = object->getInt("user_id", 0);
            member->userRole = object->getInt("busi_role", 0);
        }
        members.push_back(member);
    }
    Finish(pending, data ? kStatusOk : kStatusFailed);
}

bool vqSchoolMgrInfo::importGroupMembers(int kind, int groupId, const std::vector<std::string>& loginNames,
                                         cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    lastId = groupId;
    vqHttpParams params;
    AddOrganisation(params, kind, 0);
    params.addInt("group_id", groupId);
    params.add("login_names", TextArray(loginNames).c_str());
    const std::string path = GroupPath("importgroupmembers");
    return Send({Verb::PostForm, path.c_str(), &params, httpresponse_selector(vqSchoolMgrInfo::OnImportReply),
                 Fills::Nothing, kTimeoutSeconds},
                target, callback, EventValue(1));
}

void vqSchoolMgrInfo::OnImportReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    departments.clear();
    vqJson* reply = Checked(status, response, Check::Standard);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return Finish(pending, kStatusFailed);
    memberResults.clear();
    ForEachObjectIn(data, "results", [this](vqJson* element) {
        if (vqMemberResult* result = vqMemberResult::create(element))
            memberResults.push_back(result);
    });
    FireGroupEvent(vqEvents::kMembersChanged, lastId);
    notifyGroupChanged(lastId);
    Finish(pending, kStatusOk);
}

bool vqSchoolMgrInfo::deleteGroupMembers(int kind, int groupId, const std::vector<int>& userIds,
                                         cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    memberIds = userIds;
    lastId = groupId;
    vqHttpParams params;
    AddOrganisation(params, kind, 0);
    params.addInt("group_id", groupId);
    params.add("user_ids", IdArray(userIds).c_str());
    const std::string path = GroupPath("delgroupmembers");
    return Send({Verb::PostForm, path.c_str(), &params,
                 httpresponse_selector(vqSchoolMgrInfo::OnMembersDeletedReply), Fills::Nothing, kTimeoutSeconds},
                target, callback, EventValue(5));
}

void vqSchoolMgrInfo::OnMembersDeletedReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    if (!Checked(status, response, Check::Standard))
        return Finish(pending, kStatusFailed);
    FireGroupEvent(vqEvents::kMembersChanged, lastId);
    notifyGroupChanged(lastId);
    Finish(pending, kStatusOk);
}

void vqSchoolMgrInfo::notifyGroupChanged(int groupId) {
    notifyGroupChangedFor(groupId, memberIds);
}

void vqSchoolMgrInfo::notifyGroupChangedFor(int groupId, const std::vector<int>& ids) {
    vqShellServices& shell = GetShellServices();
    for (int id : ids)
        shell.SendGroupNotify(id, false, 0, 0);
    lastId = groupId;
    shell.SendGroupNotify(groupId, true, groupId, 0);
    // The session's own zone store reads the list (holding this object meanwhile): a reply after the session
    // ended is dropped with it, so no other user's list is saved or loaded.
    GetSessionDataServices().ReadZoneListFor(this, (SEL_vqCallBack)(&vqSchoolMgrInfo::OnZoneListReloaded));
}

void vqSchoolMgrInfo::OnZoneListReloaded(int result, int) {
    if (result == 0 && lastId > 0) {
        if (CGroupInfo* zone = GetSessionDataServices().FindZone(lastId))
            zone->ReadMembers(nullptr, nullptr, 0, 0, false, true);
    }
}
