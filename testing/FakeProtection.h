#pragma once

#include "os/DataProtection.h"

#include <optional>
#include <string>
#include <string_view>

namespace vqtest {

// Seals by reversing and tagging, so a stored text that was not sealed here is refused.
class FakeProtection : public os::DataProtection {
public:
    std::optional<std::string> protect(std::string_view plain) override {
        if (unavailable)
            return std::nullopt;
        return "sealed:" + std::string(plain.rbegin(), plain.rend());
    }
    std::optional<std::string> unprotect(std::string_view sealed) override {
        if (sealed.substr(0, 7) != "sealed:")
            return std::nullopt;
        std::string_view body = sealed.substr(7);
        return std::string(body.rbegin(), body.rend());
    }
    bool unavailable = false;
};

}  // namespace vqtest
