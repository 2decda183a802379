#include "runtime/vqTextSearch.h"

#include "base/vqText.h"

#include <cstring>

namespace {

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Bytes of the character at p: its lead byte and the continuation bytes that really follow it, so a
// sequence cut short (by the end or by another character) never takes bytes that are not its own.
int characterBytes(const char* p) {
    const int size = vq_utf8_char_size(p);
    int taken = 1;
    while (taken < size && isContinuation(p[taken]))
        ++taken;
    return taken;
}

}  // namespace

const char* FindTextMbcs(const char* text, const char* sub) {
    if (!text || !sub)
        return nullptr;
    size_t length = std::strlen(sub);
    for (const char* p = text; *p; p += characterBytes(p)) {
        if (std::strncmp(p, sub, length) == 0)
            return p;
    }
    return length == 0 ? text : nullptr;
}
