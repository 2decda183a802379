#pragma once

#include <cstdint>
#include <string>

namespace demo {

// The payment passwords the demo platform keeps: only a digest of the user's id and the password.
class DemoPayPasswords {
public:
    static std::string Digest(int64_t userId, const std::string& password);
};

}  // namespace demo
