#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class vqJson;

// One group of app tiles: its name, colour and apps in order.
class vqAppGroupInfo : public cocos2d::CCObject {
public:
    static constexpr int kMyAppsId = 10000;
    static constexpr int kRecommendedId = 10001;

    // An app group as stored: "groupID", "groupName", "color", "lock_num", "applist". Always true.
    bool ParseJson(vqJson* json);
    // A type group of the app list: "type_id", "type_name", "color", "lock_num", "app_ids".
    bool ParseTypeJson(vqJson* json);
    // The recommended apps of the app list: "rec_name", "color", "lock_num", "app_ids".
    bool ParseRecommendJson(vqJson* json);
    // Writes the form ParseJson reads. Always true.
    bool SaveJson(vqJson* json) const;
    void RemoveApp(int appId);

    int m_nGroupId = 0;
    std::string m_strName;
    // Each component 255 when the colour text does not name it.
    unsigned char m_color[3] = {255, 255, 255};
    int m_nLockNum = 0;
    std::vector<int> m_appIds;

private:
    void Read(vqJson* json, const char* nameKey, const char* appsKey);
};
