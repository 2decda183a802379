// The chat record store reads its main file and journal back from disk: any bytes must load up to the
// first bad record without crashing, reading out of bounds or allocating what a length field claims.
#include "app/shell/CChatFile.h"
#include "app/shell/CChatRecClient.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string& scratchFile() {
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vqfuzzchat-XXXXXX").string();
        return std::string(mkdtemp(pattern.data())) + "/ChatList.dat";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CChatFile file;
    std::vector<CChatRecClient*> records;
    file.ReadRecordFile(scratchFile().c_str(), records);
    for (CChatRecClient* record : records) {
        record->IsCommand();
        record->release();
    }
    return 0;
}
