#include "platform/win/vqPlatformLog.h"

#include "runtime/CPlatformInterface.h"

#include <cstdarg>
#include <cstdio>

namespace {

// The longest line the log takes, as the old fixed buffer did.
constexpr size_t kMaxLogBytes = 8191;

std::string FormatV(const char* format, va_list args) {
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

std::string CutAtUtf8Boundary(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    size_t end = maxBytes;
    // Back over continuation bytes to the start of the character that does not fit.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

void PlatformLog(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatV(format, args);
    va_end(args);
    GetPlatformInterface().LogMessage(tag, CutAtUtf8Boundary(text, kMaxLogBytes));
}
