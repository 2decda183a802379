#include "app/counters/CPresentWordInfo.h"

#include "base/vqJson.h"

bool CPresentWordInfo::ParseJson(vqJson* json) {
    m_nTime = json->getInt("time_word", 0);
    m_strContent = json->getString("content_word", "");
    m_nType = json->getInt("type_word", 0);
    return true;
}

bool CPresentWordInfo::ToJson(vqJson* json) const {
    json->setInt("time_word", static_cast<int>(static_cast<uint32_t>(m_nTime)));
    json->setString("content_word", m_strContent.c_str());
    json->setInt("type_word", m_nType);
    return true;
}
