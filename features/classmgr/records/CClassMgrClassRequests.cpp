// The member, fact, join and import requests of a class record.
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/CClassMgrTeacherInfo.h"
#include "features/classmgr/records/vqRecordParse.h"
#include "features/classmgr/vqClassMgrRights.h"
#include "runtime/vqReplyChecks.h"

namespace {

// The field the member, fact and join requests share. The import sends the same id under
// "class_id" and builds its own fields.
vqHttpParams ZoneField(int zoneId) {
    vqHttpParams params;
    params.addUInt("zone_id", static_cast<unsigned>(zoneId));
    return params;
}

}  // namespace

void CClassMgrClassInfo::RequestTeacherList(const vqClassMgrCaller& caller) {
    // Down while the request is out, up again with any reply, even a failed one. The flag tells
    // that an answer came, not that the teachers are known.
    m_bTeachersLoaded = false;
    vqHttpParams params = ZoneField(m_nZoneId);
    Post("/platform/class/getteacherlist", params,
         httpresponse_selector(CClassMgrClassInfo::OnTeacherListReply), caller);
}

void CClassMgrClassInfo::OnTeacherListReply(int status, vqHttpResponse* response, void* userData) {
    m_bTeachersLoaded = true;
    m_bITeach = false;
    // Emptied before the reply is checked, so a failed reply leaves no teachers, while
    // m_nTeacherCount keeps its earlier value.
    m_teachers.clear();
    vqJson* reply = GoodReply(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data) {
        // A failed reply keeps what was known of the user's management right.
        Finish(userData, kStatusFailed);
        return;
    }
    // Gathered in a local and stored only after the whole list is read, so the early return above
    // leaves m_bIManage untouched. m_bITeach has no such protection: it is already reset by then.
    bool manages = false;
    const int me = vqClassMgrRights::GetLoginUserId();
    ForEachObjectIn(data, "teachers", [&](vqJson* element) {
        CClassMgrTeacherInfo* teacher = CClassMgrTeacherInfo::create(element);
        if (!teacher)
            return;
        m_teachers.push_back(teacher);
        // The id test on me keeps a login id of 0 from matching a teacher whose id was read as 0.
        // The role is a set of bits, and one entry of the user with the manager bit is enough,
        // even if another entry lacks it.
        if (me != 0 && teacher->m_nId == me) {
            m_bITeach = true;
            manages = manages || (teacher->m_nRole & CClassMgrUserInfo::kManagerRoleBit) != 0;
        }
    });
    // A right taken away on the platform is taken away here too.
    m_bIManage = manages;
    // Counts the records made, so it agrees with the list even where ParseJson had read another
    // number.
    m_nTeacherCount = static_cast<int>(m_teachers.size());
    Finish(userData, kStatusOk);
}

void CClassMgrClassInfo::RequestStudentList(const vqClassMgrCaller& caller) {
    vqHttpParams params = ZoneField(m_nZoneId);
    Post("/platform/class/getstudentlist", params,
         httpresponse_selector(CClassMgrClassInfo::OnStudentListReply), caller);
}

void CClassMgrClassInfo::OnStudentListReply(int status, vqHttpResponse* response, void* userData) {
    m_bPupilsLoaded = true;
    m_pupils.clear();
    vqJson* reply = GoodReply(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    ForEachObjectIn(data, "students", [this](vqJson* element) {
        if (CClassMgrStudentInfo* pupil = CClassMgrStudentInfo::create(element))
            m_pupils.push_back(pupil);
    });
    // Only a reply with data changes the count. After a failed one the list is empty but the
    // earlier number still stands, so the two can differ.
    if (data)
        m_nStudentCount = static_cast<int>(m_pupils.size());
    Finish(userData, data ? kStatusOk : kStatusFailed);
}

void CClassMgrClassInfo::RequestParentList(const vqClassMgrCaller& caller) {
    vqHttpParams params = ZoneField(m_nZoneId);
    Post("/platform/class/getparentlist", params,
         httpresponse_selector(CClassMgrClassInfo::OnParentListReply), caller);
}

// Works like the pupil list, but there is no loaded flag for parents: the status given to Finish
// is the only sign that a reply came.
void CClassMgrClassInfo::OnParentListReply(int status, vqHttpResponse* response, void* userData) {
    m_parents.clear();
    vqJson* reply = GoodReply(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    ForEachObjectIn(data, "parents", [this](vqJson* element) {
        if (CClassMgrParentInfo* parent = CClassMgrParentInfo::create(element))
            m_parents.push_back(parent);
    });
    if (data)
        m_nParentCount = static_cast<int>(m_parents.size());
    Finish(userData, data ? kStatusOk : kStatusFailed);
}

void CClassMgrClassInfo::RequestClassInfo(const vqClassMgrCaller& caller) {
    vqHttpParams params = ZoneField(m_nZoneId);
    Post("/platform/class/getclassinfo", params, httpresponse_selector(CClassMgrClassInfo::OnClassInfoReply),
         caller);
}

void CClassMgrClassInfo::OnClassInfoReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = GoodReply(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    vqJson* info = data ? data->getObject("class_info", false) : nullptr;
    // A reply about another class must not fill this one: the user would confirm one class and join another.
    const bool thisClass = info && info->getInt("zone_id", 0) == m_nZoneId;
    if (thisClass)
        ParseJson(info);
    Finish(userData, thisClass ? kStatusOk : kStatusFailed);
}

void CClassMgrClassInfo::RequestApplyJoin(const vqClassMgrCaller& caller) {
    vqHttpParams params = ZoneField(m_nZoneId);
    Post("/platform/class/applyjoinclass", params,
         httpresponse_selector(CClassMgrClassInfo::OnApplyJoinReply), caller);
}

void CClassMgrClassInfo::OnApplyJoinReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // Written on failure too, so the value of an earlier application does not linger. 0 can
    // therefore mean a failed reply, a missing field or an application not admitted at once; the
    // status separates the first case from the others.
    m_nAutoAdmit = reply ? reply->getChildInt("data", "auto_admit", 0) : 0;
    Finish(userData, reply ? kStatusOk : kStatusFailed);
}

bool CClassMgrClassInfo::RequestImportStudents(const std::string& fileName, const vqClassMgrCaller& caller) {
    vqHttpParams params;
    params.addUInt("class_id", static_cast<unsigned>(m_nZoneId));
    params.add("filename", fileName.c_str());
    // Passes its own timeout of 60 seconds, which the other requests here leave to Post. The
    // result of Post goes back to the caller, so a request that was not sent can be noticed.
    return Post("/platform/import/importstudentexceltoclass", params,
                httpresponse_selector(CClassMgrClassInfo::OnImportReply), caller, kImportTimeoutSeconds);
}

void CClassMgrClassInfo::OnImportReply(int status, vqHttpResponse* response, void* userData) {
    // Rows of an earlier import go first, whatever the reply says, so the list never mixes two
    // imports.
    m_importResults.clear();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    ForEachObjectIn(data, "result", [this](vqJson* element) {
        if (CClassStudentImportResultInfo* row = CClassStudentImportResultInfo::create(element))
            m_importResults.push_back(row);
    });
    // Success means that "data" came back. The codes of the single rows are not looked at here;
    // they stay in m_nCode and m_strMessage of each row.
    Finish(userData, data ? kStatusOk : kStatusFailed);
}
