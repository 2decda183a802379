/*
 * Asks the ad server for a zone's ad and turns the reply into the item's result. queryAD posts the
 * zone, device type and provider id with a retained item, onReply fills that item through
 * parseResponse, and answer passes on the outcome. The item's reference travels with the request
 * and is given back when it ends.
 */
#include "features/ads/vqADVqzoProvider.h"

#include "app/public/vqAppSettings.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/ads/vqADSystem.h"
#include "features/ads/vqADViewItemInfo.h"
#include "runtime/CVQHttpClient.h"

namespace AD {
namespace {

// Balances the retain in queryAD, as the release in onReply does; one request may go through only
// one of the two.
void DropItem(void* item) {
    static_cast<vqADViewItemInfo*>(item)->release();
}

}  // namespace

vqADVqzoProvider::~vqADVqzoProvider() {
    // Requests hold a plain pointer to this provider, so none may reply after it is gone.
    if (CVQHttpClient* client = vqADSystem::adClient())
        client->CancelRequestsOf(this);
}

// Only the ad server's own paths are asked here: the advert client carries the session, which an outside
// host must never see.
bool vqADVqzoProvider::queryAD(vqADViewItemInfo* item) {
    CVQHttpClient* client = vqADSystem::adClient();
    if (!client || queryUrl().empty() || queryUrl()[0] != '/')
        return false;
    vqJson body;
    body.setInt64("zoneID", zoneId());
    body.setInt("devicetype", vqADSystem::deviceType(vqApp::GetDeviceKind()));
    body.setInt("providerid", providerId());
    // The view may clear its items while the request is out, so the request needs its own
    // reference.
    item->retain();
    item->markQueryStart();
    return client->RequestOwned(queryUrl().c_str(), this, httpresponse_selector(vqADVqzoProvider::onReply),
                                item, DropItem, &body);
}

bool vqADVqzoProvider::parseResponse(vqJson* reply, vqADViewItemInfo* item) {
    std::vector<vqJsonNode*>* ads = reply ? reply->getArray("data") : nullptr;
    // The value is read as an object only after its kind is checked; an empty array or another
    // kind counts as no ad.
    vqJsonNode* first = ads && !ads->empty() ? ads->front() : nullptr;
    if (!first || first->kind != vqJsonNode::kObject)
        return false;
    vqJson* ad = first->value.object;
    item->parse(ad);
    // Read after parse, so these two fields replace whatever it left there.
    const char* url = ad->getString("URL", "");
    item->landingUrl = url ? url : "";
    item->urlType = ad->getInt("URLType", 0);
    return true;
}

void vqADVqzoProvider::onReply(int status, vqHttpResponse* response, void* userData) {
    auto* item = static_cast<vqADViewItemInfo*>(userData);
    // A status of 404 becomes the result 404, and a 200 without an ad becomes kNoAd; only a 200
    // with an ad gives 0.
    if (status != 200)
        answer(item, status);
    else
        answer(item,
               parseResponse(response ? response->getJson() : nullptr, item) ? 0 : vqADViewItemInfo::kNoAd);
    item->release();
}

}  // namespace AD
