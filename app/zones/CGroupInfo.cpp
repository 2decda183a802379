#include "app/zones/CGroupInfo.h"

#include "base/vqJson.h"

#include <memory>

namespace {

constexpr int kRoleOwner = 2;
constexpr int kRoleAdmin = 4;
constexpr int kEduTeacher = 0x10;
constexpr int kEduHeadTeacher = 0x20;
constexpr int kEduManagementRoles = 0x27c0;

bool isClassLike(int form) {
    return form == 201 || form == 202 || form == 302;
}

}  // namespace

bool CGroupInfo::ParseJson(vqJson* json, int userRole) {
    if (!json)
        return false;
    m_nZoneId = json->getInt("zone_id", 0);
    if (m_nZoneId == 0)
        return false;
    m_nParentZoneId = json->getInt("parent_zone_id", 0);
    m_nModeOpen = json->getInt("mode_open", 1);
    m_strOpenSetting.clear();
    std::string setting = json->getString("mode_open_setting", "");
    if (!setting.empty()) {
        auto parsed = std::make_unique<vqJson>();
        if (parsed->parse(setting.c_str()))
            m_strOpenSetting = parsed->getString("ps", "");
    }
    m_strZoneName = json->getString("zone_name", "");
    if (m_strZoneName.empty())
        return false;
    m_strComment = json->getString("comment", "");
    m_nModeForm = json->getInt("mode_form", 0);
    m_nStatus = json->getInt("status", 0);
    m_nEduRole = json->getInt("edu_role", 0);
    m_nRole = json->getInt("role", 0);
    m_nVersion = json->getInt("version", 0);
    m_nSchoolId = json->getInt("school_id", 0);
    m_nProvince = json->getInt("province", 0);
    m_nCity = json->getInt("city", 0);
    m_nCounty = json->getInt("county", 0);
    if (IsOrganisationForm() && userRole != 2)
        m_nEduRole = userRole == 1 ? 1 : 16;
    m_nBornYear = 0;
    if (vqJson* ext = json->getObject("ext_info", false)) {
        ParseExtInfo(ext);
    } else {
        m_nSchoolStudyYear = json->getInt("sc_study_year", 0);
        m_bSixYearPrimary =
            m_nSchoolStudyYear != 0 ? m_nSchoolStudyYear % 10 == 6 : json->getInt("mode_born", 0) != 2;
    }
    return true;
}

void CGroupInfo::ParseExtInfo(vqJson* ext) {
    m_nBornYear = ext->getInt("born_year", 0);
    m_nClassNum = ext->getInt("class_num", 0);
    m_nSchoolMode = ext->getInt("sch_mode", 0);
    m_bSixYearPrimary = ext->getInt("graduate_year", 0) != 2;
    m_nClassStudyYear = ext->getInt("cls_study_year", 0);
    m_nSchoolStudyYear = ext->getInt("sc_study_year", 0);
    m_nYearNum = ext->getInt("yearnum", 0);
    m_strGradeName = ext->getString("grade_name", "");
    if (!m_strGradeName.empty())
        m_bSixYearPrimary = m_nSchoolStudyYear % 10 == 6;
}

bool CGroupInfo::IsManager(bool hasGlobalLobbyPower) const {
    if ((m_nRole & (kRoleOwner | kRoleAdmin)) || hasGlobalLobbyPower)
        return true;
    if (m_nModeForm == 301 || m_nModeForm == 330)
        return false;
    if (isClassLike(m_nModeForm))
        return (m_nEduRole & (kEduTeacher | kEduHeadTeacher)) != 0;
    return (m_nEduRole & kEduManagementRoles) != 0;
}

bool CGroupInfo::IsTeacherMember(bool hasGlobalLobbyPower) const {
    if (hasGlobalLobbyPower)
        return true;
    if (isClassLike(m_nModeForm) || IsOrganisationForm())
        return (m_nEduRole & (kEduTeacher | kEduHeadTeacher)) != 0;
    return false;
}

int CGroupInfo::YearOfGradeId(int gradeId, bool sixYearPrimary) {
    int year = gradeId % 10;
    switch (gradeId / 10) {
        case 0:
            return year;
        case 1:
            return year + (sixYearPrimary ? 6 : 5);
        case 2:
            return year + 9;
        default:
            return 0;
    }
}
