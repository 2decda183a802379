#include "app/public/CFriendLabelInfo.h"

#include "base/vqJson.h"

bool CFriendLabelInfo::ParseJson(vqJson* json) {
    m_nLabelId = json->getInt("label_id", 0);
    if (m_nLabelId == 0)
        return false;
    m_strLabelName = json->getString("label_name", "");
    if (m_strLabelName.empty())
        return false;
    m_members.clear();
    json->getIntVector("label_lm", &m_members);
    return true;
}

bool CFriendLabelInfo::ToJson(vqJson* json) {
    json->setInt("label_id", m_nLabelId);
    json->setStdString("label_name", m_strLabelName);
    json->addIntVector("label_lm", &m_members);
    return true;
}
