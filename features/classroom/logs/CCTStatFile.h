#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct VQFILE;

// The statistics file: one record line after another, so that the records not yet sent survive a crash.
// A line's offset is where it begins in the file.
class CCTStatFile {
public:
    CCTStatFile() = default;
    ~CCTStatFile();
    CCTStatFile(const CCTStatFile&) = delete;
    CCTStatFile& operator=(const CCTStatFile&) = delete;

    // Opens the file emptied, readable only by this user.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_pFile != nullptr; }
    // Appends the text and a line feed; the line's offset, -1 when it was not written.
    int64_t WriteLine(const std::string& text);
    // True when lines were written since the last flush.
    bool IsDirty() const { return m_bDirty; }
    void Flush();
    // Lines written since start; never reset.
    int LinesWritten() const { return m_nLines; }
    // Empties the file; the next line begins at 0 again.
    bool Empty();

    // The lines of an earlier file not known to be sent: the line at each failed offset, then every line
    // from tailStart (when 0 or more) to the end, each line once, in file order of their reading. Offsets
    // past the end or negative are skipped; only lines that look like one JSON object are kept.
    static std::vector<std::string> ReadUnsent(const std::string& path, const std::vector<int64_t>& failed,
                                               int64_t tailStart);

private:
    void Close();

    VQFILE* m_pFile = nullptr;
    std::string m_strPath;
    int64_t m_nOffset = 0;
    bool m_bDirty = false;
    int m_nLines = 0;
};
