/*
 * Keeps a school as a tree of grades in ascending code order, each with its sorted classes, beside
 * the teacher list and the outcome of the last class creation. Grades come from two replies:
 * school info makes them from a count per stage, and the class list makes those its classes need.
 * Both go through GradeFor, which keeps the codes sorted and unique. The requests send m_nZoneId,
 * so it must be set first, and each handler stores its reply before it calls Finish, so the caller
 * finds the record already updated.
 */
#include "features/classmgr/records/CClassMgrSchoolInfo.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/records/CClassMgrTeacherInfo.h"
#include "features/classmgr/records/vqRecordParse.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

struct StageBase {
    int bit;
    int base;
};
// The bases do not rise with the bits (8 gives 31, 16 gives 21), so a base has to be looked up and
// cannot be computed.
constexpr StageBase kStageBases[] = {{1, 101}, {2, 1}, {4, 11}, {8, 31}, {16, 21}, {32, 201}};

// A whole decimal number of the text; 0 for anything else.
int DecimalOf(const char* text) {
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // strtol stops at the first character that is no digit, so "4a" leaves end on the "a" and
    // gives 0. A number too big for long comes back as the largest long and fails the limit of
    // 1048576, which also makes the cast to int lossless.
    return *end == '\0' && value > 0 && value <= 1 << 20 ? static_cast<int>(value) : 0;
}

}  // namespace

int GetGradeBaseCode(int stageBit) {
    for (const StageBase& stage : kStageBases) {
        if (stage.bit == stageBit)
            return stage.base;
    }
    return 0;
}

void GetGradeName(std::string* out, int code) {
    const std::string key = "@class_mgr_grade" + std::to_string(code);
    *out = GetRscString(key.c_str(), "");
}

bool ClassOrdersAfter(const CClassMgrClassInfo* a, const CClassMgrClassInfo* b) {
    // Compared as numbers, so 10 goes after 3, where a comparison of the texts would put "10"
    // first.
    if (a->m_nClassNo != 0 && b->m_nClassNo != 0)
        return a->m_nClassNo > b->m_nClassNo;
    // Just one of the two has a number here, and a goes after b when a is the one without.
    if ((a->m_nClassNo != 0) != (b->m_nClassNo != 0))
        return a->m_nClassNo == 0;
    return a->m_strDisplayName.compare(b->m_strDisplayName) > 0;
}

CClassMgrGradeInfo* CClassMgrGradeInfo::createForCode(int code) {
    auto* grade = new CClassMgrGradeInfo();
    grade->m_nCode = code;
    GetGradeName(&grade->m_strName, code);
    grade->autorelease();
    return grade;
}

void CClassMgrGradeInfo::AddClass(CClassMgrClassInfo* classInfo) {
    if (!classInfo || classInfo->m_nGrade != m_nCode)
        return;
    size_t at = 0;
    for (; at < m_classes.size(); ++at) {
        if (m_classes[at]->m_nZoneId == classInfo->m_nZoneId)
            return;
        // Stops at the first class that belongs behind the new one: with 1, 3 and 5 listed, class
        // 4 stops at 5 and goes in at index 2. Equal classes do not stop the loop, so the new one
        // lands behind them, and without any stop it is appended.
        if (ClassOrdersAfter(m_classes[at], classInfo))
            break;
    }
    m_classes.insert(at, classInfo);
    classInfo->m_pGrade = this;
}

CClassMgrSchoolInfo* CClassMgrSchoolInfo::createRetained() {
    auto* school = new CClassMgrSchoolInfo();
    school->autorelease();
    school->retain();
    return school;
}

CClassMgrGradeInfo* CClassMgrSchoolInfo::FindGrade(int code) const {
    for (CClassMgrGradeInfo* grade : m_grades) {
        if (grade->m_nCode == code)
            return grade;
    }
    return nullptr;
}

CClassMgrGradeInfo* CClassMgrSchoolInfo::GradeFor(int code) {
    size_t at = 0;
    while (at < m_grades.size() && m_grades[at]->m_nCode < code)
        ++at;
    // The codes ascend, so looking at the stopping place is enough to know whether the grade
    // exists. With 1, 2 and 4 listed, code 3 stops at index 2, finds 4 and is inserted before it.
    if (at < m_grades.size() && m_grades[at]->m_nCode == code)
        return m_grades[at];
    CClassMgrGradeInfo* grade = CClassMgrGradeInfo::createForCode(code);
    grade->m_pSchool = this;
    m_grades.insert(at, grade);
    return grade;
}

bool CClassMgrSchoolInfo::ParseJson(vqJson* json) {
    // Set even for a null object. OnSchoolInfoReply calls this only when it has the object, so a
    // failed request does not raise this flag, unlike the class and teacher flags.
    m_bInfoLoaded = true;
    if (!json)
        return false;
    m_nZoneId = json->getInt("zone_id", 0);
    m_strName = json->getString("name", "");
    vqJson* grades = json->getObject("grades", false);
    for (int i = 0; vqJsonNode* stage = grades ? grades->getNodeAt(i) : nullptr; ++i) {
        // Each key is a stage bit and each value the number of grades in it; entries whose value
        // is not an integer are skipped.
        if (stage->kind != vqJsonNode::kInt && stage->kind != vqJsonNode::kInt64)
            continue;
        const int base = GetGradeBaseCode(DecimalOf(stage->key));
        const int count =
            static_cast<int>(std::clamp<int64_t>(stage->getNumberAsInt64(), 0, kMaxGradesPerStage));
        // Key "4" with value 3 gives the base 11 and the grades 11, 12 and 13. Grades already
        // present are found again and keep their classes.
        for (int g = 0; g < count; ++g)
            GradeFor(base + g);
    }
    return true;
}

void CClassMgrSchoolInfo::Clear() {
    m_bTeachersLoaded = false;
    m_grades.clear();
    m_teachers.clear();
}

void CClassMgrSchoolInfo::AddClass(vqJson* json) {
    // The grade is looked up by the class's own code, so the grade test in
    // CClassMgrGradeInfo::AddClass passes.
    if (CClassMgrClassInfo* classInfo = CClassMgrClassInfo::createWithJson(json))
        GradeFor(classInfo->m_nGrade)->AddClass(classInfo);
}

void CClassMgrSchoolInfo::RequestSchoolInfo(const vqClassMgrCaller& caller) {
    vqHttpParams params;
    params.addUInt("zone_id", static_cast<unsigned>(m_nZoneId));
    Post("/platform/school/getschoolinfo", params,
         httpresponse_selector(CClassMgrSchoolInfo::OnSchoolInfoReply), caller);
}

void CClassMgrSchoolInfo::OnSchoolInfoReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = GoodReply(status, response);
    vqJson* info = reply ? reply->getObjectPath("data", "school_info", false) : nullptr;
    if (info)
        ParseJson(info);
    Finish(userData, info ? kStatusOk : kStatusFailed);
}

void CClassMgrSchoolInfo::RequestClassList(const vqClassMgrCaller& caller, int merge) {
    m_bClassesLoaded = false;
    // The caller is copied because merge has to travel with the request: OnClassListReply reads it
    // back from userValue.
    vqClassMgrCaller asked = caller;
    asked.userValue = merge;
    vqHttpParams params;
    params.addUInt("zone_id", static_cast<unsigned>(m_nZoneId));
    Post("/platform/school/getclasslist", params,
         httpresponse_selector(CClassMgrSchoolInfo::OnClassListReply), asked);
}

void CClassMgrSchoolInfo::OnClassListReply(int status, vqHttpResponse* response, void* userData) {
    m_bClassesLoaded = true;
    const vqClassMgrCaller* caller = CallerOf(userData);
    // Happens before the reply is checked, so with merge 0 a failed reply leaves the school
    // without grades. Without a caller or its screen the reply is merged into what is there.
    if (caller && caller->screen && caller->userValue == 0)
        m_grades.clear();
    vqJson* reply = GoodReply(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    ForEachObjectIn(data, "classes", [this](vqJson* element) { AddClass(element); });
    Finish(userData, data ? kStatusOk : kStatusFailed);
}

void CClassMgrSchoolInfo::RequestTeacherList(const vqClassMgrCaller& caller) {
    m_bTeachersLoaded = false;
    vqHttpParams params;
    params.addUInt("zone_id", static_cast<unsigned>(m_nZoneId));
    Post("/platform/school/getteacherlist", params,
         httpresponse_selector(CClassMgrSchoolInfo::OnTeacherListReply), caller);
}

void CClassMgrSchoolInfo::OnTeacherListReply(int status, vqHttpResponse* response, void* userData) {
    m_bTeachersLoaded = true;
    m_teachers.clear();
    vqJson* reply = GoodReply(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    ForEachObjectIn(data, "teachers", [this](vqJson* element) {
        if (CClassMgrTeacherInfo* teacher = CClassMgrTeacherInfo::create(element))
            m_teachers.push_back(teacher);
    });
    Finish(userData, data ? kStatusOk : kStatusFailed);
}

CClassMgrSchoolInfo::~CClassMgrSchoolInfo() {
    CC_SAFE_RELEASE(m_pCreatedClass);
}

bool CClassMgrSchoolInfo::RequestCreateClass(int gradeCode, const std::string& typed,
                                             const vqClassMgrCaller& caller) {
    vqHttpParams params;
    params.addUInt("zone_id", static_cast<unsigned>(m_nZoneId));
    // "12" followed by the suffix is sent as "class_no" 12, while a bare "12" goes out as
    // "custom_name".
    if (const uint32_t number = ParseClassNumber(typed); number >= 1)
        params.addUInt("class_no", number);
    else
        params.add("custom_name", typed.c_str());
    params.addUInt("grade", static_cast<unsigned>(gradeCode));
    return Post("/platform/class/createclass", params,
                httpresponse_selector(CClassMgrSchoolInfo::OnCreateClassReply), caller);
}

void CClassMgrSchoolInfo::OnCreateClassReply(int status, vqHttpResponse* response, void* userData) {
    // Result, message and class of the previous creation are replaced on every reply, so nothing
    // old survives a failure. Releasing first gives back the reference taken by the retain below.
    CC_SAFE_RELEASE_NULL(m_pCreatedClass);
    m_strCreateMessage.clear();
    vqJson* reply = ParsedReply(status, response);
    m_nCreateResult = reply ? reply->getInt("result", -1) : -1;
    if (reply) {
        m_strCreateMessage = reply->getString("msg", "");
        vqJson* info = m_nCreateResult == 0 ? reply->getObjectPath("data", "class_info", false) : nullptr;
        if ((m_pCreatedClass = CClassMgrClassInfo::createWithJson(info)))
            m_pCreatedClass->retain();
    }
    // A creation the platform refused still ends with kStatusOk, since its reply was read. The
    // caller must look at m_nCreateResult, which is 0 on success and -1 when the reply or its
    // "result" is missing.
    Finish(userData, reply ? kStatusOk : kStatusFailed);
}
