// Trace redaction on arbitrary text (server replies and request bodies reach it): whatever the text, the
// scan stays inside it and ends.
#include "runtime/vqTraceRedaction.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    vqRedactSecrets(&text);
    return 0;
}
