#pragma once

#include <cstdint>
#include <string>

namespace demo {

struct DemoContext;

// The login codes a desktop shows as a QR picture: waiting until a signed-in phone confirms one, then good
// for one login as the confirming account.
class DemoQrCodes {
public:
    enum class State { Unknown, Waiting, Confirmed };

    static std::string Issue(DemoContext& context);
    static State StateOf(DemoContext& context, const std::string& code);
    // False when the code is unknown or already confirmed.
    static bool Confirm(DemoContext& context, const std::string& code, int64_t userId);
    // The confirming account, the code used up; 0 when it is not confirmed.
    static int64_t Take(DemoContext& context, const std::string& code);
};

}  // namespace demo
