// Trace redaction on arbitrary text (server replies, request bodies and launch texts reach it): whatever
// the text, the scan stays inside it and ends, and text made safe for one log line holds no control
// character.
#include "runtime/vqTraceRedaction.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string line = vqLogSafe(text);
    for (size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        const auto next = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
        if (c < 0x20 || c == 0x7F || (c == 0xC2 && next >= 0x80 && next <= 0x9F))
            std::abort();
    }
    vqRedactSecrets(&text);
    return 0;
}
