#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CDownloadTask;
class CUploadTask;

// State of a transfer record. A failed transfer is paused (its task number 0) and marked failed, so it
// neither counts as running nor hides that it stopped.
enum CClassSpaceTransferState {
    kTransferPaused = -1,
    kTransferStarted = 0,
    kTransferTransferred = 1,
    kTransferFinished = 2,
};

// One downloaded file: a single file, or a file of a folder download (folderTaskId the top folder's id).
struct CClassSpaceDownloadInfo {
    int zoneId = 0;
    int folderId = 0;
    std::string fileId;
    std::string fileName;
    std::string fileDir;
    CDownloadTask* task = nullptr;  // retained while set
    int folderTaskId = -1;
    int taskNo = 0;
    int64_t fileSize = 0;
    int state = 0;
    bool failed = false;
};

struct CClassSpaceUploadInfo {
    int zoneId = 0;
    int folderId = 0;
    std::string fileId;
    std::string fileName;
    std::string fileDir;
    CUploadTask* task = nullptr;  // retained while set
    int taskNo = 0;
    int64_t fileSize = 0;
    int state = 0;
    bool failed = false;
    std::string failure;  // what the platform said when it refused the registration
};

struct CClassSpaceFolderDownloadInfo {
    int zoneId = 0;
    int folderId = 0;
    std::string fileName;
    std::string fileDir;
    std::vector<CClassSpaceDownloadInfo*> files;  // not owned
    int64_t folderSize = 0;
    int state = 0;
    // True until every listing of the tree answered; a folder whose tree is not fully known is never
    // reported finished.
    bool incomplete = false;
    bool listingFailed = false;
    bool failed = false;
    int pendingListings = 0;
};
