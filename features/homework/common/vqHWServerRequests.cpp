/*
 * Sends the homework requests through the API client and reports whether they were queued. Get and
 * Post pass their result through Queued, which adds the waiting box; GetQuietly returns it
 * directly. Without a client they all answer false.
 */
#include "features/homework/common/vqHWServerRequests.h"

#include "app/public/vqAppClients.h"
#include "base/vqUrl.h"
#include "runtime/vqDialogServices.h"

namespace vqHWServerRequests {
namespace {

// The argument is the result of a send already made, so a request that failed shows no box that no
// reply would come to close.
bool Queued(bool sent) {
    if (sent)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    return sent;
}

}  // namespace

std::string Encoded(const std::string& value) {
    return vq_url_encode_component(value);
}

std::string Encoded(int value) {
    return Encoded(std::to_string(value));
}

bool Get(const std::string& path, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    CVQHttpClient* client = vqApp::GetApiClient();
    return Queued(client && client->Request(path.c_str(), target, callback, userData));
}

bool GetQuietly(const std::string& path, cocos2d::CCObject* target, SEL_HttpResponse callback,
                void* userData) {
    CVQHttpClient* client = vqApp::GetApiClient();
    return client && client->Request(path.c_str(), target, callback, userData);
}

bool Post(const std::string& path, vqHttpParams* form, cocos2d::CCObject* target, SEL_HttpResponse callback,
          void* userData) {
    CVQHttpClient* client = vqApp::GetApiClient();
    return Queued(client && client->PostForm(path.c_str(), target, callback, userData, true, form));
}

}  // namespace vqHWServerRequests
