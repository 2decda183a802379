/*
 * Turns a campaign record into the JSON text of a publish or modify request and posts it. Post
 * lets BuildData produce the text and sends nothing when that fails. BuildData fills one object
 * from the record and the form's extra decisions, with areas and zones added by two helpers.
 * PathOf looks at the same active_id that BuildData writes, so the path and the body agree on
 * whether the campaign exists already. Nothing is kept between calls.
 */
#include "features/newcampaign/editor/vqCampaignPublishRequest.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqArray.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "features/newcampaign/records/CampaignData.h"

#include <vector>

namespace {

constexpr int kCityLevel = 2;
constexpr int kCountyLevel = 3;

vqJson* AreaObject(int province, int city, int county) {
    auto* area = new vqJson();
    area->setInt("province_id", province);
    area->setInt("city_id", city);
    area->setInt("county_id", county);
    return area;
}

// One object per area with its province, and its city and county by level; false for an area the table
// does not know.
bool AddLimitAreas(const std::vector<int>& areas, vqJson* request, int* unknownArea) {
    // An empty list still sends one entry, with -1 for each id, so limit_area is present in every
    // request that gets built.
    if (areas.empty()) {
        request->appendObjectToArray("limit_area", AreaObject(-1, -1, -1), true);
        return true;
    }
    for (int id : areas) {
        CAreaInfo* area = GetSessionDataServices().GetArea(id);
        // The areas before the unknown one are already in the request by now, so after false the
        // caller has to drop the whole request.
        if (!area) {
            *unknownArea = id;
            return false;
        }
        const int level = area->m_nLevel;
        // A province goes out with city 0 and county 0, a city with its own id and county 0, and a
        // county with all three ids.
        request->appendObjectToArray(
            "limit_area",
            AreaObject(area->GetProvinceId(), level == kCityLevel || level == kCountyLevel ? area->GetCityId() : 0,
                       level == kCountyLevel ? area->GetCountyId() : 0),
            true);
    }
    return true;
}

// Taken by value because the view below needs a writable buffer, while the campaign is const.
// Without zones the key is left out, unlike limit_area.
void AddZones(std::vector<int> zones, vqJson* request) {
    if (zones.empty())
        return;
    const int count = static_cast<int>(zones.size());
    // The view borrows the local vector's buffer and must not be used after this function returns.
    vqArray view = {1, sizeof(int), count, count, zones.data()};
    request->addIntArray("limit_zone", &view);
}

}  // namespace

// The id, attachment, grade, group mode and zones are left out when the campaign has none; the
// other keys are sent each time.
bool vqCampaignPublishRequest::BuildData(const CampaignData& campaign, const Form& form, std::string* json,
                                         int* unknownArea) {
    vqJson request;
    if (campaign.active_id != 0)
        request.setInt("active_id", campaign.active_id);
    request.setInt("active_type", 1);
    request.setInt("view_role", 7);
    request.setInt("top", 1);
    request.setInt("client_ver", campaign.client_ver);
    request.setStdString("active_content", campaign.active_content);
    request.setStdString("active_name", campaign.active_name);
    request.setInt("join_role", campaign.join_role);
    request.setInt("teacherjoin_role", campaign.teacherjoin_role);
    request.setInt("active_works_type", campaign.active_works_type);
    // The flag is turned round: an unlimited campaign sends 0.
    request.setInt("limit_works", campaign.worksUnlimited ? 0 : 1);
    const int dayLimit = form.topLevelManager && campaign.dayLimit ? 1 : 0;
    request.setInt("isdaylimit", dayLimit);
    request.setInt("daylimitnum", dayLimit);
    request.setInt("Isinstructor", campaign.Isinstructor ? 1 : 0);
    if (!form.attachment.empty())
        request.setStdString("attachment", form.attachment);
    if (campaign.grade_code != 0)
        request.setInt("grade_code", campaign.grade_code);
    request.setInt("is_open", campaign.is_open);
    request.setStdString("publish_user", campaign.publish_user);
    if (campaign.groupMode)
        request.setInt("group_mode", kGroupMode);
    // The offset is added to the sent values only. The record keeps its times, so building the
    // request twice does not shift them twice.
    request.setInt64("begin_time", vq_add_local_offset(campaign.begin_time));
    request.setInt64("end_time", vq_add_local_offset(campaign.end_time));
    request.setInt("award_role", campaign.award_role);
    // A local takes the id, so a caller that does not care may pass null, as Post does.
    int unknown = 0;
    if (!AddLimitAreas(campaign.limit_area, &request, &unknown)) {
        if (unknownArea)
            *unknownArea = unknown;
        return false;
    }
    AddZones(campaign.limit_zone, &request);
    // The caller's text is cleared only once the areas have passed; after a refusal it is
    // unchanged.
    json->clear();
    return request.toString(json);
}

const char* vqCampaignPublishRequest::PathOf(const CampaignData& campaign) {
    return campaign.active_id != 0 ? kModifyPath : kPublishPath;
}

bool vqCampaignPublishRequest::Post(const CampaignData& campaign, const Form& form, cocos2d::CCObject* target,
                                    SEL_HttpResponse callback) {
    std::string json;
    CVQHttpClient* client = vqApp::GetApiClient();
    // The area that stopped the request is not reported here; a caller that wants to name it has
    // to call BuildData itself.
    if (!client || !BuildData(campaign, form, &json, nullptr))
        return false;
    vqHttpParams params;
    params.add("data", vq_url_encode(json, true).c_str());
    return client->PostForm(PathOf(campaign), target, callback, nullptr, true, &params);
}
