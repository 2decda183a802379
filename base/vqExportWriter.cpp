/*
 * Builds the pieces of an export and writes them to disk inside a folder the user chose. Page text
 * goes through the escaping and Fill functions, table lines through vqExportCsvRow, and names
 * through SafeNamePart, which also decides whether a relative path is accepted. vqExportFile gets
 * its path from PlaceInside, gathers bytes in m_pending and hands them to the system in Flush.
 * After a failed write it refuses more data until Close, whose result tells whether everything was
 * written.
 */
#include "base/vqExportWriter.h"

#include "base/vqCsvField.h"
#include "base/vqSafePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// Counts the dot too, so at most 15 bytes may follow it.
constexpr size_t kMaxExtensionBytes = 16;

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool IsUnsafeNameChar(unsigned char c) {
    return c < 0x20 || c == 0x7F || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

// The same characters SafeNamePart strips from the ends; CutName needs them again because a cut
// can leave one last.
bool IsTrimmed(char c) {
    return c == ' ' || c == '.';
}

// The length of `text` cut to at most `limit` bytes without splitting a UTF-8 character.
size_t CutAtCharacter(std::string_view text, size_t limit) {
    if (text.size() <= limit)
        return text.size();
    size_t end = limit;
    // text[end] is the first byte to be dropped. While it is a continuation byte the cut would
    // fall inside a character, so it moves back: with two three-byte characters and a limit of 4
    // it ends at 3.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    // Bytes that start no character at all are cut where the limit falls.
    return end > 0 ? end : limit;
}

std::string_view ExtensionOf(std::string_view name) {
    const size_t dot = name.rfind('.');
    // A name that merely begins with a dot has no extension, and an overlong one is treated as
    // part of the stem and may be cut.
    if (dot == std::string_view::npos || dot == 0 || name.size() - dot > kMaxExtensionBytes)
        return {};
    return name.substr(dot);
}

std::string CutName(const std::string& name) {
    if (name.size() <= vqExportWriter::kMaxFileNameBytes)
        return name;
    const std::string_view extension = ExtensionOf(name);
    const std::string_view stem = std::string_view(name).substr(0, name.size() - extension.size());
    // Only the stem gives way: 300 bytes plus ".html" keep 250 bytes of stem, 255 in all.
    std::string cut(stem.substr(0, CutAtCharacter(stem, vqExportWriter::kMaxFileNameBytes - extension.size())));
    while (!cut.empty() && IsTrimmed(cut.back()))
        cut.pop_back();
    if (cut.empty())
        cut = "export";
    return cut + std::string(extension);
}

bool IsSafeRelative(const std::string& relative) {
    if (relative.empty())
        return false;
    size_t start = 0;
    // The loop also runs with start equal to the size, so that "a/" yields an empty last segment
    // and is refused.
    while (start <= relative.size()) {
        const size_t slash = std::min(relative.find('/', start), relative.size());
        const std::string segment = relative.substr(start, slash - start);
        // A segment must already equal its own safe form. ".." is stripped to nothing and a
        // backslash turns into a space, so both differ and are refused.
        if (segment.empty() || segment.size() > vqExportWriter::kMaxFileNameBytes ||
            vqExportWriter::SafeNamePart(segment) != segment)
            return false;
        start = slash + 1;
    }
    return true;
}

bool IsSymbolicLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// lstat does not follow links, so a link whose target is gone still counts as existing.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The joined path of a safe relative name whose parent folder exists inside `folder`; empty when refused.
std::string PlaceInside(const std::string& folder, const std::string& relative) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!IsSafeRelative(relative) || !fs::is_directory(folder, error))
        return {};
    const fs::path path = fs::path(folder) / relative;
    fs::create_directories(path.parent_path(), error);
    // The parent folder is tested, not the file, which may not exist yet. The last name is left to
    // the caller; Open refuses a link there.
    if (error || !vq_path_is_inside(folder, path.parent_path().string()))
        return {};
    return path.string();
}

}  // namespace

std::string vqExportWriter::EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string vqExportWriter::EncodePath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        // As a signed char, a byte from 0x80 up would be negative and index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || IsUnreserved(byte)) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return EscapeHtml(out);
}

std::string vqExportWriter::Fill(std::string_view piece, std::initializer_list<std::string_view> args) {
    std::string out;
    FillInto(&out, piece, args);
    return out;
}

void vqExportWriter::FillInto(std::string* out, std::string_view piece, std::initializer_list<std::string_view> args) {
    auto next = args.begin();
    size_t copied = 0;
    // Needs a character after the '%', so one at the very end falls through to the last append and
    // is copied as it is.
    for (size_t i = 0; i + 1 < piece.size(); ++i) {
        if (piece[i] != '%' || (piece[i + 1] != 's' && piece[i + 1] != '%'))
            continue;
        out->append(piece.substr(copied, i - copied));
        if (piece[i + 1] == '%')
            *out += '%';
        else if (next != args.end())
            out->append(*next++);
        copied = i + 2;
        ++i;
    }
    out->append(piece.substr(copied));
}

std::string vqExportWriter::SafeNamePart(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (IsUnsafeNameChar(static_cast<unsigned char>(c)))
            c = ' ';
    }
    // " a:b. " first becomes " a b. " and then "a b"; a text of only spaces and dots gives an
    // empty result.
    const size_t first = out.find_first_not_of(" .");
    if (first == std::string::npos)
        return {};
    const size_t last = out.find_last_not_of(" .");
    return out.substr(first, last - first + 1);
}

std::string vqExportWriter::SafeFileName(std::string_view name, std::string_view fallback) {
    std::string safe = SafeNamePart(name);
    if (safe.empty())
        safe = SafeNamePart(fallback);
    if (safe.empty())
        safe = "export";
    return CutName(safe);
}

vqExportCsvRow& vqExportCsvRow::Text(std::string_view text) {
    Separate();
    // Most fields need neither quotes nor the apostrophe: those are appended as they are.
    const bool plain = (text.empty() || std::string_view("=+-@").find(text[0]) == std::string_view::npos) &&
                       text.find_first_of(",\"\r\n") == std::string_view::npos;
    if (plain)
        m_line.append(text);
    else
        m_line += vqCsvField::Of(std::string(text));
    return *this;
}

vqExportCsvRow& vqExportCsvRow::Integer(int64_t value) {
    Separate();
    m_line += std::to_string(value);
    return *this;
}

// Ends the row once, however often it is called. The next field starts a new row in the same
// string, so use or copy the returned reference before then.
const std::string& vqExportCsvRow::Line() {
    if (!m_ended)
        m_line += "\r\n";
    m_ended = true;
    return m_line;
}

void vqExportCsvRow::Separate() {
    if (m_ended) {
        m_line.clear();
        m_fields = 0;
        m_ended = false;
    }
    // Counts fields instead of testing m_line, so an empty first field still gets its comma: ""
    // then "a" gives ",a".
    if (m_fields++ > 0)
        m_line += ',';
}

vqExportFile::~vqExportFile() {
    // Bytes still in m_pending are not written here; only Close writes them and reports the
    // result.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool vqExportFile::Open(const std::string& folder, const std::string& relative) {
    Close();
    m_path = PlaceInside(folder, relative);
    if (m_path.empty() || IsSymbolicLink(m_path))
        return false;
    // O_NOFOLLOW makes the open itself fail if the name has become a link since the check above.
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    return m_fd >= 0;
}

bool vqExportFile::Write(std::string_view bytes) {
    if (m_fd < 0 || m_failed)
        return false;
    m_pending.append(bytes);
    // Until a full block has gathered, true means only that the bytes were buffered.
    return m_pending.size() < kBlockBytes || Flush();
}

bool vqExportFile::Flush() {
    std::string_view bytes = m_pending;
    while (!bytes.empty() && !m_failed) {
        // One call may take only part of the bytes, so the loop goes on with the rest; an
        // interrupted call is repeated.
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            m_failed = true;
        else
            bytes.remove_prefix(static_cast<size_t>(written));
    }
    // Cleared after a failure as well; m_failed is what remembers the loss.
    m_pending.clear();
    return !m_failed;
}

bool vqExportFile::Close() {
    if (m_fd < 0)
        return true;
    const bool flushed = Flush();
    const int fd = m_fd;
    m_fd = -1;
    m_failed = false;
    // The descriptor is closed before flushed is looked at, so it is released even when the flush
    // failed.
    return ::close(fd) == 0 && flushed;
}

bool vqExportFile::CopyInto(const std::string& folder, const std::string& relative, const std::string& source) {
    const std::string target = PlaceInside(folder, relative);
    if (target.empty())
        return false;
    // Must come before Open, which would empty the existing file.
    if (Exists(target))
        return true;
    std::ifstream in(source, std::ios::binary);
    if (!in)
        return false;
    vqExportFile out;
    if (!out.Open(folder, relative))
        return false;
    char buffer[65536];
    bool written = true;
    // The last read normally comes up short and fails, yet gcount still holds its bytes: 70000
    // bytes arrive as 65536 and then 4464.
    while (written && (in.read(buffer, sizeof buffer) || in.gcount() > 0))
        written = out.Write(std::string_view(buffer, static_cast<size_t>(in.gcount())));
    // Close belongs to the test because the last block may be written only there.
    if (written && !in.bad() && out.Close())
        return true;
    // A cut copy would be kept as it is by the next export.
    out.Close();
    ::unlink(target.c_str());
    return false;
}
