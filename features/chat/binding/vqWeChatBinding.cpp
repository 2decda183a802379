/*
 * Runs the WeChat binding as a chain of requests around one shared object. The subscribe request
 * fetches a link, whose page is opened while its scene number is remembered; the page's answer
 * must carry that number before the binding is posted. Unbinding is a single request. Outcomes
 * reach listeners as events with a code, and a request that cannot be sent at the start is
 * reported by the return value alone.
 */
#include "features/chat/binding/vqWeChatBinding.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqShellServices.h"
#include "app/public/vqUriOrigin.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "browser/vqWebOrigin.h"
#include "engine/core/CCString.h"
#include "platform/vqWebPageAppServices.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CURI.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>
#include <charconv>

using namespace cocos2d;

namespace {

constexpr const char* kWebInView = "&%WebInView%";
constexpr int kSuccess = 0;
constexpr int kFailure = 1;

vqWeChatBinding* g_instance = nullptr;

CVQHttpClient* apiClient() {
    vqApiSvr* server = vqApp::GetApiSvr();
    return server ? server->GetApiSocket() : nullptr;
}

void showWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

// A whole non-negative decimal number, else -1.
int32_t sceneOf(const char* text) {
    int32_t scene = -1;
    const char* end = text + std::char_traits<char>::length(text);
    // Both the error and the end are checked: "42" gives 42, while "42a", "-5", an empty text and
    // a number too large for 32 bits give -1.
    const auto [last, error] = std::from_chars(text, end, scene);
    return error == std::errc() && last == end && scene >= 0 ? scene : -1;
}

// Only a page of the platform's own origins can hand the answer back through the bridge.
bool isPlatformPage(const std::string& link) {
    const std::string origin = vqPageOriginOf(link);
    if (origin.empty() || origin.rfind("http", 0) != 0)
        return false;
    const vqTrustedWebPlaces places = GetWebPageAppServices().GetTrustedWebPlaces();
    return std::find(places.origins.begin(), places.origins.end(), origin) != places.origins.end();
}

}  // namespace

vqWeChatBinding* vqWeChatBinding::GetInstance() {
    if (g_instance == nullptr)
        g_instance = new vqWeChatBinding();
    return g_instance;
}

void vqWeChatBinding::DestroyInstance() {
    // The pointer is cleared by the destructor, not here, so it stays set while another holder
    // retains the object.
    if (g_instance)
        g_instance->release();
}

vqWeChatBinding::~vqWeChatBinding() {
    // Pending replies are addressed to this object and must not arrive after it is gone.
    if (CVQHttpClient* client = apiClient())
        client->CancelRequestsOf(this);
    if (g_instance == this)
        g_instance = nullptr;
}

void vqWeChatBinding::fire(int event, int code) {
    vqJson result;
    result.setInt("code", code);
    Fire(event, &result, nullptr);
}

// True means the waiting box is up and an event will follow the reply; false means neither
// happens.
bool vqWeChatBinding::RequestSubscribePage() {
    CVQHttpClient* client = apiClient();
    if (client == nullptr ||
        !client->Request(kQrCodePath, this, httpresponse_selector(vqWeChatBinding::OnQrCodeReply), nullptr))
        return false;
    showWaiting();
    return true;
}

bool vqWeChatBinding::RequestUnbind() {
    CVQHttpClient* client = apiClient();
    if (client == nullptr ||
        !client->Request(kUnbindPath, this, httpresponse_selector(vqWeChatBinding::OnUnbindReply), nullptr)) {
        GetPlatformInterface().LogMessage(kLogTag, "Query template id failed!");
        return false;
    }
    showWaiting();
    return true;
}

void vqWeChatBinding::OnQrCodeReply(int status, vqHttpResponse* response, void*) {
    int code = kFailure;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // Hidden before the result is looked at, so a failed reply also takes the box down.
    GetDialogServices().HideWaitingBox();
    // Getters never turn numbers into text: a "data" that is no text is no link.
    const char* link = reply ? reply->getString("data", "") : "";
    if (*link && openPage(link))
        code = kSuccess;
    // Success here says only that the page opened; the binding's own outcome comes later as a
    // second event of the same kind.
    fire(kEventSubscribe, code);
}

// The page's answer must name the scene its link was opened with; a link without one cannot bind.
bool vqWeChatBinding::openPage(const std::string& link) {
    if (!isPlatformPage(link))
        return false;
    CURI uri(link.c_str());
    const int32_t scene = sceneOf(uri.GetParam("scene", ""));
    if (!GetShellServices().RunURIFrom((link + kWebInView).c_str(), vqUriOrigin::Banner))
        return false;
    // Set only once the page has opened, so a failed opening keeps the scene awaited before.
    m_nExpectedScene = scene;
    return true;
}

void vqWeChatBinding::OnSubscribeAnswer(const std::string& answer) {
    vqJson parsed;
    const bool json = answer.size() <= kMaxAnswerBytes && parsed.parse(answer.c_str());
    const int32_t scene = json ? parsed.getInt("scene", -1) : -1;
    const std::string openId = json ? parsed.getString("open_id", "") : "";
    // Missing numbers read as -1 on both sides and would match each other, hence the tests for
    // negatives. With 42 awaited, only an answer with scene 42, an open_id and the action
    // "confirm" passes.
    if (m_nExpectedScene < 0 || scene < 0 || scene != m_nExpectedScene || openId.empty() ||
        std::string(parsed.getString("action", "")) != "confirm") {
        // A declined answer leaves the page's scene awaited: the user may still confirm on it.
        fire(kEventSubscribe, kFailure);
        return;
    }
    // An answer binds once: a replayed one finds no scene awaited.
    m_nExpectedScene = -1;
    vqHttpParams form;
    form.add("oid", openId.c_str());
    form.addInt("scene", scene);
    CVQHttpClient* client = apiClient();
    if (client == nullptr ||
        !client->PostForm(kBindingPath, this, httpresponse_selector(vqWeChatBinding::OnBindingReply), nullptr,
                          true, &form)) {
        // The awaited scene is already spent, so another try needs the page opened again.
        GetPlatformInterface().LogMessage(kLogTag, "Send bind request failed!");
        fire(kEventSubscribe, kFailure);
    }
}

void vqWeChatBinding::OnBindingReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // A reply without "result" reads as -1 and counts as failure.
    fire(kEventSubscribe, reply && reply->getInt("result", -1) == 0 ? kSuccess : kFailure);
}

void vqWeChatBinding::OnUnbindReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    GetDialogServices().HideWaitingBox();
    // Unlike the binding, passing the general reply check is enough here.
    fire(kEventUnbind, reply ? kSuccess : kFailure);
}
