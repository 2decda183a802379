// The score sheet's check result comes from the server: each "ex_msg" text goes through the preview's
// reading, which must stay bounded and never crash, whatever the text.
#include "features/scores/upload/vqScoreCheckResult.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqScoreCheckResult result;
    result.ReadItem(text.c_str());
    result.ReadItem(text.c_str());
    return 0;
}
