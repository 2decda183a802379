#pragma once

#include <string>
#include <string_view>

namespace cocos2d::text {

// Decodes UTF-8; each malformed or truncated sequence becomes one U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view text);

}  // namespace cocos2d::text
