#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CUploadTask;

// One distinct upload: a file's content under one object key, with every task that waits for it. A picture
// also carries its reduced copies, each stored under the key with "_<level>" added.
class vqUploadResourceFileItem {
public:
    struct Waiter {
        CUploadTask* task;  // retained
        int jobId;
    };
    // One object to store.
    struct Entry {
        std::string bucket;
        std::string remoteName;
        std::string localPath;
        std::string keyText;
        int64_t length = 0;
        int64_t uploaded = 0;
        bool alwaysUpload = false;
    };
    // What two tasks must share to be served by one upload.
    struct Identity {
        std::string sha1;
        std::string bucket;
        std::string key;
        int uploadType = 0;
        bool operator==(const Identity&) const = default;
    };

    vqUploadResourceFileItem(int id, Identity identity, const CUploadTask& first);

    // The type a task's reference takes for its upload type ("" keeps the reference's own).
    static const char* TypeOverrideOf(int uploadType);

    int Id() const { return m_nId; }
    const Identity& GetIdentity() const { return m_identity; }
    const std::string& Name() const { return m_strName; }
    bool IsVideo() const;
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int64_t Length() const { return m_nLength; }

    // Worker thread: the objects to store, in order.
    void BuildFileList();
    std::vector<Entry>& Files() { return m_files; }
    // Any thread: the stored fraction of all objects, compression counting as the first half of a video.
    double StoredFraction() const;

    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    const std::string& LogText() const { return m_log; }

    // Guarded by the cache's lock.
    std::vector<Waiter> waiters;
    // Raised by a task joining the item while its worker reads them.
    std::atomic<bool> logging{true};
    std::atomic<bool> forceUpload{false};
    // The entry being sent and its bytes stored so far (the store's threads write them).
    std::atomic<int> current{-1};
    std::atomic<int64_t> currentUploaded{0};
    // -1 failed, 0..99 compressing, 100 compressed; 0 when not compressing.
    std::atomic<int> compressProgress{0};
    // The video is being compressed: its progress lies in 0..99.
    bool IsConverting() const {
        const int progress = compressProgress.load();
        return progress >= 0 && progress <= 99;
    }
    // Set when the cache exits or no task wants the upload any more: the transfer ends at its next part.
    std::atomic<bool> stop{false};

private:
    int m_nId;
    Identity m_identity;
    std::string m_strName;
    int m_nUploadType;
    int m_nWidth;
    int m_nHeight;
    int64_t m_nLength;
    std::vector<Entry> m_files;
    std::string m_log;
};
