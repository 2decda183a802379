#pragma once

#include "features/ads/vqADProviderInfo.h"

class vqHttpResponse;
class vqJson;

namespace AD {

// The platform's own ad service: asks the entry's query address on the ad server for the zone's ad,
// which it answers in the normalised description.
class vqADVqzoProvider : public vqADProviderInfo {
public:
    ~vqADVqzoProvider() override;
    bool queryAD(vqADViewItemInfo* item) override;
    // Fills the item from the first ad of the reply; false without one.
    static bool parseResponse(vqJson* reply, vqADViewItemInfo* item);

private:
    void onReply(int status, vqHttpResponse* response, void* userData);
};

}  // namespace AD
