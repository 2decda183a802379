/*
 * Keeps requesters' callback records while their requests travel. Send files a call under a new id
 * once the client accepts the request, and Take removes it when the reply brings the id back.
 * Until then the map owns the callback record; afterwards the taker must Answer or Drop it.
 */
#include "features/organization/records/vqOrgPendingCalls.h"

#include "base/vqHttpParams.h"
#include "features/organization/records/vqOrgPlatform.h"

vqOrgPendingCalls::~vqOrgPendingCalls() {
    for (auto& [id, call] : m_calls)
        FreeCallbackInfo(call.info);
}

bool vqOrgPendingCalls::Send(const char* path, vqHttpParams* form, cocos2d::CCObject* owner,
                             SEL_HttpResponse handler, const Call& call, int timeoutSeconds) {
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    if (!client) {
        // Send takes over the record on entry, so callers must not free it after a refusal.
        FreeCallbackInfo(call.info);
        return false;
    }
    const intptr_t id = m_nextId++;
    void* userData = reinterpret_cast<void*>(id);
    const bool sent = form ? client->PostForm(path, owner, handler, userData, true, form, 0, timeoutSeconds)
                           : client->Request(path, owner, handler, userData);
    if (!sent) {
        FreeCallbackInfo(call.info);
        return false;
    }
    m_calls[id] = call;
    return true;
}

void vqOrgPendingCalls::CancelAll(cocos2d::CCObject* owner) {
    if (CVQHttpClient* client = vqOrgPlatform::ApiClient())
        client->CancelRequestsOf(owner);
    // Empties the whole map, whichever owner each call was sent for.
    for (auto& [id, call] : m_calls)
        FreeCallbackInfo(call.info);
    m_calls.clear();
}

vqOrgPendingCalls::Call vqOrgPendingCalls::Take(void* userData) {
    const auto found = m_calls.find(reinterpret_cast<intptr_t>(userData));
    if (found == m_calls.end())
        return {};
    Call call = found->second;
    m_calls.erase(found);
    return call;
}
