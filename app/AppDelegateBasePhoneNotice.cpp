#include "app/AppDelegateBase.h"
#include "app/vqApiSvr.h"

#include "base/vqHttpResponse.h"
#include "base/vqUrl.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqPlatformServices.h"
#include "runtime/vqReplyChecks.h"

#include <memory>
#include <string>

namespace {

constexpr int kButtonIdContinue = 1003;

// A GET of the API server with the login name as its "no" value.
void RequestWithLoginName(AppDelegateBase* app, const char* path, const std::string& loginName,
                          SEL_HttpResponse callback) {
    CVQHttpClient* client = app->GetApiSvr()->GetApiSocket();
    if (!client)
        return;
    std::string url = std::string(path) + "?no=" + vq_url_encode_component(loginName);
    client->Request(url.c_str(), app, callback, nullptr);
}

bool hasText(vqJson* reply, const char* key) {
    const char* text = reply->getString(key, "");
    return text && *text;
}

}  // namespace

void AppDelegateBase::RequestPhoneNotice(vqJson* reply) {
    if (reply->getInt("unicom", 0) != 1 || !GetPlatformServices().IsMobileNetwork() || !m_pLoginUser)
        return;
    RequestWithLoginName(this, "/rest/phone/hbunicom.ashx", m_pLoginUser->m_strLoginName,
                         httpresponse_selector(AppDelegateBase::OnPhoneNoticeReply));
}

void AppDelegateBase::OnPhoneNoticeReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = response ? response->getJson() : nullptr;
    if (!reply || (status == 200 && NormalizeReplyResult(reply) == 0))
        return;
    // Only a notice the user can read and act on is kept.
    if (!hasText(reply, "msg") || !hasText(reply, "phone") || !hasText(reply, "content"))
        return;
    m_pPhoneNotice.reset(reply->clone());
}

bool AppDelegateBase::ShowPendingPhoneNotice() {
    if (!m_pPhoneNotice)
        return true;
    GetDialogServices().ShowMsgBox(m_pPhoneNotice->getString("msg", ""), nullptr, kMsgBoxContinue, this,
                                   msgbox_selector(AppDelegateBase::OnPhoneNoticeButton));
    return false;
}

void AppDelegateBase::OnPhoneNoticeButton(int, int buttonId, void*, void*) {
    if (m_pPhoneNotice && buttonId == kButtonIdContinue && m_pLoginUser)
        RequestWithLoginName(this, "/rest/phone/markhb.ashx", m_pLoginUser->m_strLoginName,
                             httpresponse_selector(AppDelegateBase::OnMarkPhoneReply));
    m_pPhoneNotice.reset();
}

void AppDelegateBase::OnMarkPhoneReply(int, vqHttpResponse* response, void*) {
    if (vqJson* reply = response ? response->getJson() : nullptr)
        NormalizeReplyResult(reply);
}
