#include "base/vqJson.h"
#include "features/speech/vqSpeechResults.h"

#include <cstdint>
#include <memory>
#include <string>

// Any bytes as a vendor's answer: the first byte picks the vendor, the language and JSON or XML; every
// conversion ends with a result object that writes out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const auto vendor = static_cast<vqSpeechVendor>(data[0] % 5);
    const std::string language = (data[0] & 0x10) ? "zh_cn" : "en_us";
    const bool xml = (data[0] & 0x20) != 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    vqJson answer;
    if (!(xml ? answer.parseXml(text.c_str()) : answer.parse(text.c_str())))
        return 0;
    std::unique_ptr<vqJson> result(ConvertSpeechResult(vendor, &answer, language));
    std::string out;
    result->toString(&out);
    return 0;
}
