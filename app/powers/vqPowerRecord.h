#pragma once

#include "app/common/vqSessionStoreHost.h"
#include "engine/core/CCObject.h"

#include <memory>
#include <string>

class vqHttpResponse;
class vqJson;

// A record of powers the server grants, kept as the server's whole reply in a versioned cache file of the
// user's folder: a reply with the version already held changes nothing, a new one replaces record and
// file. Main thread only.
class vqPowerRecord : public cocos2d::CCObject {
public:
    // Requests still aimed at the record are cancelled.
    ~vqPowerRecord() override;
    // The session ends: the powers and the request for them go, so nobody holds the leaving user's powers.
    void EndSession();

    // Clears the record and fills it from the cache file; a missing or unreadable file leaves it empty.
    void LoadCache();
    // Asks for the logged-in user's powers newer than the version held; false without an API client or
    // a user. A reply that comes after the user changed is dropped.
    bool Request();
    void OnPowerReply(int status, vqHttpResponse* response, void* userData);

    virtual bool ParseJson(vqJson* json) = 0;
    virtual void Clear() = 0;
    int GetVersion() const { return m_nVersion; }

protected:
    // fileName: the cache file in the user's folder; path: the request path, before its query;
    // replyVersionDefault: the version a reply without "ver" stands for.
    vqPowerRecord(std::shared_ptr<const vqSessionStoreHost> host, const char* fileName, const char* path,
                  int replyVersionDefault);

    int m_nVersion = 0;

private:
    std::string CacheFile() const;

    std::shared_ptr<const vqSessionStoreHost> m_pHost;
    const char* m_pFileName;
    const char* m_pPath;
    int m_nReplyVersionDefault;
};
