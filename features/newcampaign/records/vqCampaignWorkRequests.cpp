/*
 * Sends the signed-in user's actions on one work: removing it, recommending it or giving its
 * author a flower. The first two fill a form and go through Post, the flower goes out as a JSON
 * call. Both ways end in Waiting, which ties the waiting box and the returned value to whether the
 * request was queued.
 */
#include "features/newcampaign/records/vqCampaignWorkRequests.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"

#include <string>

namespace {

// Shown only for a queued request: nobody would remove a box of a request that never goes out.
bool Waiting(bool queued) {
    if (queued)
        GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccWHITE, cocos2d::ccBLACK);
    return queued;
}

bool Post(const char* path, vqHttpParams& params, cocos2d::CCObject* target, SEL_HttpResponse handler,
          void* userData) {
    CVQHttpClient* client = vqApp::GetApiClient();
    // The && makes a missing client count as not queued: no box, and false to the caller.
    return Waiting(client && client->PostForm(path, target, handler, userData, true, &params));
}

}  // namespace

bool RemoveCampaignWork(int appId, int campaignId, int worksId, cocos2d::CCObject* target,
                        SEL_HttpResponse handler, void* userData) {
    // The caller sees the same false as for a request that could not be queued.
    if (appId != CampaignData::kAppId)
        return false;
    vqHttpParams params;
    params.addInt("active", campaignId);
    params.addInt("ua", worksId);
    return Post("/rest/activity/removewk.ashx", params, target, handler, userData);
}

bool RecommendCampaignWork(int worksId, bool recommend, cocos2d::CCObject* target, SEL_HttpResponse handler,
                           void* userData) {
    vqHttpParams params;
    params.addInt("ua", worksId);
    params.addInt("act", recommend ? 1 : 0);
    return Post("/rest/activity/recommend.ashx", params, target, handler, userData);
}

bool GiveCampaignWorkFlower(int campaignId, int worksId, int authorId, cocos2d::CCObject* target,
                            SEL_HttpResponse handler) {
    // This call does not go through Post, so it needs its own test for a missing client.
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    vqJson gift;
    gift.setInt("gift_id", 1);
    gift.setInt("gift_type", 1);
    gift.setInt("dest_user", authorId);
    gift.setInt("gift_num", 1);
    gift.setString("reason", GetRscString("@campaign_redflower_reason"));
    gift.setInt("subid", CampaignData::kAppId);
    gift.setStdString("subkey", "vqshell://huodong?id=" + std::to_string(campaignId) +
                                    "&worksid=" + std::to_string(worksId));
    return Waiting(client->CallRpc("/gift/gift.ashx", "give_gift", &gift, target, handler, nullptr));
}
