#pragma once

#include <string>

namespace demo {

struct DemoContext;

// The codes that confirm the signed-in account's own security changes (its payment password, its closing):
// sent by "/api/sendvericode1.ashx" with op "resetpassword" to the account's mobile login name or phone, or,
// for a pupil, to a parent's.
class DemoAccountCodes {
public:
    static constexpr const char* kPurpose = "resetpassword";

    // True, and the code used up, when it was sent to one of those phones and has not expired; a wrong code
    // counts against every code that waits for them.
    static bool Take(DemoContext& context, const std::string& code);
};

}  // namespace demo
