#pragma once

// Fuzz inputs that stand for a request are written as lines: this takes them one at a time.
#include <cstddef>
#include <string>

// The line at *at (without its '\n'); *at moves past it, to the end at most.
inline std::string lineAt(const std::string& text, size_t* at) {
    size_t end = text.find('\n', *at);
    if (end == std::string::npos)
        end = text.size();
    std::string line = text.substr(*at, end - *at);
    *at = end + 1 > text.size() ? text.size() : end + 1;
    return line;
}
