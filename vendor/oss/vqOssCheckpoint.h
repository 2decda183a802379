#pragma once

#include <cstdint>
#include <string>

// What an interrupted multipart upload left to resume from: the upload's id and the file it was made
// for. Kept as a JSON file in the checkpoint folder, named after the bucket and key.
struct vqOssCheckpoint {
    std::string bucket;
    std::string key;
    int64_t fileSize = 0;
    int64_t modified = 0;
    std::string sha1;
    int64_t partSize = 0;
    std::string uploadId;

    // The same upload of the same file content.
    bool SameUpload(const vqOssCheckpoint& other) const;

    static std::string PathFor(const std::string& folder, const std::string& bucket, const std::string& key);
    // False when the file is missing or not a checkpoint.
    bool Load(const std::string& path);
    bool Save(const std::string& path) const;
};
