#pragma once

#include "runtime/CThreadObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// How the disk that holds the client's data is used, in bytes.
struct vqDiskUsage {
    uint64_t other = 0;
    uint64_t total = 0;
    uint64_t free = 0;
    uint64_t app = 0;
    uint64_t cache = 0;
};

// Measures the disk and the client's folders on its own thread and posts one result (code 0 after a
// clear, else 1); the owner reads GetUsage in its handler. The body then rests until asked to stop.
class CCheckSizeThread : public CThreadObject {
public:
    static constexpr int kAfterClear = 0;
    static constexpr int kMeasured = 1;

    // What is measured: the disk holding diskPath, the app folder, and the cache folders summed.
    struct Folders {
        std::string diskPath;
        std::string app;
        std::vector<std::string> cache;
    };

    CCheckSizeThread(Folders folders, bool afterClear);
    ~CCheckSizeThread() override;

    // The bytes of the files of a folder tree, leaving out folders whose names begin with ".": never
    // through a symbolic link, only on the folder's own filesystem, each file once. 0 for no folder.
    // stopped, when given, is asked between entries and ends the walk early.
    static uint64_t GetFolderSize(const std::string& path, const std::function<bool()>& stopped = {});
    // The usage from the disk's and the folders' sizes: each difference floors at 0.
    static vqDiskUsage MakeUsage(uint64_t total, uint64_t free, uint64_t app, uint64_t cache);

    void Run() override;
    // UI thread, once the result has come.
    const vqDiskUsage& GetUsage() const { return m_usage; }

private:
    Folders m_folders;
    bool m_bAfterClear;
    // Written by the body before it posts the result, read on the UI thread after it.
    vqDiskUsage m_usage;
};
