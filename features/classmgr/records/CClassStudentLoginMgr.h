#pragma once

#include "features/classmgr/records/CClassMgrUserInfo.h"
#include "features/classmgr/records/vqClassMgrRecord.h"
#include "features/classmgr/records/vqRecordList.h"

#include <string>

class vqHttpResponse;
class vqJson;

// One family member of a pupil in the sign-in statistics.
class CFamilyMembersLoginInfo : public CClassMgrUserInfo {
public:
    static CFamilyMembersLoginInfo* create(vqJson* json);
    bool ParseJson(vqJson* json);

    int m_nRelationMode = 0;
    std::string m_strRelationName;
};

// One row of the sign-in statistics: a pupil with its family, or a teacher of the school.
class CClassStudentLoginInfo : public CClassMgrUserInfo {
public:
    static CClassStudentLoginInfo* create(vqJson* json);
    bool ParseJson(vqJson* json);
    // A teacher row of the school statistics of that kind.
    bool ParseTeacherJson(vqJson* json, int kind);

    std::string m_strFirstLoginTime;
    int m_nDays = 0;
    int m_nLoginCount = 0;
    std::string m_strLastLoginTime;
    vqRecordList<CFamilyMembersLoginInfo> m_family;
};

// The sign-in statistics of one class's families (class mode) or of the school's teachers.
class CClassStudentLoginMgr : public vqClassMgrRecord {
public:
    void Clear();
    void RequestDaySummary(const std::string& day, const vqClassMgrCaller& caller);
    void RequestDayList(int kind, const std::string& day, const vqClassMgrCaller& caller);
    void RequestPeriodSummary(const std::string& start, const std::string& end,
                              const vqClassMgrCaller& caller);
    void RequestPeriodList(int kind, const std::string& start, const std::string& end,
                           const vqClassMgrCaller& caller);
    // The rows of a list reply into the list of the kind (1 to 3).
    void ParseList(vqJson* reply, int kind);
    // The rows of a kind; null for another kind.
    vqRecordList<CClassStudentLoginInfo>* ListOf(int kind);

    vqRecordList<CClassStudentLoginInfo> m_list1, m_list2, m_list3;
    bool m_bLoaded = false;
    int m_nClassId = 0;
    int m_nTotal = 0;
    int m_nLoggedIn = 0;
    int m_nNotLoggedIn = 0;
    int m_nFourth = 0;
    int m_nSchoolId = 0;
    bool m_bClassMode = true;

private:
    int SchoolId();
    void PostList(const char* path, vqHttpParams& params, int kind, const vqClassMgrCaller& caller);
    void OnDaySummaryReply(int status, vqHttpResponse* response, void* userData);
    void OnPeriodSummaryReply(int status, vqHttpResponse* response, void* userData);
    void OnListReply(int status, vqHttpResponse* response, void* userData);
};
