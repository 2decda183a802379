// A class-space listing on arbitrary bytes, with every entry's name turned into a local path: the path
// never leaves the zone's folder, whatever the names hold.
#include "base/vqJson.h"
#include "features/classspace/CClassSpaceFileInfo.h"
#include "features/classspace/vqClassSpacePaths.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqJson reply;
    if (!reply.parse(text.c_str()))
        return 0;
    for (const CClassSpaceFileInfo& entry : CClassSpaceListing::Parse(&reply, "601/")) {
        std::vector<std::string> parts;
        if (!vqClassSpacePaths::SplitRelative(entry.ChildPath(), entry.res_name, &parts))
            std::abort();
        for (const std::string& part : parts) {
            if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos ||
                part.size() > vqClassSpacePaths::kMaxComponentBytes)
                std::abort();
        }
        if (parts.front() != "601")
            std::abort();
    }
    return 0;
}
