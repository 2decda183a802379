#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <map>

class vqHttpParams;
class vqHttpResponse;
class vqJson;

// A screen's answer to a class-management request: 200 when the reply was applied, 400 otherwise, and the
// value the screen gave with the request.
typedef void (cocos2d::CCObject::*SEL_ClassMgrCallback)(int status, int userValue);
#define classmgr_selector(_SELECTOR) (SEL_ClassMgrCallback)(&_SELECTOR)

// Who asked: a screen (retained while the request runs), the member to call and its value. A request
// without a screen calls nothing back.
struct vqClassMgrCaller {
    cocos2d::CCObject* screen = nullptr;
    SEL_ClassMgrCallback callback = nullptr;
    int userValue = 0;
};

// The request pattern of the class-management records: a form post on the API client that counts on the
// shared waiting indicator, and a reply that answers the asking screen only while someone besides the
// request still holds it. The record keeps the waiting callers, so a request dropped with the record
// lets its screen go too.
class vqClassMgrRecord : public cocos2d::CCObject {
public:
    static constexpr int kStatusOk = 200;
    static constexpr int kStatusFailed = 400;
    ~vqClassMgrRecord() override;

    // The reply's object when the transfer gave 200, the body is JSON and its result ("result", else
    // "code", else -1 written as "result") is 0; null otherwise.
    static vqJson* GoodReply(int status, vqHttpResponse* response);
    // The same reply without the result check: null only when it did not arrive or parse.
    static vqJson* ParsedReply(int status, vqHttpResponse* response);
    // The reply of an action and its result; null, with the network failure shown, when none was read.
    static vqJson* ActionReply(int status, vqHttpResponse* response, int* result);
    // A refused action: the reply's "msg" (or the unknown-error text) in a box with OK.
    static void ShowRefusal(vqJson* reply);

protected:
    // False when there is no API client or it refused the request: then no indicator and no answer.
    bool Post(const char* path, vqHttpParams& params, SEL_HttpResponse handler,
              const vqClassMgrCaller& caller, int timeoutSeconds = 0);
    // A GET through the API client with the same bookkeeping.
    bool Get(const char* path, SEL_HttpResponse handler, const vqClassMgrCaller& caller);
    // The caller waiting for the request; null when it had none.
    const vqClassMgrCaller* CallerOf(void* userData) const;
    // Releases the request's share of the indicator and answers its caller.
    void Finish(void* userData, int status);
    // The id of the request sent last, for telling a reply of an older one; ids grow with each request.
    intptr_t LastRequestId() const { return m_nextId - 1; }
    static intptr_t RequestIdOf(void* userData) { return reinterpret_cast<intptr_t>(userData); }

private:
    bool Track(bool sent, intptr_t id);
    std::map<intptr_t, vqClassMgrCaller> m_callers;
    intptr_t m_nextId = 1;
};
