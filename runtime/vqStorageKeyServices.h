#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

// The object store's short-lived keys.
struct vqStorageKeys {
    std::string endpoint;  // a host, or a URL with its scheme
    std::string keyId;
    std::string keySecret;
    std::string securityToken;
};

// The application object's short-lived object-storage keys and the uploads it reports to the server. Any
// thread; the defaults hold no keys and call them valid.
class vqStorageKeyServices {
public:
    static constexpr const char* kServiceName = "vqStorageKeyServices";
    virtual ~vqStorageKeyServices() = default;

    // Whether the object-storage credentials are still good; asking lets the application renew them in time.
    virtual bool HasValidSts() { return true; }
    // A copy of the object-storage credentials; false when there are none.
    virtual bool CopyStorageKeys(vqStorageKeys* /*out*/) { return false; }
    // An object was stored: the application tells the server on its next tick.
    virtual void QueueUploadNotify(const std::string& /*bucket*/, const std::string& /*key*/) {}
    // Appends the credentials' status report (the secret and the token masked).
    virtual void DumpOssKeyStatus(std::string* /*out*/) {}
};

inline vqStorageKeyServices& GetStorageKeyServices() {
    return vqServiceSlot<vqStorageKeyServices>::get();
}
