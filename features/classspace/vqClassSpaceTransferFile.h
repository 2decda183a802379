#pragma once

#include "features/classspace/CClassSpaceTransferRecords.h"

#include <memory>
#include <string>
#include <vector>

// "transfer.json": one object with the arrays "downloadtask", "uploadtask" and "downloadfoldertask",
// members in the order the class space has always written them. Reading drops what is damaged (elements
// that are not objects, negative sizes, directories outside the class-space folder) and keeps the rest.
class vqClassSpaceTransferFile {
public:
    struct Contents {
        std::vector<std::unique_ptr<CClassSpaceDownloadInfo>> downloads;
        std::vector<std::unique_ptr<CClassSpaceUploadInfo>> uploads;
        std::vector<std::unique_ptr<CClassSpaceFolderDownloadInfo>> folders;
        int dropped = 0;
    };

    // False when the file is missing or is no JSON object; a damaged file is then kept beside as
    // "<path>.bad".
    static bool Read(const std::string& path, Contents* out);
    // Parses a document's text; false when it is no JSON object.
    static bool Parse(const char* text, Contents* out);
    // Written atomically (temporary file in the same folder, then renamed over the old one).
    static bool Write(const std::string& path, const Contents& contents);
    static bool Write(const std::string& path,
                      const std::vector<std::unique_ptr<CClassSpaceDownloadInfo>>& downloads,
                      const std::vector<std::unique_ptr<CClassSpaceUploadInfo>>& uploads,
                      const std::vector<std::unique_ptr<CClassSpaceFolderDownloadInfo>>& folders);
    // Whether a directory read back from the file lies in its zone's folder of the class-space folder.
    static bool IsSafeDirectory(const std::string& directory, int zoneId);
};
