/*
 * Builds the request step by step because hideData has to be set before Enqueue hands it over; a
 * null form leaves the method as NewRequest set it.
 */
#include "features/contacts/vqHiddenRequest.h"

#include "base/vqHttpParams.h"
#include "base/vqHttpRequest.h"
#include "runtime/vqApiServerServices.h"

bool vqSendHiddenRequest(cocos2d::CCObject* target, const std::string& url, SEL_HttpResponse callback,
                         vqHttpParams* form, void* userData) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    vqHttpRequest* request = client ? client->NewRequest(url.c_str()) : nullptr;
    if (!request)
        return false;
    if (form) {
        request->method = vqHttpRequest::POST;
        request->addFormParams(form);
    }
    request->hideData = true;
    return client->Enqueue(request, target, callback, userData, CVQHttpClient::kQueueNormal, false);
}
