/*
 * Reads and writes values by key on the server and answers each caller through a callback. Each
 * call makes a Waiter that is listed in m_pending and travels with the request as its user data;
 * OnGetReply or OnPutReply turns the reply into 0 or -1, and Fire calls back and deletes the
 * waiter. A request that cannot be sent goes straight to Fire with -1, so the callback may run
 * before the call has returned.
 */
#include "app/public/vqKeyValueStore.h"

#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

#include <cstdio>
#include <utility>

// One caller waiting for its answer: fires once, and not at all when the caller is gone.
struct vqKeyValueStore::Waiter {
    cocos2d::CCObject* target = nullptr;  // retained
    SEL_vqKeyValueCallBack callback = nullptr;
    void* userData = nullptr;
    bool showWaiting = false;
    std::string expectedKey;  // keyed reads only

    Waiter(cocos2d::CCObject* t, SEL_vqKeyValueCallBack c, void* data, bool waiting)
        : target(t), callback(c), userData(data), showWaiting(waiting) {
        if (target)
            target->retain();
        if (showWaiting)
            GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, cocos2d::ccc3(255, 255, 255),
                                                             cocos2d::ccc3(0, 0, 0));
    }
    ~Waiter() {
        if (target)
            target->release();
    }
};

namespace {

// Null for a status other than 200 and for a missing response, so the reply handlers need just one
// test for every failed transfer.
vqJson* jsonOf(int status, vqHttpResponse* response) {
    return status == 200 && response ? response->getJson() : nullptr;
}

}  // namespace

vqKeyValueStore::vqKeyValueStore(std::function<CVQHttpClient*()> apiClient, std::string sign, int appId)
    : m_apiClient(std::move(apiClient)), m_strSign(std::move(sign)), m_nAppId(appId) {}

vqKeyValueStore::~vqKeyValueStore() {
    // Waiters still pending are dropped without a callback; deleting one gives its retained target
    // back.
    for (Waiter* waiter : m_pending)
        delete waiter;
}

void vqKeyValueStore::Fire(Waiter* waiter, int result, const std::string& text) {
    // Taken out of the set before the callback: if the callback destroys this store, the
    // destructor no longer finds the waiter and cannot delete it a second time.
    m_pending.erase(waiter);
    if (waiter->showWaiting)
        GetDialogServices().HideWaitingBox();
    // A single reference means that the waiter's own retain is the last one left: everybody else
    // has let the target go, so it is not called any more. The text pointer is valid only during
    // the call.
    if (waiter->target && waiter->callback && !waiter->target->isSingleReference())
        (waiter->target->*waiter->callback)(result, waiter->userData, text.c_str());
    delete waiter;
}

std::string vqKeyValueStore::LobbyLogoKey(unsigned userId, int index) {
    // The longest result has 10 + 10 + 1 + 11 characters, 32 in all, and fits with its end mark.
    // User 1001 with index 2 gives LobbyLogo_1001_2.
    char key[48];
    std::snprintf(key, sizeof(key), "LobbyLogo_%u_%d", userId, index);
    return key;
}

// An appId of 0 or less stands for the store's own: with m_nAppId 5, an appId of 0 sends app_id=5
// and an appId of 9 sends app_id=9.
std::string vqKeyValueStore::UrlFor(const char* path, const char* key, int appId) const {
    // Keys come from pages too: each value is encoded so a key cannot add parameters of its own.
    return std::string(path) + "?app_id=" + std::to_string(appId > 0 ? appId : m_nAppId) +
           "&sign=" + vq_url_encode_component(m_strSign) + "&key=" + vq_url_encode_component(key ? key : "");
}

bool vqKeyValueStore::GetServerValue(const char* key, cocos2d::CCObject* target,
                                     SEL_vqKeyValueCallBack callback, void* userData, int appId) {
    auto* waiter = new Waiter(target, callback, userData, false);
    m_pending.insert(waiter);
    CVQHttpClient* client = m_apiClient();
    if (!client || !client->Request(UrlFor("/ssp/kv/pget.ashx", key, appId).c_str(), this,
                                    httpresponse_selector(vqKeyValueStore::OnGetReply), waiter))
        Fire(waiter, -1, "");
    // True even after a failed send: the callback alone reports the failure.
    return true;
}

bool vqKeyValueStore::GetKeyedValue(const char* key, int appId, cocos2d::CCObject* target,
                                    SEL_vqKeyValueCallBack callback, void* userData) {
    auto* waiter = new Waiter(target, callback, userData, false);
    waiter->expectedKey = key ? key : "";
    m_pending.insert(waiter);
    CVQHttpClient* client = m_apiClient();
    // An empty key is refused without a request, because OnGetReply takes an empty expectedKey as
    // the sign of an unkeyed read and would skip its check.
    if (waiter->expectedKey.empty() || !client ||
        !client->Request(UrlFor("/ssp/kv/pget.ashx", key, appId).c_str(), this,
                         httpresponse_selector(vqKeyValueStore::OnGetReply), waiter))
        Fire(waiter, -1, "");
    return true;
}

bool vqKeyValueStore::PutServerValue(const char* key, const char* value, cocos2d::CCObject* target,
                                     SEL_vqKeyValueCallBack callback, void* userData, bool showWaiting,
                                     int appId) {
    auto* waiter = new Waiter(target, callback, userData, showWaiting);
    m_pending.insert(waiter);
    CVQHttpClient* client = m_apiClient();
    vqHttpParams params;
    params.add("value", value ? value : "");
    if (!client ||
        !client->PostForm(UrlFor("/ssp/kv/pset.ashx", key, appId).c_str(), this,
                          httpresponse_selector(vqKeyValueStore::OnPutReply), waiter, true, &params))
        Fire(waiter, -1, "");
    return true;
}

void vqKeyValueStore::OnGetReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = jsonOf(status, response);
    auto* waiter = static_cast<Waiter*>(userData);
    const char* value = reply ? reply->getString("value", "") : "";
    // A keyed read takes only the value of the key it asked for.
    const bool keyed = !waiter->expectedKey.empty();
    // An empty value fails a keyed read, while a plain read reports it as 0 with an empty text.
    if (keyed && (!reply || waiter->expectedKey != reply->getString("Id", "") || !*value)) {
        Fire(waiter, -1, "");
        return;
    }
    Fire(waiter, reply ? 0 : -1, value);
}

void vqKeyValueStore::OnPutReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = jsonOf(status, response);
    if (reply && NormalizeReplyResult(reply) == 0)
        Fire(static_cast<Waiter*>(userData), 0, "");
    else
        Fire(static_cast<Waiter*>(userData), -1, reply ? reply->getString("msg", "") : "");
}
