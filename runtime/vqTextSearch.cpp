#include "runtime/vqTextSearch.h"

#include <cstring>

const char* FindTextMbcs(const char* text, const char* sub) {
    if (!text || !sub)
        return nullptr;
    size_t length = std::strlen(sub);
    for (const char* p = text; *p;) {
        if (std::strncmp(p, sub, length) == 0)
            return p;
        // A lead byte at the very end has no second byte to step over.
        p += (static_cast<unsigned char>(*p) & 0x80) && p[1] ? 2 : 1;
    }
    return length == 0 ? text : nullptr;
}
