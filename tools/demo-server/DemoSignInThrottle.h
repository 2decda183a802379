#pragma once

#include <cstdint>
#include <string>

namespace demo {

struct DemoContext;

// Failed sign-ins of an account and from a client address over the last quarter of an hour. After a few for
// an account its logins need a picture captcha as well; after a few more, for the account or from the
// address, its logins are refused whatever they carry until the failures are a quarter of an hour old.
class DemoSignInThrottle {
public:
    static constexpr int64_t kWindowSeconds = 900;
    static constexpr int kCaptchaAfter = 3;
    static constexpr int kAccountLimit = 5;
    static constexpr int kAddressLimit = 20;

    DemoSignInThrottle(DemoContext& context, std::string address);

    bool addressRefused();
    bool accountRefused(int64_t userId);
    bool needsCaptcha(int64_t userId);
    // A failure of the account (0 for a name that finds none) from the address.
    void failed(int64_t userId);
    // A sign-in of the account: its failures are forgotten, the address's are not.
    void succeeded(int64_t userId);

private:
    int failures(const char* scope, const std::string& key);

    DemoContext& context_;
    std::string address_;
};

}  // namespace demo
