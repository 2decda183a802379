#include "ui/common/vqOutsidePageRequest.h"

#include "base/vqHttpRequest.h"
#include "runtime/vqApiServerServices.h"

bool vqSendOutsidePageGet(const std::string& url, int64_t maxBytes, int seconds, int rangeEnd,
                          cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    CVQHttpClient* client = GetApiServerServices().GetOutsidePageClient();
    vqHttpRequest* request = client ? client->NewRequest(url.c_str()) : nullptr;
    if (!request)
        return false;
    request->sessionCookie = false;
    request->timeout = seconds;
    request->maxBodySize = maxBytes;
    if (rangeEnd >= 0)
        request->setRange(0, rangeEnd);
    return client->Enqueue(request, target, callback, userData, CVQHttpClient::kQueueNormal, false);
}
