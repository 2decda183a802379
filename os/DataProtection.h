#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os {

// Protects small secrets (saved passwords) so that only the same user on the same computer can read
// them back. Tests inject their own implementation.
class DataProtection {
public:
    virtual ~DataProtection() = default;
    // The protected form of `plain`; nullopt when protection is not available.
    virtual std::optional<std::string> protect(std::string_view plain) = 0;
    // The plain bytes; nullopt when `sealed` was not made by protect() with this user's key, or was changed.
    virtual std::optional<std::string> unprotect(std::string_view sealed) = 0;
};

}  // namespace os
