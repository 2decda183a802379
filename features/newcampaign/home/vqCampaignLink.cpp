/*
 * Parses a link's parameters into ids and picks the target from the most specific one present.
 */
#include "features/newcampaign/home/vqCampaignLink.h"

#include "runtime/CURI.h"

#include <charconv>
#include <cstdint>

int vqCampaignLink::Number(const std::string& text) {
    const char* first = text.c_str();
    const char* last = first + text.size();
    // from_chars takes a minus but no plus. "+7" gives 7, while "12a" and "3000000000" give 0.
    if (first != last && *first == '+')
        ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && first != last ? value : 0;
}

vqCampaignLink vqCampaignLink::Read(const CURI* params) {
    vqCampaignLink link;
    if (!params)
        return link;
    auto number = [params](const char* name) { return Number(params->GetParam(name, "")); };
    link.areaId = number("areaid");
    link.schoolId = number("schoolid");
    link.userId = number("uid");
    link.campaignId = number("id");
    // A missing, zero or malformed first name falls back to the second.
    if (link.campaignId == 0)
        link.campaignId = number("campaignid");
    link.worksId = number("worksid");
    if (link.worksId == 0)
        link.worksId = number("subid");
    // The order decides: uid 5 with worksid -1 means that user's works, but worksid -1 with only
    // id 9 opens campaign 9.
    if (link.userId != 0 && link.worksId == -1)
        link.target = kUserWorks;
    else if (link.worksId > 0)
        link.target = kWork;
    else if (link.campaignId != 0)
        link.target = kCampaign;
    else if (link.areaId != 0 || link.schoolId != 0)
        link.target = kZoneList;
    else if (link.userId != 0)
        link.target = kPublisherList;
    return link;
}
