#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

// The identity of this client as the application object knows it (device, client type) and its login server
// for external accounts. UI thread.
class vqClientIdentityServices {
public:
    static constexpr const char* kServiceName = "vqClientIdentityServices";
    virtual ~vqClientIdentityServices() = default;

    virtual std::string GetDeviceName() { return std::string(); }
    virtual int GetDeviceKind() { return 0; }
    virtual std::string GetDeviceToken() { return std::string(); }
    virtual int GetClientType() { return 0; }
    // The external-account login server: host (or DNS-cache address), port and the Host header to send
    // with an address (empty for none). False when there is none.
    virtual bool GetExternalLoginServer(std::string* /*host*/, int* /*port*/, std::string* /*hostHeader*/) {
        return false;
    }
    // Base64 of the small client description sent with a login.
    virtual std::string BuildClientInfo() { return std::string(); }
};

inline vqClientIdentityServices& GetClientIdentityServices() {
    return vqServiceSlot<vqClientIdentityServices>::get();
}
