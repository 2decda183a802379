/*
 * Fills a group record from the platform's JSON and reads the ids of its pupils with a separate
 * request. The two are independent: ParseJson sets the member count but not the ids, and the list
 * reply sets the ids but not the count.
 */
#include "features/classmgr/records/CClassGroupInfo.h"

#include "base/vqHttpParams.h"
#include "features/classmgr/records/vqRecordParse.h"

CClassGroupInfo* CClassGroupInfo::create(vqJson* json) {
    return CreateRecordFrom<CClassGroupInfo>(json);
}

bool CClassGroupInfo::ParseJson(vqJson* json) {
    // Without JSON the fields keep their values; otherwise each one below is overwritten, a
    // missing key giving 0 or an empty text.
    if (!json)
        return false;
    m_nGroupId = json->getInt("squad_id", 0);
    m_strName = json->getString("name", "");
    m_nStatus = json->getInt("status", 0);
    m_nSchoolId = json->getInt("school_id", 0);
    m_nClassId = json->getInt("class_id", 0);
    m_nTeacherId = json->getInt("teacher_id", 0);
    m_nMemberCount = json->getInt("student_cnt", 0);
    return true;
}

// Name, status and the school, class and teacher ids keep their values.
void CClassGroupInfo::ResetAsNew() {
    m_nGroupId = -1;
    m_memberIds.clear();
    m_nMemberCount = 0;
    m_strMemberNames.clear();
}

void CClassGroupInfo::RequestMemberList(const vqClassMgrCaller& caller) {
    vqHttpParams params;
    params.addInt("sqdid", m_nGroupId);
    if (Post("/platform/classsquad/getsquadmemberlist", params,
             httpresponse_selector(CClassGroupInfo::OnMemberListReply), caller))
        m_nLastMemberRequest = LastRequestId();
}

void CClassGroupInfo::OnMemberListReply(int status, vqHttpResponse* response, void* userData) {
    // If requests 7 and 8 are out and 7 is answered last, 7 is below 8 and its ids are dropped.
    // Its caller still gets an answer, with an OK status.
    if (RequestIdOf(userData) < m_nLastMemberRequest) {
        Finish(userData, kStatusOk);
        return;
    }
    vqJson* reply = GoodReply(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // A failed list keeps the ids read before, which the pupil picker reads to leave members out.
    if (data)
        m_memberIds.clear();
    ForEachObjectIn(data, "squad_members",
                    [this](vqJson* member) { m_memberIds.push_back(member->getInt("user_id", 0)); });
    Finish(userData, data ? kStatusOk : kStatusFailed);
}
