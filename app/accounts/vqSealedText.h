#pragma once

#include <optional>
#include <string>

namespace os {
class DataProtection;
}

// Small secrets (saved passwords, the login token) as they are kept on disk: the protector's sealed form,
// written as upper-case hex pairs.
class vqSealedText {
public:
    // Not owned; may be null (nothing can be sealed or opened then).
    explicit vqSealedText(os::DataProtection* protector) : m_pProtector(protector) {}

    // Empty for an empty text; nothing when it cannot be sealed.
    std::optional<std::string> Seal(const std::string& plain) const;
    // Nothing when the text is not whole upper-case hex pairs or was not sealed by this user's protector.
    std::optional<std::string> Open(const std::string& sealed) const;

private:
    os::DataProtection* m_pProtector;
};
