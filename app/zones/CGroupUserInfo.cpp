#include "app/public/CGroupUserInfo.h"

#include "base/vqJson.h"
#include "runtime/vqNameServices.h"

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
    if (!m_strCardName.empty())
        return m_strCardName;
    vqNameServices& names = GetNameServices();
    bool stale = false;
    std::string known = names.GetDisplayName(m_nUserId, false, false, &stale);
    // A member without a user name of its own waits for the server's.
    if (stale && m_strUserName.empty())
        names.FetchIdInfo(m_nUserId, false, nullptr, nullptr, nullptr);
    return known.empty() ? m_strUserName : known;
}
