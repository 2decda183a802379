#pragma once

#include "base/vqLockObject.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

class vqMemFile;

// One open (or, for memory files, remembered) file of the file layer: a disk stream or a memory file.
struct VQFILE {
    static constexpr uint32_t kMagic = 0xB4B3B2B1;

    uint32_t magic = kMagic;
    std::string path;
    FILE* disk = nullptr;
    std::unique_ptr<vqMemFile> memory;
    // Set, under the store's lock, when the store was released while this handle was open: the handle
    // now belongs to its holder alone and is freed when closed.
    bool detached = false;

    VQFILE();
    ~VQFILE();
};

// Whether a handle is one the file layer made and has not freed.
bool vq_is_valid_file(const VQFILE* file);

// The process-wide file store. Its mode decides where files live:
//   0: everything on disk;
//   1: everything in memory (disk untouched, removals and renames reported as done);
//   2: reads from disk unless a memory file of the path exists, writes in memory.
// The lock guards the entries; a memory file's content belongs to the one thread using its handle.
class vqMemFileManager : public vqLockObject {
public:
    vqMemFileManager() = default;
    ~vqMemFileManager() override { release(); }
    vqMemFileManager(const vqMemFileManager&) = delete;
    vqMemFileManager& operator=(const vqMemFileManager&) = delete;

    int mode() const { return mode_.load(); }
    void setMode(int mode) { mode_.store(mode); }

    VQFILE* open(const char* path, const char* mode);
    bool close(VQFILE* file);
    bool remove(const char* path);
    bool rename(const char* from, const char* to);
    // Whether the path is a memory file of the store; when it is and no handle has it open, out gets a
    // copy of its bytes taken under the lock, so a reader on another thread never shares the handle.
    enum class MemoryCopy { NotInMemory, Copied, Busy };
    MemoryCopy copyMemoryFile(const char* path, std::string* out);
    // The handle of "stdout" or "stderr": the same one for the life of the process.
    VQFILE* standardStream(const char* name);
    // Forgets every file and frees what it held, then starts over empty in mode 0. Memory files that are
    // closed are gone. A handle still open keeps reading and writing; closing it frees it (a memory file
    // is then written to disk in mode 0, else dropped) without touching the store.
    void release();

private:
    VQFILE* openNew(const std::string& path, const char* mode);
    bool closeMemory(VQFILE* file);
    void erase(const std::string& path);

    std::map<std::string, VQFILE*> entries_;
    std::atomic<int> mode_{0};
};
