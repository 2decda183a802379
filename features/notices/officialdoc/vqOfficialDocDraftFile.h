#pragma once

#include "features/notices/officialdoc/vqOfficialDocInfo.h"

#include <memory>
#include <string>
#include <vector>

using vqOfficialDocList = std::vector<std::shared_ptr<vqOfficialDocInfo>>;

// The user's local drafts on disk: {"ver":1,"list":[draft objects]}. A file that is there but cannot be
// read is kept aside under a backup name before the next write replaces it, so the drafts it may hold are
// never overwritten unseen.
class vqOfficialDocDraftFile {
public:
    static constexpr const char* kFileName = "offdocdraft.dat";
    static constexpr const char* kBackupSuffix = ".bak";

    explicit vqOfficialDocDraftFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // The drafts in file order; a missing file reads as none. False, with none, for a file that is not
    // JSON of this version.
    bool read(vqOfficialDocList* drafts);
    // Replaces the file atomically, readable by the user only; false when it could not be written.
    bool write(const vqOfficialDocList& drafts);

private:
    std::string path_;
    bool keepAside_ = false;
};
