#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <set>
#include <string>

class CVQHttpClient;
class vqHttpResponse;

// The answer of the key-value store: (result 0 or -1, userData, text). The text lives for the call.
typedef void (cocos2d::CCObject::*SEL_vqKeyValueCallBack)(int result, void* userData, const char* text);
#define kvcallback_selector(_SELECTOR) (SEL_vqKeyValueCallBack)(&_SELECTOR)

// Small named texts kept by the server for this client: one call to read, one to write. The sign value
// the service expects is a setting of the deployment, never a literal here. Main thread only.
class vqKeyValueStore : public cocos2d::CCObject {
public:
    // apiClient answers the shared API client or null.
    vqKeyValueStore(std::function<CVQHttpClient*()> apiClient, std::string sign, int appId);
    // Callers whose requests were cancelled are let go without an answer.
    ~vqKeyValueStore() override;

    // Always true: without an API client the caller hears -1 at once. appId 0 reads the store's own app.
    bool GetServerValue(const char* key, cocos2d::CCObject* target, SEL_vqKeyValueCallBack callback,
                        void* userData, int appId = 0);
    // As GetServerValue for an app's value whose reply must name the key asked for ("Id") and carry a
    // value: any other reply answers -1.
    bool GetKeyedValue(const char* key, int appId, cocos2d::CCObject* target, SEL_vqKeyValueCallBack callback,
                       void* userData);
    bool PutServerValue(const char* key, const char* value, cocos2d::CCObject* target,
                        SEL_vqKeyValueCallBack callback, void* userData, bool showWaiting, int appId = 0);
    // The key of a lobby logo the user chose.
    static std::string LobbyLogoKey(unsigned userId, int index);

    void OnGetReply(int status, vqHttpResponse* response, void* userData);
    void OnPutReply(int status, vqHttpResponse* response, void* userData);

    struct Waiter;

private:
    void Fire(Waiter* waiter, int result, const std::string& text);
    std::string UrlFor(const char* path, const char* key, int appId = 0) const;

    std::function<CVQHttpClient*()> m_apiClient;
    std::string m_strSign;
    int m_nAppId;
    std::set<Waiter*> m_pending;
};
