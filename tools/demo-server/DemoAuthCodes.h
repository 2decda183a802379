#pragma once

#include <cstdint>
#include <string>

namespace demo {

struct DemoContext;

// The authorisation codes a login carries. A one-time code signs its account in once, before it expires and
// while fewer than five wrong codes were tried for that account; a device's reusable code is its password
// and is throttled as one.
class DemoAuthCodes {
public:
    static constexpr int kMaxFailures = 5;

    // True when the code is the account's and still good; a one-time code is used up. A wrong code counts
    // against every one-time code of the account.
    static bool Take(DemoContext& context, int64_t userId, const std::string& code);
};

}  // namespace demo
