#pragma once

#include <string>

class vqJson;

// The account a class-display board or an exam station logs in with during its launch. Both are
// deployment settings in the settings document's section "devicelogin": "classshowuser" and
// "examuser" (each with its default) and the shared "password", which has no built-in value.
struct vqDeviceAccount {
    static constexpr const char* kSection = "devicelogin";

    // The board's (launch type 2) or the exam station's (3) account; empty for other types.
    static vqDeviceAccount Read(vqJson* settings, int launchType);

    // A name and a password: without a configured password no device login is sent.
    bool IsUsable() const { return !loginName.empty() && !password.empty(); }

    std::string loginName;
    std::string password;
};
