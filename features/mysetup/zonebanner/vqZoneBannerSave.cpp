#include "features/mysetup/zonebanner/vqZoneBannerSave.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "features/mysetup/zonebanner/vqZoneBannerScope.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

vqZoneBannerSave::~vqZoneBannerSave() {
    if (CVQHttpClient* api = vqApp::GetApiClient())
        api->CancelRequestsOf(this);
}

bool vqZoneBannerSave::Send(const vqZoneBannerScope& scope, const std::string& link, const std::string& image,
                            bool clear) {
    CVQHttpClient* api = vqApp::GetApiClient();
    if (!api)
        return false;
    vqHttpParams form;
    scope.FillSaveForm(&form, link, image, clear);
    return api->PostForm(kPath, this, httpresponse_selector(vqZoneBannerSave::onReply), nullptr, true, &form);
}

void vqZoneBannerSave::onReply(int status, vqHttpResponse* response, void*) {
    const bool accepted = CheckHttpResult(status, response, 0, nullptr, nullptr) != nullptr;
    if (m_done)
        m_done(accepted);
}
