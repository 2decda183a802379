// Lesson replies and draft files come from the lesson server and from the shared draft file: any object read
// into a lesson record must be written back as a draft that parses, and merging what was read over it must
// give an object again.
#include "base/vqJson.h"
#include "features/live/vqLiveDraftFile.h"
#include "features/live/vqLiveItemInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqJson json;
    if (!json.parse(text.c_str()))
        return 0;
    vqLiveVideoV2::vqLiveItemInfo record;
    record.readFromDetail(&json);
    record.readExtras(&json);
    std::string url;
    bool live = false;
    record.getPlayUrl(&url, 2, &live);
    record.readFromJson(&json);
    vqJson draft;
    record.writeToJson(&draft);
    vqJson tag;
    record.writeBasicTag(&tag);
    std::string written;
    draft.toString(&written);
    vqJson check;
    if (!check.parse(vqLiveVideoV2::MergeMissingMembers(written, text).c_str()))
        std::abort();
    return 0;
}
