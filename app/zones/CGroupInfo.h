#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// One zone of the logged-in user (a class, school, group or organisation unit) as the server sends it,
// with the role questions screens ask about it.
class CGroupInfo : public cocos2d::CCObject {
public:
    // False without a zone id or a zone name; the fields read before the failing one keep their values.
    // userRole: the logged-in user's platform role, which sets the edu role in organisation zones.
    virtual bool ParseJson(vqJson* json, int userRole);

    bool IsOrganisationForm() const { return m_nModeForm >= 601 && m_nModeForm <= 799; }
    bool IsForm101Or102() const { return m_nModeForm == 101 || m_nModeForm == 102; }
    // hasGlobalLobbyPower: the user holds the lobby power everywhere, which makes every zone managed.
    bool IsManager(bool hasGlobalLobbyPower) const;
    bool IsTeacherMember(bool hasGlobalLobbyPower) const;
    // The school year of an organisation zone from the grade id its comment carries (0: none).
    static int YearOfGradeId(int gradeId, bool sixYearPrimary);

    int m_nZoneId = 0;
    int m_nParentZoneId = 0;
    std::string m_strZoneName;
    std::string m_strComment;
    int m_nModeForm = 0;
    int m_nStatus = 0;
    int m_nEduRole = 0;
    int m_nRole = 0;
    int m_nVersion = 0;
    int m_nSchoolId = 0;
    int m_nSchoolMode = 0;
    int m_nBornYear = 0;
    int m_nClassNum = 0;
    bool m_bSixYearPrimary = false;
    int m_nYearNum = 0;
    int m_nClassStudyYear = 0;
    int m_nSchoolStudyYear = 0;
    std::string m_strGradeName;
    int m_nProvince = 0;
    int m_nCity = 0;
    int m_nCounty = 0;
    int m_nModeOpen = 1;
    std::string m_strOpenSetting;

private:
    void ParseExtInfo(vqJson* ext);
};
