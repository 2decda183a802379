/*
 * Keeps the state of a multipart upload in one JSON file per bucket and key: PathFor names the
 * file, Save and Load share its field names, and SameUpload tells whether a loaded record fits the
 * upload at hand.
 */
#include "vendor/oss/vqOssCheckpoint.h"

#include "base/vqDigest.h"
#include "base/vqJson.h"

// The upload id is left out, being what the record is to supply. The part size counts because it
// fixes where each part starts: at 409600, the third part starts at byte 819200.
bool vqOssCheckpoint::SameUpload(const vqOssCheckpoint& other) const {
    return bucket == other.bucket && key == other.key && fileSize == other.fileSize &&
           modified == other.modified && sha1 == other.sha1 && partSize == other.partSize;
}

std::string vqOssCheckpoint::PathFor(const std::string& folder, const std::string& bucket,
                                     const std::string& key) {
    std::string name = bucket + "/" + key;
    // 40 hex digits and the terminating null. Hashing gives a flat name of fixed length even for a
    // long key with slashes.
    char digest[41];
    vq_sha1_hex(name.data(), static_cast<int>(name.size()), digest);
    return folder + (folder.empty() || folder.back() == '/' ? "" : "/") + digest + ".ucp";
}

bool vqOssCheckpoint::Load(const std::string& path) {
    vqJson json;
    if (!json.loadFromFile(path.c_str()))
        return false;
    bucket = json.getString("bucket", "");
    key = json.getString("key", "");
    fileSize = json.getInt64("size", -1);
    modified = json.getInt64("mtime", -1);
    sha1 = json.getString("sha1", "");
    partSize = json.getInt64("partsize", 0);
    uploadId = json.getString("uploadid", "");
    // Decides on these two fields alone; the members have been overwritten even when this is
    // false.
    return !uploadId.empty() && partSize > 0;
}

bool vqOssCheckpoint::Save(const std::string& path) const {
    vqJson json;
    json.setStdString("bucket", bucket);
    json.setStdString("key", key);
    json.setInt64("size", fileSize);
    json.setInt64("mtime", modified);
    json.setStdString("sha1", sha1);
    json.setInt64("partsize", partSize);
    json.setStdString("uploadid", uploadId);
    return json.saveToFile(path.c_str());
}
