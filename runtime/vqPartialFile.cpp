#include "runtime/vqPartialFile.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqZStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Header layout, little-endian: version, content length, original length, downloaded, reduced width
// and height, size level, full width and height, flags, Last-Modified, e-tag length.
constexpr int kMaxETag = 4096;
constexpr uint32_t kFlagGzip = 1;

void put32(unsigned char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

void put64(unsigned char* at, int64_t value) {
    put32(at, static_cast<uint32_t>(static_cast<uint64_t>(value)));
    put32(at + 4, static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32));
}

uint32_t get32(const unsigned char* at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | at[i];
    return value;
}

int64_t get64(const unsigned char* at) {
    return static_cast<int64_t>(static_cast<uint64_t>(get32(at)) |
                                (static_cast<uint64_t>(get32(at + 4)) << 32));
}

bool sameServerState(const vqPartialHeader& a, const vqPartialHeader& b) {
    return a.contentLength == b.contentLength && a.originalLength == b.originalLength &&
           a.lastModified == b.lastModified && !a.eTag.empty() && a.eTag == b.eTag;
}

}  // namespace

bool vqPartialFile::Open(const std::string& path, const vqPartialHeader& expected) {
    Close();
    m_strPath = path;
    m_header = expected;
    m_header.downloaded = 0;
    vq_make_parent_dirs(path.c_str());
    m_pFile = vq_fopen(path.c_str(), "rb+");
    vqPartialHeader stored;
    // The data is kept only when the server still describes the same file and the data file holds what
    // the header counts (bytes past the count, written before a crash, are written over).
    if (m_pFile && ReadHeader(&stored) && sameServerState(stored, expected) &&
        stored.downloaded <= std::max<int64_t>(expected.contentLength, 0) &&
        SizeOnDisk() >= stored.downloaded && vq_fseek(m_pFile, stored.downloaded, 0) == 0) {
        m_header.downloaded = stored.downloaded;
        // Only the GET's answer tells the encoding: a file finished before a crash keeps it from here.
        m_header.gzip = stored.gzip;
        return true;
    }
    if (Restart())
        return true;
    Remove();
    return false;
}

int64_t vqPartialFile::SizeOnDisk() {
    return vq_fseek(m_pFile, 0, 2) == 0 ? vq_ftell(m_pFile) : -1;
}

bool vqPartialFile::ReadHeader(vqPartialHeader* stored) {
    int64_t size = 0;
    std::unique_ptr<char, decltype(&std::free)> text(
        vq_read_file(HeadPath().c_str(), &size, 0, 0, 0, kHeaderSize + kMaxETag), &std::free);
    if (!text || size < kHeaderSize)
        return false;
    const auto* raw = reinterpret_cast<const unsigned char*>(text.get());
    if (get32(raw) != kVersion)
        return false;
    stored->contentLength = get64(raw + 4);
    stored->originalLength = get64(raw + 12);
    stored->downloaded = get64(raw + 20);
    stored->gzip = (get32(raw + 48) & kFlagGzip) != 0;
    stored->lastModified = get64(raw + 52);
    uint32_t eTagLength = get32(raw + 60);
    if (eTagLength == 0 || eTagLength > kMaxETag || stored->downloaded < 0 || size != kHeaderSize + eTagLength)
        return false;
    stored->eTag.assign(text.get() + kHeaderSize, eTagLength);
    return true;
}

// The data goes to the system before the header that counts it, so a header never counts bytes that a
// crash of the program lost.
bool vqPartialFile::WriteHeader() {
    unsigned char raw[kHeaderSize] = {};
    put32(raw, kVersion);
    put64(raw + 4, m_header.contentLength);
    put64(raw + 12, m_header.originalLength);
    put64(raw + 20, m_header.downloaded);
    put32(raw + 28, static_cast<uint32_t>(m_header.reducedWidth));
    put32(raw + 32, static_cast<uint32_t>(m_header.reducedHeight));
    put32(raw + 36, static_cast<uint32_t>(m_header.sizeLevel));
    put32(raw + 40, static_cast<uint32_t>(m_header.fullWidth));
    put32(raw + 44, static_cast<uint32_t>(m_header.fullHeight));
    put32(raw + 48, m_header.gzip ? kFlagGzip : 0);
    put64(raw + 52, m_header.lastModified);
    put32(raw + 60, static_cast<uint32_t>(m_header.eTag.size()));
    std::string bytes(reinterpret_cast<const char*>(raw), kHeaderSize);
    bytes += m_header.eTag;
    m_nUncounted = 0;
    m_lastHeader = std::chrono::steady_clock::now();
    m_bCounted = vq_fflush(m_pFile) == 0 &&
                 vq_write_file(HeadPath().c_str(), bytes.data(), static_cast<int64_t>(bytes.size()));
    return m_bCounted;
}

bool vqPartialFile::Restart() {
    // Reopening for writing cuts away whatever the file held.
    Close();
    m_header.downloaded = 0;
    if (m_header.eTag.size() > kMaxETag || !(m_pFile = vq_fopen(m_strPath.c_str(), "wb+")))
        return false;
    if (WriteHeader())
        return true;
    Close();
    return false;
}

bool vqPartialFile::Append(const char* data, int64_t length) {
    if (!m_pFile)
        return false;
    if (m_header.contentLength >= 0 && m_header.downloaded + length > m_header.contentLength)
        return false;
    if (vq_fwrite(data, 1, length, m_pFile) != length)
        return false;
    m_header.downloaded += length;
    m_bCounted = false;
    // The header is rewritten now and then (see kHeaderEvery), and when the file closes.
    m_nUncounted += length;
    return m_nUncounted < kHeaderEvery || std::chrono::steady_clock::now() - m_lastHeader < kHeaderPeriod ||
           WriteHeader();
}

void vqPartialFile::Close() {
    if (m_pFile && !m_bCounted)
        WriteHeader();
    if (m_pFile)
        vq_fclose(m_pFile);
    m_pFile = nullptr;
    m_bCounted = true;
    m_nUncounted = 0;
}

bool vqPartialFile::CopyData(VQFILE* out) {
    VQFILE* in = vq_fopen(m_strPath.c_str(), "rb");
    if (!in)
        return false;
    bool copied = true;
    if (m_header.gzip) {
        vqZStream stream;
        stream.gzip = true;
        copied = stream.openFile(in) && stream.inflateToFile(out);
    } else {
        std::vector<char> block(1 << 20);
        int64_t left = m_header.downloaded;
        while (copied && left > 0) {
            int64_t want = std::min<int64_t>(left, static_cast<int64_t>(block.size()));
            copied =
                vq_fread(block.data(), 1, want, in) == want && vq_fwrite(block.data(), 1, want, out) == want;
            left -= want;
        }
    }
    vq_fclose(in);
    return copied;
}

bool vqPartialFile::SaveTo(const std::string& target) {
    if (target.empty())
        return false;
    Close();
    vq_make_parent_dirs(target.c_str());
    // A look-up during the copy, or after a crash, never finds half a file under the final name.
    std::string temporary = target + ".vqpart";
    VQFILE* out = vq_fopen(temporary.c_str(), "wb");
    if (!out)
        return false;
    bool copied = CopyData(out);
    copied = vq_fflush(out) == 0 && copied;
    vq_fclose(out);
    if (copied && vq_rename(temporary.c_str(), target.c_str()))
        return true;
    vq_remove(temporary.c_str());
    return false;
}

bool vqPartialFile::MoveTo(const std::string& target) {
    if (target.empty())
        return false;
    Close();
    // Data that needs inflating, or that a crash left longer than counted, is copied instead; so is data
    // on another file system than the target.
    if (!m_header.gzip && vq_file_size(m_strPath.c_str()) == m_header.downloaded) {
        vq_make_parent_dirs(target.c_str());
        if (vq_rename(m_strPath.c_str(), target.c_str())) {
            vq_remove(HeadPath().c_str());
            return true;
        }
    }
    return SaveTo(target);
}

bool vqPartialFile::Remove() {
    Close();
    bool removed = vq_remove(m_strPath.c_str());
    vq_remove(HeadPath().c_str());
    return removed;
}
