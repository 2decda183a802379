/*
 * Reads class records and bulk import rows out of JSON and answers small questions about a class:
 * who may manage it, whose groups to ask for, which number a typed name holds. ParseJson
 * overwrites the facts and leaves the member lists and groups alone, so OnClassInfoReply can
 * refresh a filled record in place. Clear does the reverse: it empties the lists and keeps the
 * facts.
 */
#include "features/classmgr/records/CClassMgrClassInfo.h"

#include "features/classmgr/records/CClassGroupInfo.h"
#include "features/classmgr/records/CClassMgrTeacherInfo.h"
#include "features/classmgr/records/vqRecordParse.h"
#include "features/classmgr/vqClassMgrRights.h"
#include "runtime/vqTextTables.h"

#include <string>

CClassStudentImportResultInfo* CClassStudentImportResultInfo::create(vqJson* json) {
    return CreateRecordFrom<CClassStudentImportResultInfo>(json);
}

bool CClassStudentImportResultInfo::ParseJson(vqJson* json) {
    if (!json)
        return false;
    m_nUserId = json->getInt("user_id", 0);
    m_strName = json->getString("name", "");
    m_nGender = json->getInt("gender", 0);
    m_strFatherPhone = TextOrNumberOf(json, "father_phone");
    m_strMotherPhone = TextOrNumberOf(json, "mother_phone");
    m_strOtherPhone = TextOrNumberOf(json, "other_phone");
    m_nCode = json->getInt("code", 0);
    m_strMessage = json->getString("msg", "");
    return true;
}

CClassMgrClassInfo::CClassMgrClassInfo() = default;

CClassMgrClassInfo::~CClassMgrClassInfo() {
    // OnCreateSquadReply makes this group with new and does not autorelease it, so the reference
    // given back here is the one that new created.
    CC_SAFE_RELEASE(m_pNewGroup);
}

CClassMgrClassInfo* CClassMgrClassInfo::createRetained() {
    auto* record = new CClassMgrClassInfo();
    record->autorelease();
    record->retain();
    return record;
}

CClassMgrClassInfo* CClassMgrClassInfo::createWithJson(vqJson* json) {
    return CreateRecordFrom<CClassMgrClassInfo>(json);
}

bool CClassMgrClassInfo::ParseJson(vqJson* json) {
    if (!json)
        return false;
    m_nZoneId = json->getInt("zone_id", 0);
    m_nStudentCount = json->getInt("student_count", 0);
    m_nTeacherCount = json->getInt("teacher_count", 0);
    m_nParentCount = json->getInt("parent_count", 0);
    m_strName = json->getString("name", "");
    m_nHeadTeacherId = json->getInt("headmaster_user_id", 0);
    m_nGrade = json->getInt("grade", 0);
    m_nSchoolZoneId = json->getInt("school_zone_id", 0);
    m_nClassNo = static_cast<uint32_t>(json->getInt("class_no", 0));
    m_nAdmitMode = json->getInt("admit_mode", 0);
    // A numbered class gets its display name from the text table; "custom_name" is read only when
    // "class_no" is 0 or missing.
    if (m_nClassNo != 0)
        FormatRscString(&m_strDisplayName, "@class_mgr_class_info", m_nClassNo);
    else
        m_strDisplayName = json->getString("custom_name", "");
    return true;
}

void CClassMgrClassInfo::Clear() {
    m_bTeachersLoaded = false;
    m_teachers.clear();
    m_pupils.clear();
    m_parents.clear();
    m_importResults.clear();
    m_groups.clear();
    CC_SAFE_RELEASE_NULL(m_pNewGroup);
}

bool CClassMgrClassInfo::CanManage() const {
    const int me = vqClassMgrRights::GetLoginUserId();
    // A record without a head teacher holds 0, so without the test on me a login id of 0 would
    // count as heading it.
    return m_bIManage || (me != 0 && m_nHeadTeacherId == me) || vqClassMgrRights::HasClassManagePower();
}

int CClassMgrClassInfo::GetGroupTeacherId() {
    // 0 means unset. The first call stores the login id, and later calls return the stored id
    // without asking again.
    if (m_nGroupTeacherId == 0)
        m_nGroupTeacherId = vqClassMgrRights::GetLoginUserId();
    return m_nGroupTeacherId;
}

std::string CClassMgrClassInfo::IdListText(const std::vector<int>& ids) {
    std::string text = "[";
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i)
            text += ',';
        text += std::to_string(ids[i]);
    }
    return text + "]";
}

uint32_t ParseClassNumber(const std::string& text) {
    uint32_t number = 0;
    size_t at = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // A number too long for a class is no class number.
        if (number > 100000000u)
            return 0;
        // The check above lets at most 100000000 through, so the result is at most 1000000009 and
        // fits in 32 bits.
        number = number * 10 + static_cast<uint32_t>(text[at] - '0');
    }
    // Digits alone do not make a class number, and neither does an empty text: "12" without the
    // suffix gives 0.
    if (at == text.size())
        return 0;
    const char* suffix = GetRscString("@class_mgr_class_info3");
    // The suffix must be the whole rest of the text, so trailing characters give 0. A text of the
    // suffix alone also gives 0, because no digit was read.
    return suffix && text.compare(at, std::string::npos, suffix) == 0 ? number : 0;
}
