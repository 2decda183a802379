#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// One friend of the user, with the pinyin initials of the friend's name that sort and index the list.
class CFriendUserInfo : public cocos2d::CCObject {
public:
    // Relation modes the application object asks about: a class friend (a parent's child) and one other.
    static constexpr int kRelModeClass = 201;
    static constexpr int kRelMode1001 = 1001;

    // False (nothing else read) without a user id.
    virtual bool ParseJson(vqJson* json);

    int m_nClassId = 0;
    int m_nUserId = 0;
    int m_nUserRole = 0;
    int m_nUserType = 0;
    int m_nRelMode = 0;
    std::string m_strUserName;
    int m_nGender = 0;
    int m_nExper = 0;
    int m_nRank = 0;
    int m_nAuthType = 0;
    std::string m_strRemark;
    int m_nStar = 0;
    std::string m_strInitials;
};
