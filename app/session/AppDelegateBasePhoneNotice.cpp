/*
 * Fetches a notice for the signed-in user, holds it in the session and shows it once in a message
 * box. RequestPhoneNotice asks the server, OnPhoneNoticeReply keeps the answer, and
 * ShowPendingPhoneNotice opens the box later. The button handler then reports a confirmation and
 * drops the notice.
 */
#include "app/AppDelegateBase.h"
#include "app/public/vqApiSvr.h"

#include "base/vqHttpResponse.h"
#include "base/vqUrl.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"

#include <memory>
#include <string>

namespace {

// A GET of the API server with the login name as its "no" value.
void RequestWithLoginName(AppDelegateBase* app, const char* path, const std::string& loginName,
                          SEL_HttpResponse callback) {
    CVQHttpClient* client = app->GetApiSvr()->GetApiSocket();
    if (!client)
        return;
    // Encoded so that a name containing & or = stays one value.
    std::string url = std::string(path) + "?no=" + vq_url_encode_component(loginName);
    client->Request(url.c_str(), app, callback, nullptr);
}

}  // namespace

void AppDelegateBase::RequestPhoneNotice(vqJson* reply) {
    CUserLoginInfo* user = GetLoginUserInfo();
    if (reply->getInt("unicom", 0) != 1 || !GetPlatformInterface().IsMobileNetwork() || !user)
        return;
    RequestWithLoginName(this, "/rest/phone/hbunicom.ashx", user->m_strLoginName,
                         httpresponse_selector(AppDelegateBase::OnPhoneNoticeReply));
}

void AppDelegateBase::OnPhoneNoticeReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = response ? response->getJson() : nullptr;
    // Status 200 with result 0 means there is nothing to show. Any other reply with JSON is kept
    // as the notice, such as status 200 with result 3.
    if (!reply || (status == 200 && NormalizeReplyResult(reply) == 0) || !m_pSession)
        return;
    m_pSession->KeepPhoneNotice(reply);
}

// True means no notice is waiting and the caller can go on; false means the box is open.
bool AppDelegateBase::ShowPendingPhoneNotice() {
    vqJson* notice = m_pSession ? m_pSession->GetPhoneNotice() : nullptr;
    if (!notice)
        return true;
    GetDialogServices().ShowMsgBox(notice->getString("msg", ""), nullptr, kMsgBoxContinue, this,
                                   msgbox_selector(AppDelegateBase::OnPhoneNoticeButton));
    return false;
}

void AppDelegateBase::OnPhoneNoticeButton(int, int buttonId, void*, void*) {
    if (!m_pSession)
        return;
    CUserLoginInfo* user = m_pSession->GetUser();
    if (m_pSession->GetPhoneNotice() && buttonId == vqAnswers::kContinue && user)
        RequestWithLoginName(this, "/rest/phone/markhb.ashx", user->m_strLoginName,
                             httpresponse_selector(AppDelegateBase::OnMarkPhoneReply));
    // Dropped whichever button was pressed, and only after the check above has read it.
    m_pSession->DropPhoneNotice();
}

void AppDelegateBase::OnMarkPhoneReply(int, vqHttpResponse* response, void*) {
    if (vqJson* reply = response ? response->getJson() : nullptr)
        NormalizeReplyResult(reply);
}
