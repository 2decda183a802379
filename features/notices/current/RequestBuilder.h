#pragma once

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCObject.h"
#include "runtime/CVQHttpClient.h"

#include <string>

namespace bean_notice {

// One request of the notice service: a path with its parameters or JSON body, a target screen and a member
// callback, optionally a request sent after this one. While it is pending it shows the global waiting box
// (unless one is up already) and keeps itself and its target alive; a target that nobody else holds any
// more is not called, and a chained request is still sent. UI thread only.
class RequestBuilder : public cocos2d::CCObject {
public:
    enum Kind { kNotSent = 0, kGet = 1, kForm = 2, kJson = 3 };

    // Autoreleased; the client is the API server's.
    static RequestBuilder* Create(const char* path, int kind = kNotSent);
    ~RequestBuilder() override;

    void SetTarget(cocos2d::CCObject* target, SEL_HttpResponse callback);
    // The builder itself is the callback's third argument.
    void SetTargetPassSelf(cocos2d::CCObject* target, SEL_HttpResponse callback);
    void SetNext(RequestBuilder* next);
    RequestBuilder* GetNext() const { return next; }

    // False when nothing was sent (no client, no path, or the client refused it).
    bool SendGet();
    bool SendForm();
    bool SendJson();

    // The path as sent: unchanged, or on the notice debug or mock server when their switches are on.
    static std::string RewriteUrl(const std::string& path);
    // The URL of a GET: the path and the encoded parameters.
    std::string GetUrl();

    void OnResponse(int status, vqHttpResponse* response, void* userData);
    // Builders sent and not answered yet. A request the client drops (at shut-down) keeps its builder and
    // target to the end of the process.
    static int InFlight();

    vqHttpParams params;
    std::string path;
    void* userData = nullptr;
    CVQHttpClient* client = nullptr;
    std::string waitingText;
    bool showWaiting = true;
    int kind = kNotSent;
    // The caller's pointer handed to the callback through the builder (not owned).
    void* context = nullptr;
    vqJson jsonBody;
    bool passSelf = false;

private:
    RequestBuilder() = default;
    bool Send(int sendKind);
    bool SendByKind(int sendKind);

    SEL_HttpResponse callback = nullptr;
    cocos2d::CCObject* target = nullptr;  // retained
    RequestBuilder* next = nullptr;       // retained
};

// Whether a notice reply counts: status 200, a JSON body and "result" (or "code") 0. Nothing is shown; a
// reply with neither member gets "result" -1.
vqJson* CheckNoticeReplySilently(int status, vqHttpResponse* response);

}  // namespace bean_notice
