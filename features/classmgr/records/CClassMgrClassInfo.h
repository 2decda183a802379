#pragma once

#include "features/classmgr/records/CClassMgrUserInfo.h"
#include "features/classmgr/records/vqClassMgrRecord.h"
#include "features/classmgr/records/vqRecordList.h"

#include <cstdint>
#include <string>
#include <vector>

class CClassGroupInfo;
class CClassMgrGradeInfo;
class CClassMgrTeacherInfo;
class vqHttpResponse;
class vqJson;

// One row of a bulk pupil import.
class CClassStudentImportResultInfo : public cocos2d::CCObject {
public:
    static CClassStudentImportResultInfo* create(vqJson* json);
    bool ParseJson(vqJson* json);

    int m_nUserId = 0;
    std::string m_strName;
    int m_nGender = 0;
    std::string m_strFatherPhone, m_strMotherPhone, m_strOtherPhone;
    int m_nCode = 0;
    std::string m_strMessage;
};

// One class as class management knows it: its facts, its member lists, its groups and the requests that
// fill them.
class CClassMgrClassInfo : public vqClassMgrRecord {
public:
    // The admit modes the detail screen switches between.
    static constexpr int kAdmitChecked = 4;
    static constexpr int kAdmitUnchecked = 2;
    static constexpr int kImportTimeoutSeconds = 60;

    CClassMgrClassInfo();
    ~CClassMgrClassInfo() override;
    // Autoreleased and retained once more: the caller owns one reference.
    static CClassMgrClassInfo* createRetained();
    static CClassMgrClassInfo* createWithJson(vqJson* json);

    bool ParseJson(vqJson* json);
    void Clear();
    // I manage it, I head it, or I hold the class-management power.
    bool CanManage() const;

    // Members and facts (the reply fills the record; the screen hears 200 or 400).
    void RequestTeacherList(const vqClassMgrCaller& caller);
    void RequestStudentList(const vqClassMgrCaller& caller);
    void RequestParentList(const vqClassMgrCaller& caller);
    void RequestClassInfo(const vqClassMgrCaller& caller);
    void RequestApplyJoin(const vqClassMgrCaller& caller);
    // False without an API client.
    bool RequestImportStudents(const std::string& fileName, const vqClassMgrCaller& caller);

    // Groups (squads); the changing ones drop the class's entry of the group cache first.
    void RequestSquadCount(const vqClassMgrCaller& caller);
    void RequestSquadList(const vqClassMgrCaller& caller);
    void RequestCreateSquad(const std::string& name, const vqClassMgrCaller& caller);
    void RequestAddSquadMembers(int groupId, const std::vector<int>& pupilIds,
                                const vqClassMgrCaller& caller);
    void RequestRemoveSquadMembers(int groupId, const std::vector<int>& pupilIds,
                                   const vqClassMgrCaller& caller);
    void RequestRenameSquad(int groupId, const std::string& name, const vqClassMgrCaller& caller);
    void RequestDeleteSquads(const std::vector<int>& groupIds, const vqClassMgrCaller& caller);
    // The group ids as the platform takes them: "[3,5,8]", "[]" when empty.
    static std::string IdListText(const std::vector<int>& ids);
    // The teacher whose groups are asked for: the signed-in user unless set.
    int GetGroupTeacherId();

    int m_nZoneId = 0;
    int m_nStudentCount = 0;
    int m_nTeacherCount = 0;
    int m_nParentCount = 0;
    std::string m_strName;
    int m_nHeadTeacherId = 0;
    int m_nGrade = 0;
    int m_nSchoolZoneId = 0;
    std::string m_strDisplayName;
    uint32_t m_nClassNo = 0;
    bool m_bIManage = false;
    int m_nAdmitMode = 0;
    int m_nGroupCount = 0;
    bool m_bITeach = false;
    vqRecordList<CClassMgrTeacherInfo> m_teachers;
    vqRecordList<CClassMgrStudentInfo> m_pupils;
    vqRecordList<CClassMgrParentInfo> m_parents;
    vqRecordList<CClassGroupInfo> m_groups;
    int m_nGroupTeacherId = 0;
    CClassGroupInfo* m_pNewGroup = nullptr;  // one reference
    vqRecordList<CClassStudentImportResultInfo> m_importResults;
    CClassMgrGradeInfo* m_pGrade = nullptr;  // not owned
    bool m_bTeachersLoaded = false;
    bool m_bPupilsLoaded = false;
    // "data"."auto_admit" of the last accepted join application: not 0 when the user is in at once.
    int m_nAutoAdmit = 0;

private:
    void OnTeacherListReply(int status, vqHttpResponse* response, void* userData);
    void OnStudentListReply(int status, vqHttpResponse* response, void* userData);
    void OnParentListReply(int status, vqHttpResponse* response, void* userData);
    void OnClassInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnApplyJoinReply(int status, vqHttpResponse* response, void* userData);
    void OnImportReply(int status, vqHttpResponse* response, void* userData);
    void OnSquadCountReply(int status, vqHttpResponse* response, void* userData);
    void OnSquadListReply(int status, vqHttpResponse* response, void* userData);
    void OnCreateSquadReply(int status, vqHttpResponse* response, void* userData);
    void OnSquadChangeReply(int status, vqHttpResponse* response, void* userData);
    void PostSquadChange(const char* path, vqHttpParams& params, const vqClassMgrCaller& caller);
};

// The class number a typed name stands for: the digits followed by exactly the "@class_mgr_class_info3"
// text; 0 for anything else.
uint32_t ParseClassNumber(const std::string& text);
