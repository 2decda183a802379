#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>

struct VQFILE;

// The raw and network log files of the per-login temporary folder. UTF-8 with a byte-order mark; lines
// are not flushed one by one but once a file has been idle for more than four seconds. Any thread may
// write.
class vqLogFiles {
public:
    enum Kind { kRaw = 0, kNet = 1 };
    static constexpr size_t kEchoBytes = 8000;

    // folder answers the temporary folder at the time a file is created; now answers the wall clock;
    // echo shows the start of each text on the console.
    vqLogFiles(std::function<std::string()> folder, std::function<time_t()> now,
               std::function<void(const char* text, size_t length)> echo);
    ~vqLogFiles();
    vqLogFiles(const vqLogFiles&) = delete;
    vqLogFiles& operator=(const vqLogFiles&) = delete;

    // length 0 writes the whole NUL-terminated text.
    void Write(Kind kind, const char* text, size_t length);
    void Flush();
    // Copies each open file to an archive named after the local time and deletes it; the next line
    // starts a new file.
    void Archive();
    std::string PathOf(Kind kind) const;

private:
    struct File {
        VQFILE* handle = nullptr;
        time_t lastWrite = 0;
    };
    bool Open(Kind kind);
    std::string ArchivePath(Kind kind) const;
    void ArchiveFile(Kind kind);

    std::function<std::string()> m_folder;
    std::function<time_t()> m_now;
    std::function<void(const char*, size_t)> m_echo;
    std::mutex m_lock;
    File m_files[2];
};
