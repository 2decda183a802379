/*
 * Asks the web service behind the API client for a position and passes the answer on as a return
 * buffer. RequestMyGps sends the caller's request id along as user data, and OnMyGpsReply rewrites
 * the reply's data object in place and posts it under that same id.
 */
#include "app/AppDelegateBase.h"
#include "app/public/vqApiSvr.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

#include <cstdint>
#include <string>

namespace {

// The return buffer a location answer comes back as.
constexpr int kBufLocation = 32;

// A missing key reads as 0, so a reply without "lon" is still posted, with Longitude 0.
double numberOf(vqJson& object, const char* key) {
    vqJsonNode* node = object.findNode(key, false);
    return node ? node->getNumberAsDouble() : 0;
}

}  // namespace

bool AppDelegateBase::RequestMyGps(int requestId) {
    CVQHttpClient* api = GetApiSvr()->GetApiSocket();
    // The id is packed into the pointer value itself, so there is nothing to free whether or not a
    // reply comes.
    return api && api->Request("/around/mygps", this, httpresponse_selector(AppDelegateBase::OnMyGpsReply),
                               reinterpret_cast<void*>(static_cast<intptr_t>(requestId)));
}

// The answer takes the platform's location form; a failed request posts nothing.
void AppDelegateBase::OnMyGpsReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (!reply || NormalizeReplyResult(reply) != 0)
        return;
    vqJson* data = reply->getObject("data", false);
    if (!data)
        return;
    // For lon 116.4 and lat 39.9 the text carries Longitude 116.4, Latitude 39.9 and zeros in the
    // other three fields; "lon" and "lat" stay in it too.
    data->setDouble("Altitude", 0);
    data->setDouble("Longitude", numberOf(*data, "lon"));
    data->setDouble("Latitude", numberOf(*data, "lat"));
    data->setInt("time", 0);
    data->setInt("Result", 0);
    std::string text;
    if (!data->toString(&text))
        return;
    const int requestId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    m_returnBufs.PostReturnBuf(kBufLocation, requestId, 0, 0, static_cast<int>(text.size()), text.c_str());
}
