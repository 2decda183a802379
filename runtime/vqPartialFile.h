#pragma once

#include <chrono>
#include <cstdint>
#include <string>

struct VQFILE;

// What a partial file was downloaded against. A later download resumes it only while the server still
// announces the same lengths, Last-Modified time and e-tag.
struct vqPartialHeader {
    int64_t contentLength = -1;  // -1 while unknown
    int64_t originalLength = -1;
    int64_t downloaded = 0;
    int reducedWidth = 0, reducedHeight = 0, sizeLevel = 0, fullWidth = 0, fullHeight = 0;
    int64_t lastModified = 0;
    bool gzip = false;  // the data is a gzip stream, inflated when saved
    std::string eTag;
};

// The bytes of one download received so far, kept on disk so that an interrupted download resumes. The
// data file holds only the data, so that a finished download is moved into place rather than copied; a
// file beside it (path + ".head") holds a fixed little-endian header and the e-tag text.
class vqPartialFile {
public:
    static constexpr int kHeaderSize = 64;
    static constexpr int kVersion = 4;

    vqPartialFile() = default;
    ~vqPartialFile() { Close(); }
    vqPartialFile(const vqPartialFile&) = delete;
    vqPartialFile& operator=(const vqPartialFile&) = delete;

    // Opens the file and keeps its data when the stored header matches `expected` (its downloaded count
    // is then taken from the file); otherwise starts it empty. False when the file cannot be written.
    bool Open(const std::string& path, const vqPartialHeader& expected);
    // Drops the data received so far (a server that sends the whole file again).
    bool Restart();
    // Appends one block; false when it cannot be written or would pass the announced length.
    bool Append(const char* data, int64_t length);
    void Close();
    bool IsOpen() const { return m_pFile != nullptr; }
    // Writes the data (inflated when the header says gzip) under a temporary name beside target and
    // renames it into place.
    bool SaveTo(const std::string& target);
    // As SaveTo, but the data file itself becomes the target when it can: the partial file is used up.
    bool MoveTo(const std::string& target);
    bool Remove();

    vqPartialHeader& Header() { return m_header; }
    int64_t Downloaded() const { return m_header.downloaded; }
    const std::string& Path() const { return m_strPath; }

private:
    std::string HeadPath() const { return m_strPath + ".head"; }
    bool ReadHeader(vqPartialHeader* stored);
    int64_t SizeOnDisk();
    bool WriteHeader();
    bool CopyData(VQFILE* out);

    // The header is rewritten after a megabyte, at most twice a second: each rewrite replaces a file,
    // which on a fast line cost more than the megabyte it counts.
    static constexpr int64_t kHeaderEvery = 1 << 20;
    static constexpr std::chrono::milliseconds kHeaderPeriod{500};

    VQFILE* m_pFile = nullptr;
    bool m_bCounted = true;    // the header counts every byte written
    int64_t m_nUncounted = 0;  // bytes written since the header last counted them
    std::chrono::steady_clock::time_point m_lastHeader;
    std::string m_strPath;
    vqPartialHeader m_header;
};
