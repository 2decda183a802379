#include "features/schoolmgr/public/vqSchoolMgrInfo.h"

#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/organization/public/vqSchoolTeacherImportResultInfo.h"
#include "features/schoolmgr/public/vqSchoolTeacherMgrInfo.h"
#include "features/schoolmgr/requests/vqSchoolMgrReplies.h"
#include "runtime/vqReplyChecks.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kBureauZoneForm = 103;

// The completeness in percent of the first item's "user_completeness" (0 to 1); -1 for none or no number.
int CompletenessOf(vqJson* data) {
    std::vector<vqJsonNode*>* items = data ? data->getArray("Items") : nullptr;
    vqJsonNode* first = items && !items->empty() ? items->front() : nullptr;
    if (!first || first->kind != vqJsonNode::kObject || !first->value.object)
        return -1;
    const float value = first->value.object->getFloat("user_completeness", 0);
    if (!std::isfinite(value))
        return -1;
    // Outside input: a percentage stays within 0 to 100 whatever the number.
    return static_cast<int>(std::fmin(std::fmax(value, 0.0f), 1.0f) * 100);
}

}  // namespace

bool vqSchoolMgrInfo::getTeacherList(int kind, int zoneId, cocos2d::CCObject* target,
                                     SEL_CallbackInfo callback) {
    teachersLoaded = false;
    const char* path = kind == kSchoolKind   ? "/platform/school/getteacherlist"
                       : kind == kBureauKind ? "/platform/bureau/getedumemberlist"
                                             : nullptr;
    if (!path)
        return false;
    vqHttpParams params;
    params.addInt("zone_id", zoneId);
    return Send({Verb::PostForm, path, &params, httpresponse_selector(vqSchoolMgrInfo::OnTeacherListReply),
                 Fills::Teachers, 0},
                target, callback, nullptr);
}

void vqSchoolMgrInfo::OnTeacherListReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    teachersLoaded = true;
    teachers.clear();
    vqJson* reply = Checked(status, response, Check::Quiet);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    const char* key = data && data->getArray("teachers") ? "teachers" : "members";
    ForEachObjectIn(data, key, [this](vqJson* entry) {
        vqUserInfo* teacher = vqUserInfo::create(0);
        teacher->parseBrief(entry);
        // Class management's teacher records name the role "role".
        if (!entry->findNode("user_role", false))
            teacher->userRole = entry->getInt("role", 0);
        if (teacher->userId != 0)
            teachers.push_back(teacher);
    });
    Finish(pending, data ? kStatusOk : kStatusFailed);
}

bool vqSchoolMgrInfo::getTeacherExtendInfo(int type, int userId, vqSchoolTeacherMgrInfo* record,
                                           cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    vqHttpParams params;
    params.addInt("UserId", userId);
    const char* path = type == kBureauKind ? "/Platform/ExtendInfoManager/GetExtendInfoEdu"
                                           : "/Platform/ExtendInfoManager/GetExtendInfoTeacher";
    return Send({Verb::PostForm, path, &params, httpresponse_selector(vqSchoolMgrInfo::OnExtendInfoReply),
                 Fills::Nothing, 0},
                target, callback, nullptr, record);
}

void vqSchoolMgrInfo::OnExtendInfoReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    auto* record = static_cast<vqSchoolTeacherMgrInfo*>(pending.record);
    vqJson* reply = Checked(status, response, Check::Quiet);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    record->completeness = CompletenessOf(data);
    Finish(pending, data ? kStatusOk : kStatusFailed);
}

bool vqSchoolMgrInfo::setTeacherRole(int type, int userId, int roleMask, vqSchoolTeacherMgrInfo* record,
                                     cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue) {
    vqSessionDataServices& session = GetSessionDataServices();
    const bool bureau = type == kBureauKind;
    const int zone = bureau ? session.FindZoneOfForm(kBureauZoneForm) : session.GetSchoolZoneId();
    vqHttpParams params;
    params.addInt("user_id", userId);
    params.addInt(bureau ? "zone_id" : "school_id", zone);
    params.addInt(bureau ? "edu_role" : "school_role", roleMask);
    if (!bureau) {
        std::string code;
        vqSchoolMgrContext::getInstance().getVerifyCode(&code);
        params.add("code", code.c_str());
    }
    record->requestZoneId = zone;
    return Send(
        {Verb::PostForm, bureau ? "/platform/bureau/changeedurole" : "/platform/school/setteacherrole",
         &params, httpresponse_selector(vqSchoolMgrInfo::OnRoleReply), Fills::Nothing, kTimeoutSeconds},
        target, callback, userValue, record);
}

void vqSchoolMgrInfo::OnRoleReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    auto* record = static_cast<vqSchoolTeacherMgrInfo*>(pending.record);
    record->roleResult = -1;
    record->roleData = -1;
    vqJson* reply = Checked(status, response, Check::Standard);
    // A refusal is an answer too: the page decides by its result (10001 and 10002 ask for a code). A body
    // without a result ("result", else "code") has -1, so it never counts as a change made.
    vqJson* body = reply ? reply : response ? response->getJson() : nullptr;
    if (body) {
        record->roleData = body->getInt("data", -1);
        record->roleResult = NormalizeReplyResult(body);
    }
    Finish(pending, body ? kStatusOk : kStatusFailed);
}

bool vqSchoolMgrInfo::importTeacherExcel(const std::string& fileName, cocos2d::CCObject* target,
                                         SEL_CallbackInfo callback) {
    vqHttpParams params;
    params.addInt("zone_id", GetSessionDataServices().GetSchoolZoneId());
    params.add("filename", fileName.c_str());
    return Send({Verb::PostForm, "/platform/import/importteacherexceltoschool", &params,
                 httpresponse_selector(vqSchoolMgrInfo::OnTeacherImportReply), Fills::Nothing, kTimeoutSeconds},
                target, callback, nullptr);
}

void vqSchoolMgrInfo::OnTeacherImportReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    importResults.clear();
    vqJson* reply = Checked(status, response, Check::Standard);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    ForEachObjectIn(data, "result", [this](vqJson* entry) {
        if (vqSchoolTeacherImportResultInfo* row = vqSchoolTeacherImportResultInfo::create(entry))
            importResults.push_back(row);
    });
    Finish(pending, data ? kStatusOk : kStatusFailed);
}
