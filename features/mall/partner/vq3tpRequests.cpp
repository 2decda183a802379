/*
 * Builds the app-info request and reads its reply for the partner sign-in screens, and passes
 * their outcome on by wait ticket; no state is kept between calls.
 */
#include "features/mall/partner/vq3tpRequests.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppDispatch.h"
#include "app/public/vqAppSettings.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"

namespace vq3tpRequests {

bool SendAppInfo(int appId, cocos2d::CCObject* target, SEL_HttpResponse callback) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    vqHttpParams form;
    form.addInt("app_id", appId);
    form.addInt("deviceIdx", vqApp::GetDeviceKind());
    return client->PostForm(kAppInfoPath, target, callback, nullptr, true, &form);
}

// An "app" without "app_name" gives an empty string, not nullopt, so only a missing "app" counts
// as no data.
std::optional<std::string> AppNameOf(vqJson* reply) {
    vqJson* app = reply ? reply->getObject("app", false) : nullptr;
    if (!app)
        return std::nullopt;
    return std::string(app->getString("app_name", ""));
}

void HandBack(int waitTicket, int code, const std::string& text) {
    vqApp::SetWaitResultFor(waitTicket, code, text);
}

}  // namespace vq3tpRequests
