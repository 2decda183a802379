#include "SyncScreenSvr/input/vqDeviceOptionValue.h"

extern "C" {
#include <libavutil/dict.h>
}

#include <cstdlib>

namespace {

const AVDictionaryEntry* entry(const AVDictionary* options, const char* key) {
    return av_dict_get(options, key, nullptr, AV_DICT_MATCH_CASE);
}

}  // namespace

bool vqDeviceOptionValue::has(const AVDictionary* options, const char* key) { return entry(options, key) != nullptr; }

int vqDeviceOptionValue::integer(const AVDictionary* options, const char* key, int fallback) {
    const AVDictionaryEntry* found = entry(options, key);
    // The parser stored every integer text already within 32 bits.
    return found ? static_cast<int>(std::strtol(found->value, nullptr, 10)) : fallback;
}

std::string vqDeviceOptionValue::text(const AVDictionary* options, const char* key) {
    const AVDictionaryEntry* found = entry(options, key);
    return found ? found->value : "";
}
