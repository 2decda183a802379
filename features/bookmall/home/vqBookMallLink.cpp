/*
 * Turns raw link parameters into a number or a title text, treating a null URI as an empty value.
 */
#include "features/bookmall/home/vqBookMallLink.h"

#include "base/vqUrl.h"
#include "runtime/CURI.h"

#include <charconv>
#include <cstring>

namespace vqBookMallLink {

int Int(const CURI* params, const char* name) {
    const char* text = params ? params->GetParam(name, "") : "";
    // from_chars accepts a minus sign but no plus, so the plus is stepped over: "+12" gives 12,
    // while "12a" stops before the end and gives 0.
    if (*text == '+')
        ++text;
    const char* end = text + std::strlen(text);
    int value = 0;
    const std::from_chars_result read = std::from_chars(text, end, value);
    return read.ec == std::errc() && read.ptr == end ? value : 0;
}

std::string Name(const CURI* params, const char* name) {
    // Links carry their texts percent-encoded.
    const std::string text = vq_url_decode(params ? params->GetParam(name, "") : "");
    size_t characters = 0;
    size_t end = 0;
    while (end < text.size() && characters < kMaxNameCharacters) {
        ++end;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut never splits one.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        ++characters;
    }
    return text.substr(0, end);
}

}  // namespace vqBookMallLink
