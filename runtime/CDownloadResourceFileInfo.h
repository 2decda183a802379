#pragma once

#include <cstdint>
#include <string>

// The request of one download job, owned by its task; the download cache writes the results into it
// under the background thread's lock while the job runs.
class CDownloadResourceFileInfo {
public:
    // kSaveFailed: the file arrived but could not be written where it belongs; trying again would not help.
    enum Code { kFailure = 0, kSuccess = 1, kProgress = 2, kArchived = 6, kSaveFailed = 7 };

    virtual ~CDownloadResourceFileInfo() = default;

    int code = kFailure;
    int wholeFile = 1;  // 0 when a reduced picture is asked for
    std::string url;
    int jobId = 0;
    int64_t total = 0;
    int64_t maximum = 0;
    int64_t done = 0;
    int fullWidth = 0, fullHeight = 0;
    int reducedWidth = 0, reducedHeight = 0;
    int sizeLevel = 0;
    std::string folder;
    std::string localPath;  // where the file lands; empty: the reference's cached copy
};
