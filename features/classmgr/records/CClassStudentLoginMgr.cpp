#include "features/classmgr/records/CClassStudentLoginMgr.h"

#include "base/vqHttpParams.h"
#include "base/vqJsonNode.h"
#include "features/classmgr/records/vqRecordParse.h"
#include "features/classmgr/vqClassMgrRights.h"

#include <string>
#include <vector>

namespace {

// Counts shown to the user are never negative.
int CountOf(vqJson* data, const char* key) {
    const int value = data->getInt(key, 0);
    return value < 0 ? 0 : value;
}

}  // namespace

CFamilyMembersLoginInfo* CFamilyMembersLoginInfo::create(vqJson* json) {
    return CreateRecordFrom<CFamilyMembersLoginInfo>(json);
}

bool CFamilyMembersLoginInfo::ParseJson(vqJson* json) {
    if (!json)
        return false;
    m_nId = json->getInt("parent_id", 0);
    m_strLoginName = json->getString("phone_no", "");
    m_strName = json->getString("parent_name", "");
    m_nRelationMode = json->getInt("relation_mode", 0);
    m_strRelationName = json->getString("relation_mode_name", "");
    return true;
}

CClassStudentLoginInfo* CClassStudentLoginInfo::create(vqJson* json) {
    return CreateRecordFrom<CClassStudentLoginInfo>(json);
}

bool CClassStudentLoginInfo::ParseJson(vqJson* json) {
    m_family.clear();
    if (!json)
        return false;
    m_nId = json->getInt("student_id", 0);
    m_strLoginName = json->getString("student_loginname", "");
    m_strName = json->getString("student_name", "");
    m_strFirstLoginTime = json->getString("family_today_first_login_time", "");
    if (m_strFirstLoginTime.empty())
        m_strFirstLoginTime = json->getString("family_first_login_time", "");
    m_nDays = CountOf(json, "days_cnt");
    m_nLoginCount = CountOf(json, "cnt_login");
    m_strLastLoginTime = json->getString("family_last_login_time", "");
    ForEachObjectIn(json, "parents", [this](vqJson* element) {
        if (CFamilyMembersLoginInfo* member = CFamilyMembersLoginInfo::create(element))
            m_family.push_back(member);
    });
    return true;
}

bool CClassStudentLoginInfo::ParseTeacherJson(vqJson* json, int kind) {
    m_family.clear();
    if (!json)
        return false;
    if (kind == 1) {
        m_nId = json->getInt("user_id", 0);
        if (vqJson* teacher = json->getObject("teacher", false)) {
            m_strLoginName = teacher->getString("phone_no", "");
            m_strName = teacher->getString("uname", "");
        }
        m_nDays = CountOf(json, "days_cnt");
        m_nLoginCount = CountOf(json, "cnt_login");
    } else if (kind == 2 || kind == 3) {
        m_nId = json->getInt("user_id", 0);
        m_strLoginName = json->getString("phone_no", "");
        m_strName = json->getString("uname", "");
    }
    return true;
}

// The counts go with the lists, so a new period never shows the counts of the one before.
void CClassStudentLoginMgr::Clear() {
    m_bLoaded = false;
    m_nTotal = m_nLoggedIn = m_nNotLoggedIn = m_nFourth = 0;
    m_list1.clear();
    m_list2.clear();
    m_list3.clear();
}

vqRecordList<CClassStudentLoginInfo>* CClassStudentLoginMgr::ListOf(int kind) {
    switch (kind) {
        case 1:
            return &m_list1;
        case 2:
            return &m_list2;
        case 3:
            return &m_list3;
        default:
            return nullptr;
    }
}

int CClassStudentLoginMgr::SchoolId() {
    if (m_nSchoolId == 0)
        m_nSchoolId = vqClassMgrRights::GetSchoolZoneId();
    return m_nSchoolId;
}

void CClassStudentLoginMgr::RequestDaySummary(const std::string& day, const vqClassMgrCaller& caller) {
    vqHttpParams params;
    params.addUInt("class_id", static_cast<unsigned>(m_nClassId));
    params.add("sql_date", day.c_str());
    Post("/platform/class/todayloginstat", params,
         httpresponse_selector(CClassStudentLoginMgr::OnDaySummaryReply), caller);
}

void CClassStudentLoginMgr::OnDaySummaryReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = GoodReply(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (reply) {
        m_nTotal = m_nLoggedIn = m_nNotLoggedIn = m_nFourth = 0;
    }
    if (data) {
        m_nTotal = CountOf(data, "family_cnt");
        m_nLoggedIn = CountOf(data, "family_today_login_cnt");
        m_nNotLoggedIn = CountOf(data, "family_today_unlogin_cnt");
        m_nFourth = CountOf(data, "family_unlogin_cnt");
    }
    Finish(userData, data ? kStatusOk : kStatusFailed);
}

void CClassStudentLoginMgr::RequestPeriodSummary(const std::string& start, const std::string& end,
                                                 const vqClassMgrCaller& caller) {
    vqHttpParams params;
    if (m_bClassMode)
        params.addUInt("class_id", static_cast<unsigned>(m_nClassId));
    else
        params.addUInt("school_id", static_cast<unsigned>(SchoolId()));
    params.add("start_date", start.c_str());
    params.add("end_date", end.c_str());
    Post(m_bClassMode ? "/platform/class/clslogindaystat" : "/platform/school/schtchlogindaystat", params,
         httpresponse_selector(CClassStudentLoginMgr::OnPeriodSummaryReply), caller);
}

void CClassStudentLoginMgr::OnPeriodSummaryReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = GoodReply(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (reply) {
        m_nTotal = m_nLoggedIn = m_nNotLoggedIn = m_nFourth = 0;
    }
    if (data && m_bClassMode) {
        m_nTotal = CountOf(data, "family_cnt");
        m_nLoggedIn = CountOf(data, "family_login_cnt");
        m_nNotLoggedIn = CountOf(data, "family_unlogin_cnt");
    } else if (data) {
        m_nTotal = CountOf(data, "teacher_cnt");
        m_nLoggedIn = CountOf(data, "days_login_cnt");
        m_nNotLoggedIn = CountOf(data, "days_unlogin_cnt");
        m_nFourth = CountOf(data, "unlogin_cnt");
    }
    Finish(userData, data ? kStatusOk : kStatusFailed);
}

void CClassStudentLoginMgr::RequestDayList(int kind, const std::string& day, const vqClassMgrCaller& caller) {
    vqHttpParams params;
    if (m_bClassMode) {
        params.addInt("sql_type", kind);
        params.addUInt("class_id", static_cast<unsigned>(m_nClassId));
        params.add("sql_date", day.c_str());
    } else {
        params.addUInt("school_id", static_cast<unsigned>(SchoolId()));
    }
    PostList(m_bClassMode ? "/platform/class/todaylogindaily" : "/platform/school/schtchunlogin", params,
             kind, caller);
}

void CClassStudentLoginMgr::RequestPeriodList(int kind, const std::string& start, const std::string& end,
                                              const vqClassMgrCaller& caller) {
    vqHttpParams params;
    params.addInt("sql_type", kind);
    if (m_bClassMode)
        params.addUInt("class_id", static_cast<unsigned>(m_nClassId));
    else
        params.addUInt("school_id", static_cast<unsigned>(SchoolId()));
    params.add("start_date", start.c_str());
    params.add("end_date", end.c_str());
    PostList(m_bClassMode ? "/platform/class/clslogindailydays" : "/platform/school/schtchlogindailydays",
             params, kind, caller);
}

void CClassStudentLoginMgr::PostList(const char* path, vqHttpParams& params, int kind,
                                     const vqClassMgrCaller& caller) {
    if (vqRecordList<CClassStudentLoginInfo>* list = ListOf(kind))
        list->clear();
    vqClassMgrCaller asked = caller;
    asked.userValue = kind;
    Post(path, params, httpresponse_selector(CClassStudentLoginMgr::OnListReply), asked);
}

void CClassStudentLoginMgr::OnListReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = GoodReply(status, response);
    const vqClassMgrCaller* caller = CallerOf(userData);
    if (reply && caller)
        ParseList(reply, caller->userValue);
    Finish(userData, reply ? kStatusOk : kStatusFailed);
}

void CClassStudentLoginMgr::ParseList(vqJson* reply, int kind) {
    vqRecordList<CClassStudentLoginInfo>* list = ListOf(kind);
    if (!list)
        return;
    ForEachObjectIn(reply, "data", [&](vqJson* element) {
        if (m_bClassMode) {
            if (CClassStudentLoginInfo* row = CClassStudentLoginInfo::create(element))
                list->push_back(row);
            return;
        }
        auto* row = new CClassStudentLoginInfo();
        if (row->ParseTeacherJson(element, kind))
            list->push_back(row);
        row->release();
    });
    m_bLoaded = true;
}
