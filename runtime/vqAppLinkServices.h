#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

// Reading the links of the client's own app scheme. Until the shell registers, no link is read.
class vqAppLinkServices {
public:
    static constexpr const char* kServiceName = "vqAppLinkServices";
    virtual ~vqAppLinkServices() = default;

    // For a URI of the client's own scheme: the app its host names and, for the blogs (1093), its "id"
    // parameter; true only when both were found.
    virtual bool ParseAppLink(const std::string& /*uri*/, int* /*appId*/, std::string* /*id*/) { return false; }
};

inline vqAppLinkServices& GetAppLinkServices() {
    return vqServiceSlot<vqAppLinkServices>::get();
}
