#pragma once

#include <string>

namespace demo {

struct DemoContext;

// The SMS codes the demo platform "sends": always the seeded code, good once for the phone and the purpose
// it was sent for.
class DemoSmsCodes {
public:
    // What a code asked for without a phone is for: a request of the signed-in account itself.
    static constexpr const char* kAccountPurpose = "account";
    static void Record(DemoContext& context, const std::string& phone, const std::string& purpose);
    // True, and the code used up, when it was sent to the phone for the purpose.
    static bool Take(DemoContext& context, const std::string& phone, const std::string& purpose,
                     const std::string& code);
};

}  // namespace demo
