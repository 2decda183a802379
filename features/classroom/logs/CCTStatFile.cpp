#include "features/classroom/logs/CCTStatFile.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"

#include <set>

namespace {

// An earlier file larger than this is not read back: it cannot be one run's statistics.
constexpr int64_t kMaxReadBack = 64LL * 1024 * 1024;

bool LooksLikeObject(const std::string& line) {
    return !line.empty() && line.front() == '{' && line.back() == '}';
}

// The line that begins at offset (without its line feed); end receives where the next line begins.
std::string LineAt(const std::string& text, size_t offset, size_t* end) {
    size_t feed = text.find('\n', offset);
    if (feed == std::string::npos)
        feed = text.size();
    *end = feed + 1;
    return text.substr(offset, feed - offset);
}

bool ReadWhole(const std::string& path, std::string* text) {
    VQFILE* file = vq_fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    bool read = vq_fseek(file, 0, 2) == 0;
    int64_t size = read ? vq_ftell(file) : -1;
    read = read && size >= 0 && size <= kMaxReadBack && vq_fseek(file, 0, 0) == 0;
    if (read) {
        text->resize(static_cast<size_t>(size));
        read = size == 0 || vq_fread(text->data(), 1, size, file) == size;
    }
    vq_fclose(file);
    return read;
}

}  // namespace

CCTStatFile::~CCTStatFile() {
    Close();
}

void CCTStatFile::Close() {
    if (m_pFile != nullptr)
        vq_fclose(m_pFile);
    m_pFile = nullptr;
}

bool CCTStatFile::Open(const std::string& path) {
    Close();
    m_strPath = path;
    // Made private before it is opened, so that no line is ever readable by others.
    if (!vq_write_private_file(path.c_str(), "", 0))
        return false;
    m_pFile = vq_fopen(path.c_str(), "w+");
    m_nOffset = 0;
    return m_pFile != nullptr;
}

int64_t CCTStatFile::WriteLine(const std::string& text) {
    if (m_pFile == nullptr || text.empty())
        return -1;
    // The offset is counted here: asking the file for it would cost a system call for every line.
    const int64_t offset = m_nOffset;
    const int64_t size = static_cast<int64_t>(text.size());
    if (vq_fwrite(text.data(), 1, size, m_pFile) != size || vq_fputc('\n', m_pFile) == -1) {
        // A line cut short leaves the count unknown: it is asked for again.
        m_nOffset = vq_ftell(m_pFile);
        return -1;
    }
    m_nOffset += size + 1;
    m_bDirty = true;
    ++m_nLines;
    return offset;
}

void CCTStatFile::Flush() {
    if (m_pFile != nullptr)
        vq_fflush(m_pFile);
    m_bDirty = false;
}

bool CCTStatFile::Empty() {
    if (m_pFile == nullptr)
        return false;
    vq_fclose(m_pFile);
    m_pFile = vq_fopen(m_strPath.c_str(), "w+");
    m_nOffset = 0;
    m_bDirty = false;
    return m_pFile != nullptr;
}

std::vector<std::string> CCTStatFile::ReadUnsent(const std::string& path, const std::vector<int64_t>& failed,
                                                 int64_t tailStart) {
    std::vector<std::string> lines;
    std::string text;
    if (!ReadWhole(path, &text))
        return lines;
    const int64_t size = static_cast<int64_t>(text.size());
    const bool tail = tailStart >= 0 && tailStart < size;
    std::set<int64_t> seen;
    size_t end = 0;
    for (int64_t offset : failed) {
        // A failed line inside the tail is read with the tail.
        if (offset < 0 || offset >= size || (tail && offset >= tailStart) || !seen.insert(offset).second)
            continue;
        std::string line = LineAt(text, static_cast<size_t>(offset), &end);
        if (LooksLikeObject(line))
            lines.push_back(std::move(line));
    }
    for (size_t offset = tail ? static_cast<size_t>(tailStart) : text.size(); offset < text.size();
         offset = end) {
        std::string line = LineAt(text, offset, &end);
        if (LooksLikeObject(line))
            lines.push_back(std::move(line));
    }
    return lines;
}
