#pragma once

#include <string>

namespace demo {

// DES in ECB mode as the order centre sends its gateway keys: the text padded with zero bytes to whole
// blocks, enciphered under an 8-byte key and written as Base64. OpenSSL keeps DES in its legacy provider.
class DemoDes {
public:
    // Empty when the key is not 8 bytes or the cipher is not available.
    static std::string EncryptBase64(const std::string& key, const std::string& text);
};

}  // namespace demo
