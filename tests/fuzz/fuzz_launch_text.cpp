// Launch texts arrive from other processes (a second start, a launcher) and resource references from
// servers and messages: neither may crash the parsers, and an outside reference never leaves its cache.
#include "app/start/CDirMng.h"
#include "app/public/CResourceRef.h"
#include "app/start/vqCommandLine.h"
#include "app/start/vqLaunchOptions.h"
#include "base/vqJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Cache paths are only computed once the folders are known.
const CDirMng& folders() {
    static CDirMng* dirs = [] {
        auto* made = new CDirMng("/fuzz/data", "vqfuzz");
        made->Init();
        return made;
    }();
    return *dirs;
}

// Whether the path, read as the file layer does ('\\' splits too), names something inside folder.
bool inside(std::string path, const std::string& folder) {
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    std::string normal = std::filesystem::path(path).lexically_normal().string();
    return normal.size() > folder.size() && normal.rfind(folder, 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& download = folders().GetDownload();
    std::string text(reinterpret_cast<const char*>(data), size);
    vqCommandLine line = vqParseCommandLine({text, text});
    if (line.launchText.size() >= kMaxLaunchText)
        std::abort();
    vqParseLaunchOptions(text.c_str());
    CResourceRef ref;
    if (ref.Parse(text.c_str(), CResourceRef::Origin::Outside)) {
        std::string path = ref.GetLocalPath();
        if (!path.empty() && !inside(path, download))
            std::abort();
        ref.GetRemotePath(2, nullptr);
        std::string key;
        ref.GetStorageLocation(&key, 1);
    }
    return 0;
}
