#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

class vqJson;

// One member of a zone as the zone's member list sends it.
class CGroupUserInfo : public cocos2d::CCObject {
public:
    // False without a user id.
    virtual bool ParseJson(vqJson* json);
    // The member's name in the zone when set, else the name the name cache knows, else the user name.
    std::string GetDisplayName() const;

    int m_nUserId = 0;
    std::string m_strUserName;
    std::string m_strCardName;
    int m_nEduRole = 0;
    int m_nRole = 0;
    std::string m_strRemark;
    // Seconds; -1 muted without end, 0 not muted.
    int64_t m_nBlockTime = 0;
};
