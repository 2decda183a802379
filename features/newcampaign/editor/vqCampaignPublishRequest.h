#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>

class CampaignData;

// The publish or modify request of a campaign from the editor's record: the campaign as one JSON object,
// strict percent-encoded into the only form field "data" (the form layer encodes it once more, as the
// service decodes it twice). UI thread only.
class vqCampaignPublishRequest {
public:
    static constexpr const char* kPublishPath = "/rest/activity/publish.ashx";
    static constexpr const char* kModifyPath = "/rest/activity/modify.ashx";
    static constexpr int kGroupMode = 100;

    // What the form decides beyond the record.
    struct Form {
        // A top-level campaign manager may set the daily limit; for anybody else it goes as 0.
        bool topLevelManager = false;
        // The attachment list's JSON text; "" for none.
        std::string attachment;
    };

    // The JSON text of "data"; false, with the first area the area table cannot place in *unknownArea,
    // when the scope names such an area: sent without it, the campaign would go out with no limit at all.
    static bool BuildData(const CampaignData& campaign, const Form& form, std::string* json, int* unknownArea);
    // Modify for an edited campaign (its id not 0), else publish.
    static const char* PathOf(const CampaignData& campaign);
    // Posts the request; false when nothing was sent (no client, or an area that cannot be placed).
    static bool Post(const CampaignData& campaign, const Form& form, cocos2d::CCObject* target,
                     SEL_HttpResponse callback);
};
