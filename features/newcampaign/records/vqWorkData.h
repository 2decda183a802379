#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

class CampaignData;
class vqJson;

// One work submitted to a campaign, from one element of a works reply, with what the signed-in user may do
// with it. UI thread only.
class vqWorkData : public cocos2d::CCObject {
public:
    enum WorkRights { WorkRightDelete = 1, WorkRightRecommend = 2, WorkRightFlower = 4 };
    // The award scopes a work may carry, highest first; 256 is the class.
    static constexpr int kAwardClass = 256;

    // Autoreleased; the campaign (may be null) decides the managing rights.
    static vqWorkData* create(const vqJson& element, CampaignData* campaign);
    // True whenever it runs to the end; an "ua_content" that is not a JSON object leaves the inner texts
    // empty.
    bool initWithJson(const vqJson& element);
    // The rights of the signed-in user against the campaign (may be null).
    void UpdateRights(const CampaignData* campaign);
    bool Can(WorkRights right) const { return (rights & right) != 0; }

    int64_t submitTime = 0;
    int campaignId = 0;
    int worksId = 0;
    int authorId = 0;
    int schoolId = 0;
    int classId = 0;
    int areaId = 0;
    int awardFlower = 0;
    bool isRecommend = false;
    std::string workName;
    std::string workNote;
    std::string uaContent;
    std::string workMain;
    int awardLevel = 0;
    std::string shareMedia;
    int rights = 0;
};

// "hh:mm" today, "mm-dd hh:mm" in this year, else "yyyy-mm-dd", of a text "yyyy-mm-dd hh:mm".
std::string FormatCampaignTime(const std::string& text);
