#include "app/public/CFriendUserInfo.h"

#include "base/vqJson.h"
#include "runtime/vqTextUtilities.h"

bool CFriendUserInfo::ParseJson(vqJson* json) {
    m_nUserId = json ? json->getInt("uid", 0) : 0;
    if (m_nUserId == 0)
        return false;
    m_nClassId = json->getInt("class_id", 0);
    m_nUserRole = json->getInt("user_role", 0);
    m_nUserType = json->getInt("user_type", 0);
    m_nRelMode = json->getInt("rel_mode", 0);
    m_strUserName = json->getString("uname", "");
    m_nGender = json->getInt("gender", 0);
    m_nExper = json->getInt("exper", 0);
    m_nRank = json->getInt("rank", 0);
    m_nAuthType = json->getInt("auth_type", 0);
    m_strRemark = json->getString("remark", "");
    m_nStar = json->getInt("star", 0);
    m_strInitials = GetPinyinInitialsUtf8(m_strUserName, 'A');
    return true;
}
