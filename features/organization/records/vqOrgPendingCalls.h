#pragma once

#include "runtime/CVQHttpClient.h"
#include "runtime/CallbackInfo.h"

#include <cstdint>
#include <map>

class vqHttpParams;

// The requests of one organisation record or service that wait for their replies: the requester's record
// and what the request was sent with, found by the id that travels as the reply's user value. A request
// the client drops never answers; its record goes with this object. UI thread only.
class vqOrgPendingCalls {
public:
    // What a request was sent with, handed back with its reply.
    struct Call {
        CallbackInfo* info = nullptr;  // null: nobody waits for the answer
        int64_t tag = 0;
        int64_t tag2 = 0;
    };

    vqOrgPendingCalls() = default;
    vqOrgPendingCalls(const vqOrgPendingCalls&) = delete;
    vqOrgPendingCalls& operator=(const vqOrgPendingCalls&) = delete;
    ~vqOrgPendingCalls();

    // A form post (or, for a null form, a GET) on the API client to owner's handler; false, the record
    // freed, when there is no client or it refused the request.
    bool Send(const char* path, vqHttpParams* form, cocos2d::CCObject* owner, SEL_HttpResponse handler,
              const Call& call, int timeoutSeconds = 0);
    // The call of a reply's user value, taken out; an empty call for one not waiting.
    Call Take(void* userData);
    // Answers the call's requester (unless only the call still holds it) and frees the record.
    static void Answer(const Call& call, int status) { AnswerCallbackInfo(call.info, status); }
    static void Drop(const Call& call) { FreeCallbackInfo(call.info); }
    // Drops the owner's requests on the API client and the requesters waiting for them: a screen that
    // closes lets go of the records that hold it.
    void CancelAll(cocos2d::CCObject* owner);

private:
    std::map<intptr_t, Call> m_calls;
    intptr_t m_nextId = 1;
};
