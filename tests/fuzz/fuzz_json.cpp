// vqJson::parse on arbitrary bytes: a refused text leaves the document as it was, and an accepted one
// writes a text that reads back and writes the same shape again (numbers may move by a rounding step). The
// same bytes as a JSON value given to vqJsonTreeWriter, when accepted, make the tree that the text holding
// them as a member reads into.
#include "base/vqJson.h"
#include "base/vqJsonTreeWriter.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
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

// The text with every number-like run folded to one mark, so that rounding of the last digit of a number
// does not count as a change.
std::string shapeOf(const std::string& text) {
    std::string shape;
    bool inNumber = false;
    for (const char c : text) {
        const bool numeric =
            (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
        if (!numeric) {
            shape.push_back(c);
        } else if (!inNumber) {
            shape.push_back('#');
        }
        inNumber = numeric;
    }
    return shape;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string value(text.c_str());
    vqJsonTreeWriter writer;
    writer.key("v").json(value.c_str());
    if (const std::unique_ptr<vqJson> written = writer.finish()) {
        vqJson wrapped;
        check(wrapped.parse(("{\"v\":" + value + "}").c_str()));
        check(textOf(*written) == textOf(wrapped));
    }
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
            check(shapeOf(textOf(again)) == shapeOf(written));
        }
    }
    vqJson xml;
    xml.parseXml(text.c_str());
    return 0;
}
