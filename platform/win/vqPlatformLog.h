#pragma once

#include <cstddef>
#include <string>

// One diagnostic line "tag: text" through the platform's log.
void PlatformLog(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The longest start of `text` of at most `maxBytes` bytes that does not split a UTF-8 character.
std::string CutAtUtf8Boundary(const std::string& text, size_t maxBytes);
