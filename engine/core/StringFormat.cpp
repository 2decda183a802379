/*
 * Formats in two passes: the first measures the text, the second writes it into a buffer of that
 * length.
 */
#include "engine/core/StringFormat.h"

#include <cstdio>
#include <vector>

namespace engine {

std::string formatV(const char* format, va_list args) {
    if (!format)
        return std::string();
    va_list copy;
    // vsnprintf uses up the list it reads, so measuring gets a copy.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed <= 0)
        return std::string();
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(needed));
}

}  // namespace engine
