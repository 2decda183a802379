// Messages a peer sends over the single-instance socket: whatever decodes must encode back unchanged.
#include "os/SingleInstance.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view message(reinterpret_cast<const char*>(data), size);
    if (auto request = os::SingleInstance::decodeRequest(message)) {
        if (request->text.size() > os::SingleInstance::kMaxText ||
            os::SingleInstance::encodeRequest(*request) != message) {
            std::abort();
        }
    }
    if (auto reply = os::SingleInstance::decodeReply(message)) {
        if (os::SingleInstance::encodeReply(*reply) != message) {
            std::abort();
        }
    }
    return 0;
}
