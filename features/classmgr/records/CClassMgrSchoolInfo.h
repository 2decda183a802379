#pragma once

#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/vqClassMgrRecord.h"
#include "features/classmgr/records/vqRecordList.h"

#include <string>

class CClassMgrSchoolInfo;
class CClassMgrTeacherInfo;
class vqHttpResponse;
class vqJson;

// One grade of a school with its classes in class order.
class CClassMgrGradeInfo : public cocos2d::CCObject {
public:
    static CClassMgrGradeInfo* createForCode(int code);
    // Inserts the class in class order; a class of another grade or one already listed is not added.
    void AddClass(CClassMgrClassInfo* classInfo);

    int m_nCode = 0;
    std::string m_strName;
    vqRecordList<CClassMgrClassInfo> m_classes;
    CClassMgrSchoolInfo* m_pSchool = nullptr;  // not owned
};

// A school with its grades (ascending codes, each once) and teachers.
class CClassMgrSchoolInfo : public vqClassMgrRecord {
public:
    // A reply never makes more grades of one stage than this.
    static constexpr int kMaxGradesPerStage = 100;

    static CClassMgrSchoolInfo* createRetained();
    bool ParseJson(vqJson* json);
    void Clear();
    CClassMgrGradeInfo* FindGrade(int code) const;
    // Files the class of the object under its grade, making the grade when it is missing.
    void AddClass(vqJson* json);

    void RequestSchoolInfo(const vqClassMgrCaller& caller);
    // merge 0 with a caller first empties the grades, so grades without classes in the reply go.
    void RequestClassList(const vqClassMgrCaller& caller, int merge);
    void RequestTeacherList(const vqClassMgrCaller& caller);
    // A new class in the grade: "class_no" when the typed text is a class number, else "custom_name". The
    // caller hears 200 when a reply was read (its result, message and class are kept below), 400 when
    // none arrived. False when nothing was sent.
    bool RequestCreateClass(int gradeCode, const std::string& typed, const vqClassMgrCaller& caller);

    int m_nZoneId = 0;
    std::string m_strName;
    vqRecordList<CClassMgrGradeInfo> m_grades;
    vqRecordList<CClassMgrTeacherInfo> m_teachers;
    bool m_bTeachersLoaded = false;
    bool m_bClassesLoaded = false;
    bool m_bInfoLoaded = false;
    // The last creation's reply: its result, its message and the class made (null when it named none).
    int m_nCreateResult = -1;
    std::string m_strCreateMessage;
    CClassMgrClassInfo* m_pCreatedClass = nullptr;  // retained

    ~CClassMgrSchoolInfo() override;

private:
    // The grade of the code, made and inserted in order when missing.
    CClassMgrGradeInfo* GradeFor(int code);
    void OnSchoolInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnClassListReply(int status, vqHttpResponse* response, void* userData);
    void OnTeacherListReply(int status, vqHttpResponse* response, void* userData);
    void OnCreateClassReply(int status, vqHttpResponse* response, void* userData);
};

// The first grade code of a school stage (by its bit); 0 for an unknown bit.
int GetGradeBaseCode(int stageBit);
// The grade's name: "@class_mgr_grade<code>" of the text tables.
void GetGradeName(std::string* out, int code);
// Whether a goes after b in a grade's class order: numbered classes first by number, then by name bytes.
bool ClassOrdersAfter(const CClassMgrClassInfo* a, const CClassMgrClassInfo* b);
