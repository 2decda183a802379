#include "platform/win/speech/vqSpeechVoiceCache.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

// Any bytes as "settings.dat": read without crashing, and what was read writes back to the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vqSpeechVoiceCache cache([] { return int64_t{0}; });
    if (!cache.Parse(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    vqSpeechVoiceCache again([] { return int64_t{0}; });
    if (!again.Parse(cache.Serialize()) || again.Records().size() != cache.Records().size())
        std::abort();
    return 0;
}
