/*
 * Reads an app group from three kinds of JSON that differ in their keys, and writes it back in one
 * of them. The parsers set the group id and leave the shared members to Read. SaveJson uses
 * ParseJson's keys, so a saved group must be read with ParseJson.
 */
#include "app/public/vqAppGroupInfo.h"

#include "base/vqJson.h"

#include <algorithm>
#include <cstdio>
#include <string>

void vqAppGroupInfo::Read(vqJson* json, const char* nameKey, const char* appsKey) {
    m_strName = json->getString(nameKey, "");
    // "r,g,b" in decimal; a component the text does not give is 255.
    int rgb[3] = {255, 255, 255};
    // Scanning stops at the first part that does not match: "10,20" gives 10, 20, 255.
    std::sscanf(json->getString("color", ""), "%d,%d,%d", &rgb[0], &rgb[1], &rgb[2]);
    for (int i = 0; i < 3; ++i)
        m_color[i] = static_cast<unsigned char>(rgb[i]);
    m_nLockNum = json->getInt("lock_num", 0);
    // Ids from an earlier read must not remain.
    m_appIds.clear();
    json->getIntVector(appsKey, &m_appIds);
}

bool vqAppGroupInfo::ParseJson(vqJson* json) {
    m_nGroupId = json->getInt("groupID", 0);
    Read(json, "groupName", "applist");
    return true;
}

bool vqAppGroupInfo::ParseTypeJson(vqJson* json) {
    m_nGroupId = json->getInt("type_id", 0);
    Read(json, "type_name", "app_ids");
    return true;
}

bool vqAppGroupInfo::ParseRecommendJson(vqJson* json) {
    m_nGroupId = kRecommendedId;
    Read(json, "rec_name", "app_ids");
    return true;
}

bool vqAppGroupInfo::SaveJson(vqJson* json) const {
    json->setInt("groupID", m_nGroupId);
    json->setInt("lock_num", m_nLockNum);
    json->setStdString("groupName", m_strName);
    const std::string color =
        std::to_string(m_color[0]) + "," + std::to_string(m_color[1]) + "," + std::to_string(m_color[2]);
    json->setStdString("color", color);
    json->addIntVector("applist", &m_appIds);
    return true;
}

// Removes every occurrence and does nothing when the id is absent.
void vqAppGroupInfo::RemoveApp(int appId) {
    m_appIds.erase(std::remove(m_appIds.begin(), m_appIds.end(), appId), m_appIds.end());
}
