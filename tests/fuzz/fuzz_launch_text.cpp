// Launch texts arrive from other processes (a second start, a launcher) and resource references from
// servers and messages: neither may crash the parsers, and an outside reference never leaves its cache.
#include "app/CResourceRef.h"
#include "app/vqCommandLine.h"
#include "app/vqLaunchOptions.h"
#include "base/vqJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    vqCommandLine line = vqParseCommandLine({text, text});
    if (line.launchText.size() >= kMaxLaunchText)
        std::abort();
    vqParseLaunchOptions(text.c_str());
    CResourceRef ref;
    if (ref.Parse(text.c_str(), CResourceRef::Origin::Outside)) {
        std::string path = ref.GetLocalPath();
        if (path.find("/../") != std::string::npos)
            std::abort();
        ref.GetRemotePath(2, nullptr);
        std::string key;
        ref.GetStorageLocation(&key, 1);
    }
    return 0;
}
