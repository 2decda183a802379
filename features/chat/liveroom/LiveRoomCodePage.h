#pragma once

#include <cstddef>
#include <string>

// Code-page conversions of the live-room chat. They never throw: a failure comes back with its error
// text, and a null input gives a null (isNull) result.
template <class Text>
struct LiveRoomConversion {
    bool ok = true;
    bool isNull = false;
    Text text;
    const char* error = nullptr;
    size_t length() const { return text.size(); }
};

LiveRoomConversion<std::u16string> Gbk2Unicode(const char* gbk);
LiveRoomConversion<std::string> Unicode2Gbk(const char16_t* units);
LiveRoomConversion<std::string> Unicode2Utf8(const char16_t* units);
LiveRoomConversion<std::u16string> Utf82Unicode(const char* utf8);
LiveRoomConversion<std::string> Gbk2Utf8(const char* gbk);
LiveRoomConversion<std::string> Utf82Gbk(const char* utf8);

// Removes the character from the end as often as it occurs there, never the first character; how many
// were removed, -1 for a null text.
int TrimRight(char* text, char character);

// Received bytes as valid UTF-8: every byte that starts no valid sequence becomes U+FFFD.
std::string LiveRoomValidUtf8(const std::string& bytes);
// The longest head of a UTF-8 text of at most maxBytes that ends on a character boundary.
std::string LiveRoomCutUtf8(const std::string& text, size_t maxBytes);
