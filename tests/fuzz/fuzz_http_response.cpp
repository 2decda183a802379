// Reply headers and bodies come from servers: parsing headers, cookies, ranges, compressed bodies and
// JSON must cope with any bytes.
#include "base/vqHttpHeaders.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t split = text.find("\r\n\r\n");
    std::size_t headerLength = split == std::string::npos ? text.size() : split + 4;
    vqHttpResponse response;
    response.setBody(text.data(), static_cast<int>(headerLength), text.data() + headerLength,
                     static_cast<int>(text.size() - headerLength));
    response.getJson();

    vqHttpParams params;
    params.parse(text.c_str(), static_cast<int>(text.size()), true);
    params.toString(true);
    vqHttpHeaders headers;
    headers.parseBlock(text.c_str(), static_cast<int>(text.size()));
    return 0;
}
