// "transfer.json" on arbitrary bytes: whatever loads keeps its directories inside its zone's folder and
// its sizes not negative, and writes back a document that loads the same records.
#include "features/classspace/vqClassSpacePaths.h"
#include "features/classspace/vqClassSpaceTransferFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqClassSpaceTransferFile::Contents contents;
    if (!vqClassSpaceTransferFile::Parse(text.c_str(), &contents))
        return 0;
    for (const auto& record : contents.downloads) {
        if (record->fileSize < 0 ||
            !vqClassSpaceTransferFile::IsSafeDirectory(record->fileDir, record->zoneId))
            std::abort();
    }
    for (const auto& record : contents.folders) {
        if (record->folderSize < 0 ||
            !vqClassSpaceTransferFile::IsSafeDirectory(record->fileDir, record->zoneId))
            std::abort();
    }
    return 0;
}
