#pragma once

#include <string>

// Holds a process-wide lock on one file path for its scope. The file layer opens a disk path through one
// handle at a time, so an upload writing a part and a request reading the same file would each make the
// other's open fail; taking this lock around every use of the path makes them wait their turn instead.
class vqSyncPathLock {
public:
    explicit vqSyncPathLock(std::string path);
    ~vqSyncPathLock();
    vqSyncPathLock(const vqSyncPathLock&) = delete;
    vqSyncPathLock& operator=(const vqSyncPathLock&) = delete;

private:
    std::string path_;
};
