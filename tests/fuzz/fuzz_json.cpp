// vqJson::parse on arbitrary bytes: a refused text leaves the document as it was, and an accepted one
// writes a text that reads back to the same text.
#include "base/vqJson.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::string textOf(const vqJson& json) {
    std::string out;
    json.toString(&out);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqJson json;
    json.setInt("before", 1);
    const std::string before = textOf(json);
    if (!json.parse(text.c_str())) {
        check(textOf(json) == before);
        return 0;
    }
    vqJson fresh;
    if (fresh.parse(text.c_str())) {
        const std::string written = textOf(fresh);
        if (!written.empty()) {
            vqJson again;
            check(again.parse(written.c_str()));
            check(textOf(again) == written);
        }
    }
    vqJson xml;
    xml.parseXml(text.c_str());
    return 0;
}
