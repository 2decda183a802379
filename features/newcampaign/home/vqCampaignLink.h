#pragma once

#include <string>

class CURI;

// Where a campaign link leads: the works of a user or of one work, one campaign, the campaigns of an area,
// a school or a publisher, or the campaign home.
struct vqCampaignLink {
    enum Target { kHome, kUserWorks, kWork, kCampaign, kZoneList, kPublisherList };
    Target target = kHome;
    int userId = 0;
    int campaignId = 0;
    int worksId = 0;
    int areaId = 0;
    int schoolId = 0;

    // The link's parameters (null for none). Every value is a whole decimal number with an optional sign;
    // anything else, or a number outside 32 bits, counts as 0.
    static vqCampaignLink Read(const CURI* params);
    static int Number(const std::string& text);
};
