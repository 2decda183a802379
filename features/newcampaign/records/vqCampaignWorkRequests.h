#pragma once

#include "runtime/CVQHttpClient.h"

// The requests on one work of a campaign, on the API server's shared client; each is true when it was
// queued, and then the waiting box shows until the receiver's reply check hides it.
// Only works of the campaign app (1036) are removed.
bool RemoveCampaignWork(int appId, int campaignId, int worksId, cocos2d::CCObject* target,
                        SEL_HttpResponse handler, void* userData);
// Pins (recommend true) or unpins the work.
bool RecommendCampaignWork(int worksId, bool recommend, cocos2d::CCObject* target, SEL_HttpResponse handler,
                           void* userData);
// One red flower from the user to the work's author.
bool GiveCampaignWorkFlower(int campaignId, int worksId, int authorId, cocos2d::CCObject* target,
                            SEL_HttpResponse handler);
