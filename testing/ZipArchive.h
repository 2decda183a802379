#pragma once

#include <zip.h>

#include <string>
#include <utility>
#include <vector>

namespace vqtest {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// Writes an archive with exactly these entry names and contents, as another tool might (hostile names
// included); false when it could not be written.
inline bool WriteZipArchive(const std::string& zipPath, const ZipEntries& entries) {
    zipFile zip = zipOpen64(zipPath.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    for (const auto& [entry, content] : entries) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0);
        zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
        zipCloseFileInZip(zip);
    }
    return zipClose(zip, nullptr) == ZIP_OK;
}

}  // namespace vqtest
