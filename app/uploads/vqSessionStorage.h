#pragma once

#include <memory>
#include <string>

class vqStorageCredentials;
struct vqStorageKeys;

// Where the uploads of a session take their object-storage keys from. Any thread.
class vqStorageKeySource {
public:
    virtual ~vqStorageKeySource() = default;

    // True while the keys stay good for a while yet (asking has the next tick fetch new ones).
    virtual bool HasValidSts() = 0;
    // False when none were fetched.
    virtual bool CopyKeys(vqStorageKeys* out) = 0;
    // A stored object to announce to the server.
    virtual void QueueUploadNotify(const std::string& bucket, const std::string& objectKey) = 0;
};

// The signed-in session's key source as upload workers reach it. A worker holds it for the length of one
// call, so a session that ends on the UI thread never frees it under the worker.
class vqSessionStorage {
public:
    // UI thread: the session's credentials from now on (retained, and let go of on the UI thread).
    static void Set(vqStorageCredentials* credentials);
    // UI thread: another source, or none.
    static void Set(std::shared_ptr<vqStorageKeySource> source);
    // UI thread: none from now on, if this is the current source.
    static void Drop(const vqStorageKeySource* source);

    // Any thread; without a source: false, and notices are dropped.
    static bool HasValidSts();
    static bool CopyKeys(vqStorageKeys* out);
    static void QueueUploadNotify(const std::string& bucket, const std::string& objectKey);
};
