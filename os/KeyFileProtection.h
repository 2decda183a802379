#pragma once

#include "os/DataProtection.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace os {

// Data protection with a secret key of this user's, kept in a 0600 file in a private config folder and
// made on first use (authenticated encryption: XSalsa20 and Poly1305). One object is used from one thread
// at a time.
class KeyFileProtection : public DataProtection {
public:
    static std::filesystem::path defaultKeyFile();

    explicit KeyFileProtection(std::filesystem::path keyFile = defaultKeyFile());
    ~KeyFileProtection() override;

    std::optional<std::string> protect(std::string_view plain) override;
    std::optional<std::string> unprotect(std::string_view sealed) override;
    // Why the last call gave nullopt.
    const std::string& lastError() const { return error_; }

private:
    enum class Create { IfMissing, Never };
    enum class Read { Loaded, Missing, Unusable };
    bool loadKey(Create create);
    Read readKey();

    std::filesystem::path keyFile_;
    std::optional<std::array<unsigned char, 32>> key_;
    std::string error_;
};

}  // namespace os
