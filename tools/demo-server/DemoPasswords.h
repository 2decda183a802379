#pragma once

#include <string>

namespace demo {

// Stored passwords: a salted hash of what the client sends for a password (its MD5 hex), never the text.
class DemoPasswords {
public:
    // The hash stored for a typed password.
    static std::string HashTyped(const std::string& typed);
    // The hash stored for what the client sends for a password.
    static std::string HashSent(const std::string& sent);
    // The client's "pwd" field against a stored hash.
    static bool Matches(const std::string& stored, const std::string& sent);
    // What the client sends for a typed password.
    static std::string AsSent(const std::string& typed);
};

}  // namespace demo
