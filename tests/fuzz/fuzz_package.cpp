// Resource packages are downloaded: the unpacker must refuse any damaged or hostile package cleanly and
// never write outside its target folder.
#include "base/vqPackage.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::filesystem::path& scratch() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vqfuzzpkg-XXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data()));
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path package = scratch() / "input.pkg";
    const std::filesystem::path target = scratch() / "out";
    {
        std::ofstream out(package, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vq_unpack_package(package.c_str(), target.c_str(), true);
    std::error_code ignored;
    std::filesystem::remove_all(target, ignored);
    return 0;
}
