#pragma once

#include <cstdint>
#include <string>

namespace demo {

struct DemoContext;

// The SMS codes the demo platform "sends": always the seeded code, good once for the phone and the purpose
// it was sent for, for ten minutes. A wrong code counts against the one sent, and the fifth makes it void
// until it would have expired: asking again sooner sends nothing.
class DemoSmsCodes {
public:
    // What a code asked for without a phone is for: a request of the signed-in account itself.
    static constexpr const char* kAccountPurpose = "account";
    // The code the sign-in screen's SMS tab asks for, checked by the login itself.
    static constexpr const char* kSignInPurpose = "smslogin";
    // The code "/platform/SMS/SendSMSCode" sends to an account's number: a password reset, or the proof of the
    // current number in a phone change.
    static constexpr const char* kPasswordResetPurpose = "reset";
    // The new number of a signed-in user's phone change, which no account has yet.
    static constexpr const char* kPhoneChangePurpose = "changephone";
    static constexpr int kMaxFailures = 5;
    static constexpr int64_t kLifetimeSeconds = 600;

    // False, and nothing sent, while the phone's code for the purpose is void.
    static bool Record(DemoContext& context, const std::string& phone, const std::string& purpose);
    // True, and the code used up, when it was sent to the phone for the purpose and has not expired.
    static bool Take(DemoContext& context, const std::string& phone, const std::string& purpose,
                     const std::string& code);
};

}  // namespace demo
