#include "features/classmgr/records/CClassMgrTeacherInfo.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/classmgr/records/CClassMgrSchoolInfo.h"
#include "features/classmgr/records/vqRecordParse.h"
#include "runtime/vqReplyChecks.h"

#include <cstdint>

CClassMgrApplyInfo* CClassMgrApplyInfo::create(vqJson* json) {
    return CreateRecordFrom<CClassMgrApplyInfo>(json);
}

namespace {

// A default or cut-down id would name another application.
int ApplyIdOf(vqJson* json) {
    vqJsonNode* node = json->findNode("apply_id", false);
    if (!node || (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64))
        return 0;
    const int64_t id = json->getInt64("apply_id", 0);
    return id > 0 && id <= INT32_MAX ? static_cast<int>(id) : 0;
}

}  // namespace

bool CClassMgrApplyInfo::ParseJson(vqJson* json) {
    if (!json)
        return false;
    m_nApplicantId = json->getInt("apply_user_id", 0);
    m_nZoneId = json->getInt("zone_id", 0);
    m_nSourceClassId = json->getInt("student_src_class_id", 0);
    m_nApplyId = ApplyIdOf(json);
    m_nApplyTime = json->getInt64("apply_time", 0);
    m_nApplicantRole = json->getInt("apply_user_role", 0);
    m_nState = json->getInt("state", 0);
    return true;
}

CClassMgrTeacherInfo* CClassMgrTeacherInfo::create(vqJson* json) {
    return CreateRecordFrom<CClassMgrTeacherInfo>(json);
}

void CClassMgrTeacherInfo::Clear() {
    m_classes.clear();
    m_applications.clear();
}

bool CClassMgrTeacherInfo::InsertClass(CClassMgrClassInfo* classInfo) {
    size_t at = 0;
    for (; at < m_classes.size(); ++at) {
        CClassMgrClassInfo* listed = m_classes[at];
        if (listed->m_nZoneId == classInfo->m_nZoneId)
            return false;
        if (listed->m_nGrade > classInfo->m_nGrade ||
            (listed->m_nGrade == classInfo->m_nGrade && ClassOrdersAfter(listed, classInfo)))
            break;
    }
    m_classes.insert(at, classInfo);
    return true;
}

void CClassMgrTeacherInfo::RequestClassList(const vqClassMgrCaller& caller) {
    vqHttpParams params;
    params.addUInt("user_id", static_cast<unsigned>(m_nId));
    Post("/platform/class/getteacherclasslist", params,
         httpresponse_selector(CClassMgrTeacherInfo::OnClassListReply), caller);
}

void CClassMgrTeacherInfo::OnClassListReply(int status, vqHttpResponse* response, void* userData) {
    m_classes.clear();
    vqJson* reply = GoodReply(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    ForEachObjectIn(data, "classes", [this](vqJson* element) {
        if (CClassMgrClassInfo* classInfo = CClassMgrClassInfo::createWithJson(element))
            InsertClass(classInfo);
    });
    Finish(userData, data ? kStatusOk : kStatusFailed);
}

void CClassMgrTeacherInfo::RequestApplyList(const vqClassMgrCaller& caller) {
    vqHttpParams params;
    Post("/platform/class/getapplylistforteacher", params,
         httpresponse_selector(CClassMgrTeacherInfo::OnApplyListReply), caller);
}

void CClassMgrTeacherInfo::OnApplyListReply(int status, vqHttpResponse* response, void* userData) {
    m_applications.clear();
    // A transfer that brought no reply is told as well: an unread list must not pass for an empty one.
    if (!response)
        ShowHttpError(status, response, nullptr, nullptr, false);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    ForEachObjectIn(data, "apply_list", [this](vqJson* element) {
        if (CClassMgrApplyInfo* application = CClassMgrApplyInfo::create(element))
            m_applications.push_back(application);
    });
    Finish(userData, data ? kStatusOk : kStatusFailed);
}

bool CClassMgrTeacherInfo::RequestApproveApply(int applyId, const vqClassMgrCaller& caller) {
    return PostDecision("/platform/class/approvejoinapplyforteacher", applyId, caller);
}

bool CClassMgrTeacherInfo::RequestRejectApply(int applyId, const vqClassMgrCaller& caller) {
    return PostDecision("/platform/class/rejectjoinapply", applyId, caller);
}

bool CClassMgrTeacherInfo::PostDecision(const char* path, int applyId, const vqClassMgrCaller& caller) {
    if (applyId <= 0)
        return false;
    vqClassMgrCaller asked = caller;
    asked.userValue = applyId;
    vqHttpParams params;
    params.addUInt("apply_id", static_cast<unsigned>(applyId));
    return Post(path, params, httpresponse_selector(CClassMgrTeacherInfo::OnDecisionReply), asked);
}

void CClassMgrTeacherInfo::OnDecisionReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    Finish(userData, reply ? kStatusOk : kStatusFailed);
}

void CClassMgrTeacherInfo::RequestApplyStat(const vqClassMgrCaller& caller) {
    vqHttpParams params;
    Post("/platform/class/getapplystatforteacher", params,
         httpresponse_selector(CClassMgrTeacherInfo::OnApplyStatReply), caller);
}

void CClassMgrTeacherInfo::OnApplyStatReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = GoodReply(status, response);
    vqJson* stat = reply ? reply->getObjectPath("data", "apply_stat", false) : nullptr;
    const int64_t waiting = stat ? int64_t{stat->getInt("teacher", 0)} + stat->getInt("student", 0) : 0;
    m_nWaitingApplies = waiting > 0 && waiting < 1000000 ? static_cast<int>(waiting) : 0;
    Finish(userData, stat ? kStatusOk : kStatusFailed);
}
