/*
 * Opens a web page in two steps: Open requests an authorisation code, and OnAuthCodeReply joins
 * the configured address, the code mark and the code into a link for the shell. m_bWaiting ties
 * the steps together, and a reply that finds it false is dropped.
 */
#include "features/teachtool/menu/vqClassSituationPage.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

#include <cctype>
#include <string>

namespace {

constexpr const char* kAuthCodePath = "/platform/login/getauthcode?app_id=1289";
constexpr const char* kCodeMark = "/#/jp?auth_code=";

// Empty when there are no settings or no such entry; the reply handler then opens nothing.
std::string pageAddress() {
    vqJson* settings = vqApp::GetShareSettings();
    return settings ? settings->getChildString("setting", "ClassSituationWeb", "") : "";
}

// Accepts 1 to 256 letters, digits, '-' or '_'. "ab-9_" passes, while "ab&x=1" fails because '&'
// and '=' could add parameters to the link.
bool isCodeText(const std::string& code) {
    if (code.empty() || code.size() > 256)
        return false;
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    for (char c : code)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return false;
    return true;
}

}  // namespace

bool vqClassSituationPage::Open() {
    vqApiSvr* api = vqApp::GetApiSvr();
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    if (!client)
        return false;
    m_bWaiting = client->Request(kAuthCodePath, this,
                                 httpresponse_selector(vqClassSituationPage::OnAuthCodeReply), nullptr);
    return m_bWaiting;
}

void vqClassSituationPage::Cancel() {
    if (vqApiSvr* api = vqApp::GetApiSvr())
        api->CancelRequestsOf(this);
    m_bWaiting = false;
}

void vqClassSituationPage::OnAuthCodeReply(int status, vqHttpResponse* response, void*) {
    if (!m_bWaiting)
        return;
    // Cleared before the reply is checked, so a failed reply ends the wait too.
    m_bWaiting = false;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    if (!reply)
        return;
    vqJson* data = reply->getObject("data", false);
    std::string code = data ? data->getString("auth_code", "") : "";
    std::string address = pageAddress();
    // The code goes into an address the shell runs: only a plain token is taken.
    if (!isCodeText(code) || address.empty()) {
        cocos2d::CCLog("class page: %s",
                       address.empty() ? "no address is configured" : "the code is not a token");
        return;
    }
    GetShellServices().RunURI((address + kCodeMark + code).c_str());
}
