#include "app/friends/CFriendQueryBegInfo.h"

#include "base/vqJson.h"

bool CFriendQueryBegInfo::ParseJson(vqJson* json) {
    m_nAskId = json->getInt("ask_id", 0);
    m_nUserId = json->getInt("user_id", 0);
    m_nOppUserId = json->getInt("opp_user_id", 0);
    m_nAskType = json->getInt("ask_type", 0);
    m_nAskState = json->getInt("ask_state", 0);
    m_strRemark = json->getString("remark", "");
    m_nTag = json->getInt("tag", 0);
    m_nInTime = json->getInt("in_time", 0);
    return true;
}

bool CFriendQueryBegInfo::ToJson(vqJson* json) {
    json->setInt("ask_id", m_nAskId);
    json->setInt("user_id", m_nUserId);
    json->setInt("opp_user_id", m_nOppUserId);
    json->setInt("ask_type", m_nAskType);
    json->setInt("ask_state", m_nAskState);
    json->setStdString("remark", m_strRemark);
    json->setInt("tag", m_nTag);
    json->setInt("in_time", m_nInTime);
    return true;
}
