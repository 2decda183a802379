/*
 * Sends a request of the notice service through the API server's HTTP client and passes the reply
 * to a member callback. A public send method ends in Send, which raises the waiting box, takes a
 * reference on the builder and counts the request; OnResponse undoes the count and the reference,
 * calls the target and then starts the chained builder. A request the client refuses is undone
 * inside Send, and no callback follows. The in-flight counter and the waiting box are shared by
 * all builders.
 */
#include "features/notices/current/RequestBuilder.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "base/vqHttpResponse.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

#include <new>

using namespace cocos2d;

namespace bean_notice {

namespace {

constexpr ccColor3B kWaitingText = {255, 255, 255};
constexpr ccColor3B kWaitingGround = {0, 0, 0};
constexpr const char* kNoticePrefix = "/notice/";
// UI thread only, as every builder.
int g_inFlight = 0;

// A server address of the settings: "https://" in front when it names no scheme.
std::string ServerSetting(vqJson* settings, const char* key) {
    std::string address = settings->getChildString("setting", key, "");
    if (!address.empty() && address.find("://") == std::string::npos)
        address = "https://" + address;
    return address;
}

// A missing setting reads as 0 and so counts as off; any other number is on.
bool SwitchSetting(vqJson* settings, const char* key) {
    return settings->getChildInt("setting", key, 0) != 0;
}

}  // namespace

// A null path is stored as an empty one. With an empty path or without an API server the builder
// is still created, but its sends return false.
RequestBuilder* RequestBuilder::Create(const char* path, int kind) {
    auto* builder = new (std::nothrow) RequestBuilder();
    if (!builder)
        return nullptr;
    builder->path = path ? path : "";
    builder->kind = kind;
    vqApiSvr* api = vqApp::GetApiSvr();
    builder->client = api ? api->GetApiSocket() : nullptr;
    builder->autorelease();
    return builder;
}

RequestBuilder::~RequestBuilder() {
    if (target)
        target->release();
    if (next)
        next->release();
}

// The new target is retained before the old one is released, so setting the same object again
// cannot destroy it in between.
void RequestBuilder::SetTarget(CCObject* newTarget, SEL_HttpResponse newCallback) {
    if (newTarget)
        newTarget->retain();
    if (target)
        target->release();
    target = newTarget;
    callback = newCallback;
}

void RequestBuilder::SetTargetPassSelf(CCObject* newTarget, SEL_HttpResponse newCallback) {
    SetTarget(newTarget, newCallback);
    passSelf = true;
}

void RequestBuilder::SetNext(RequestBuilder* newNext) {
    if (newNext)
        newNext->retain();
    if (next)
        next->release();
    next = newNext;
}

bool RequestBuilder::SendGet() {
    return Send(kGet);
}

bool RequestBuilder::SendForm() {
    return Send(kForm);
}

bool RequestBuilder::SendJson() {
    return Send(kJson);
}

// NoticeDebugOn gates both servers, and the mock server wins over the debug one. "/notice/x"
// becomes the debug address plus "/notice/x", or the mock address plus "/notice/x.json"; a path
// that does not start with the prefix is returned as it is.
std::string RequestBuilder::RewriteUrl(const std::string& path) {
    vqJson* settings = vqApp::GetShareSettings();
    if (!settings || path.rfind(kNoticePrefix, 0) != 0 || !SwitchSetting(settings, "NoticeDebugOn"))
        return path;
    // An empty address leaves its switch without effect.
    const std::string debugServer = ServerSetting(settings, "NoticeDebugServer");
    const std::string mockServer = ServerSetting(settings, "NoticeMockServer");
    if (SwitchSetting(settings, "NoticeMockOn") && !mockServer.empty())
        return mockServer + path + ".json";
    return debugServer.empty() ? path : debugServer + path;
}

std::string RequestBuilder::GetUrl() {
    std::string url = RewriteUrl(path);
    const char* query = params.toString(true);
    // A path that already carries a query is continued: "/a?x=1" with "y=2" gives "/a?x=1&y=2".
    if (query && *query)
        url += (url.find('?') == std::string::npos ? "?" : "&") + std::string(query);
    return url;
}

bool RequestBuilder::Send(int sendKind) {
    kind = sendKind;
    if (!client || path.empty())
        return false;
    vqDialogServices& dialogs = GetDialogServices();
    if (showWaiting && !dialogs.IsWaitingBoxShown())
        dialogs.ShowWaitingBoxOnRunningScene(waitingText.empty() ? nullptr : waitingText.c_str(),
                                             kWaitingText, kWaitingGround);
    // The builder is autoreleased, so it needs this reference to live until the reply. OnResponse
    // gives it back, or the failure branch below does.
    retain();
    ++g_inFlight;
    const SEL_HttpResponse reply = httpresponse_selector(RequestBuilder::OnResponse);
    bool sent = false;
    // Only a GET carries params in its URL; a form posts them as its body, and a JSON request
    // sends jsonBody and leaves params out.
    if (kind == kGet)
        sent = client->Request(GetUrl().c_str(), this, reply, userData);
    else if (kind == kForm)
        sent = client->PostForm(RewriteUrl(path).c_str(), this, reply, userData, true, &params);
    else
        sent = client->RequestJsonBody(RewriteUrl(path).c_str(), this, reply, userData, true, &jsonBody);
    if (sent)
        return true;
    if (showWaiting)
        dialogs.HideWaitingBox();
    --g_inFlight;
    // Comes last, because it may delete the builder.
    release();
    return false;
}

bool RequestBuilder::SendByKind(int sendKind) {
    switch (sendKind) {
        case kGet:
        case kForm:
        case kJson:
            return Send(sendKind);
        default:
            return false;
    }
}

int RequestBuilder::InFlight() {
    return g_inFlight;
}

// The count drops first, so a callback that reads InFlight no longer sees this request. The
// callback runs before the chain is looked at and can still change it through SetNext. A next
// builder with kind kNotSent is sent with this builder's kind, for example as a form after a form.
void RequestBuilder::OnResponse(int status, vqHttpResponse* response, void* data) {
    --g_inFlight;
    if (response)
        response->getJson();
    // A single reference is the builder's own, so nobody else is left to want the answer.
    if (target && callback && !target->isSingleReference())
        (target->*callback)(status, response, passSelf ? this : data);
    // The box of a chain stays up until its last request ends, also when that one could not be sent.
    const bool chained = next && next->SendByKind(next->kind == kNotSent ? kind : next->kind);
    if (!chained && showWaiting)
        GetDialogServices().HideWaitingBox();
    // Balances the retain in Send. If the builder dies here, a chained one that was sent survives
    // through its own reference.
    release();
}

// All failures collapse into a null pointer, so a caller cannot tell a failed transfer from a
// reply with a non-zero result.
vqJson* CheckNoticeReplySilently(int status, vqHttpResponse* response) {
    vqJson* reply = response && status == 200 ? response->getJson() : nullptr;
    if (!reply)
        return nullptr;
    return NormalizeReplyResult(reply) == 0 ? reply : nullptr;
}

}  // namespace bean_notice
