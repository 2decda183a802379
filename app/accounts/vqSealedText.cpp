/*
 * Turns a small secret into text that can be stored and back again. Seal runs the protector and
 * then writes hex; Open reverses the two steps and refuses malformed hex before the protector sees
 * it.
 */
#include "app/accounts/vqSealedText.h"

#include "base/vqText.h"
#include "os/DataProtection.h"

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    // Lower-case digits are refused, since Seal writes upper case only.
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Nothing for a text that is not whole upper-case hex pairs.
std::optional<std::string> fromHex(const std::string& text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = hexValue(text[i]);
        int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "4F" gives 4 and 15, and 4 << 4 | 15 is 79.
        bytes += static_cast<char>(high << 4 | low);
    }
    return bytes;
}

}  // namespace

std::optional<std::string> vqSealedText::Seal(const std::string& plain) const {
    // An empty result means there was nothing to seal, which callers tell apart from a failed
    // seal. It needs no protector.
    if (plain.empty())
        return std::string();
    std::optional<std::string> sealed = m_pProtector ? m_pProtector->protect(plain) : std::nullopt;
    if (!sealed)
        return std::nullopt;
    return vq_hex_string(sealed->data(), sealed->size(), vqHexCase::Upper);
}

std::optional<std::string> vqSealedText::Open(const std::string& sealed) const {
    std::optional<std::string> bytes = fromHex(sealed);
    if (!bytes || bytes->empty() || !m_pProtector)
        return std::nullopt;
    return m_pProtector->unprotect(*bytes);
}
