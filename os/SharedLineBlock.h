#pragma once

#include "os/UniqueFd.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// A block of text lines that the processes of one user share: a named shared-memory object of a fixed
// size whose first four bytes count the bytes used and whose lines follow, guarded by a process-shared
// robust mutex kept in a small second object. One process owns the block: the one that holds an
// exclusive lock on the lock file; it drains the lines the others write. The objects outlive a crashed
// owner, so a later start becomes the owner again and finds what was written meanwhile; a mutex left
// locked by a dead process is taken over.
class SharedLineBlock {
public:
    static constexpr std::size_t kBlockSize = 0x400000;
    static constexpr std::size_t kHeaderSize = 4;
    static constexpr std::size_t kUsable = kBlockSize - kHeaderSize;

    struct Names {
        std::string block;  // the shared-memory object, "/name"
        std::string mutex;  // the object holding the mutex, "/name"
        std::filesystem::path lockFile;
    };
    // This user's names for base ("/quillan-<uid>-<base>" and "<base>.lock" in the run-time folder).
    static Names namesFor(const std::string& base);

    SharedLineBlock() = default;
    ~SharedLineBlock();
    SharedLineBlock(const SharedLineBlock&) = delete;
    SharedLineBlock& operator=(const SharedLineBlock&) = delete;

    // Maps the block and the mutex, creating them when missing (0600), and tries to become the owner.
    // False, with the reason in error, when the block or the mutex cannot be used.
    bool open(const Names& names, std::string* error);
    bool isOwner() const { return lock_.valid(); }
    // Appends the line and a line feed; false when the mutex is not had within wait or the line does
    // not fit.
    bool write(std::string_view line, std::chrono::milliseconds wait);
    // Owner: moves every complete line out of the block into lines (line feeds dropped); false when the
    // mutex is not had within wait. A used count past the block marks it corrupt: it is emptied.
    bool drain(std::vector<std::string>* lines, std::chrono::milliseconds wait, bool* corrupt = nullptr);
    // The same, handing the block's bytes over as they are (complete lines, each with its line feed, are
    // appended to text), so that the caller splits them when it has time.
    bool drainText(std::string* text, std::chrono::milliseconds wait, bool* corrupt = nullptr);

    // Bytes used, as the header says.
    uint32_t used() const;
    // Tests build full, corrupt and abandoned blocks with these.
    void setUsedForTest(uint32_t used);
    bool lockForTest() { return lock(std::chrono::milliseconds(0)); }

private:
    struct MutexArea;
    bool lock(std::chrono::milliseconds wait);
    void unlock();
    void close();

    UniqueFd lock_;
    unsigned char* block_ = nullptr;
    MutexArea* mutex_ = nullptr;
};

}  // namespace os
