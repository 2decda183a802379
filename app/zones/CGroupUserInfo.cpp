#include "app/zones/CGroupUserInfo.h"

#include "base/vqJson.h"

bool CGroupUserInfo::ParseJson(vqJson* json) {
    m_nUserId = json ? json->getInt("user_id", 0) : 0;
    if (m_nUserId == 0)
        return false;
    m_strUserName = json->getString("uname", "");
    m_strCardName = json->getString("c_uname", "");
    m_nEduRole = json->getInt("edu_role", 0);
    m_nRole = json->getInt("role", 0);
    m_strRemark = json->getString("remark", "");
    m_nBlockTime = json->getInt64("block_time", 0);
    return true;
}

std::string CGroupUserInfo::GetDisplayName() const {
    return m_strCardName.empty() ? m_strUserName : m_strCardName;
}
