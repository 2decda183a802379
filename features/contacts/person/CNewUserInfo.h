#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// The record of the person page's user: the basic record and the profile values of the user's role.
class CNewUserInfo : public cocos2d::CCObject {
public:
    // From "user_info_ext"; false (nothing else read) when "id" is 0 or absent.
    bool ParseJson(vqJson* json);
    // The teacher profile ("data" of the profile reply, null when absent): every profile value is replaced.
    bool ParseExtendInfo(vqJson* json);

    int m_nId = 0;
    int m_nUserRole = 0;
    std::string m_strDisplayName;
    std::string m_strName;
    int m_nGender = 0;
    int m_nExper = 0;
    int m_nRank = 0;
    std::string m_strSign;
    std::string m_strLoginName;
    std::string m_strBirthday;
    std::string m_strNation;
    std::string m_strHonour;
    std::string m_strHobbies;
    std::string m_strPoliticalState;
    std::string m_strPost;
    std::string m_strProfessionalTitle;
    std::string m_strTeacherSubjects;
    std::string m_strMostEducational;
    std::string m_strSpecialGradeTeacher;
    std::string m_strBackBone;
    std::string m_strHometown;
};
