/*
 * Fills one record from one JSON object. Each parse method copies the fields, puts defaults in
 * place of absent ones and returns whether the object can be kept. On false the record may be half
 * filled, so the caller has to drop it, as readRecords does; a teacher applies the same rule to
 * its nested class entries.
 */
#include "app/public/CSchoolRecords.h"

#include "base/vqEncoding.h"
#include "base/vqJson.h"

namespace {

constexpr int kStructureUnit = 12;
constexpr int kSchool = 10;

}  // namespace

bool CClassInfo::ParseJson(vqJson* json) {
    m_nZoneId = json->getInt("zone_id", 0);
    m_strName = json->getString("zone_name", "");
    if (m_nZoneId == 0 || m_strName.empty())
        return false;
    // SortAndLink orders classes by this converted name, not by the UTF-8 one.
    m_strLocalName = vq_utf8_to_ansi(m_strName.c_str());
    m_nGrade = json->getInt("grade", 0);
    m_nMembers = json->getInt("members", 0);
    m_nParentZoneId = json->getInt("parent_zone_id", 0);
    m_strParentZoneName = json->getString("parent_zone_name", "");
    return true;
}

bool CCourseInfo::ParseJson(vqJson* json) {
    m_nCourseId = json->getInt("course", 0);
    m_strName = json->getString("course_name", "");
    m_strShortName = json->getString("course_short_name", "");
    return m_nCourseId != 0 && !m_strName.empty() && !m_strShortName.empty();
}

bool CTeachClassInfo::ParseJson(vqJson* json) {
    m_nZoneId = json->getInt("zone_id", 0);
    m_bMaster = json->getInt("master", 0) != 0;
    m_courses.clear();
    json->getIntVector("course", &m_courses);
    return m_nZoneId != 0;
}

CTeacherInfo::~CTeacherInfo() {
    for (CTeachClassInfo* taught : m_classes)
        taught->release();
}

bool CTeacherInfo::ParseJson(vqJson* json) {
    m_nTeacherId = json->getInt("teacher_id", 0);
    m_strName = json->getString("teacher_name", "");
    if (m_nTeacherId == 0 || m_strName.empty())
        return false;
    m_strLocalName = vq_utf8_to_ansi(m_strName.c_str());
    m_nGender = json->getInt("gender", 1);
    m_courses.clear();
    json->getIntVector("teacher_course", &m_courses);
    if (std::vector<vqJsonNode*>* taught = json->getArray("teach_class")) {
        for (vqJsonNode* element : *taught) {
            vqJson* object = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
            // One bad entry is dropped without refusing the teacher; a kept one is owned by
            // m_classes until the destructor.
            auto* record = new CTeachClassInfo();
            if (object && record->ParseJson(object))
                m_classes.push_back(record);
            else
                record->release();
        }
    }
    return true;
}

bool CSchoolZone::ParseJson(vqJson* json) {
    m_nId = json->getInt("id", 0);
    m_nLevel = json->getInt("level", 0);
    m_nParentId = json->getInt("parent_id", 0);
    m_nType = json->getInt("type", 0);
    // Id 5 of type 12 passes; for type 10 the level decides, so level 2 passes and level 1 does
    // not.
    return (m_nId != 0 && m_nType == kStructureUnit) || (m_nType == kSchool && m_nLevel != 1);
}

bool CSchoolZone::ParseZoneJson(vqJson* json) {
    m_nId = json->getInt("zone_id", 0);
    // Level and type are fixed rather than read; with equal levels, byLevelThenId orders these
    // zones by id alone.
    m_nLevel = 1;
    m_nParentId = json->getInt("parent_zone_id", 0);
    m_nType = kSchool;
    return m_nId != 0;
}
