// Texts of servers and other users through the text filters: entity decoding, tag stripping, "in_time"
// records, pinyin initials and splitting, on arbitrary bytes (cut entities, unbalanced "<", invalid UTF-8,
// NUL bytes). None reads past its input; the pinyin walk gives at most one letter per byte.
#include "base/vqJson.h"
#include "runtime/vqStringFunctions.h"
#include "runtime/vqTextUtilities.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (DecodeHtmlEntities(text).size() > text.size())
        std::abort();
    if (StripTags(text.c_str()).size() > text.size())
        std::abort();
    if (GetPinyinInitialsUtf8(text, '#').size() > text.size())
        std::abort();
    std::vector<std::string> parts;
    SplitString(parts, text, ",，、");
    vqJson record;
    record.setString("in_time", text.c_str());
    GetInTime(&record);
    vqJson parsed;
    if (parsed.parse(text.c_str()))
        GetInTime(&parsed);
    return 0;
}
