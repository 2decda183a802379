/*
 * Turns names into path components and works on files below a base folder. SplitRelative cleans
 * each part through SafeComponent, and the file operations take the resulting list as given, so
 * components must have been cleaned before they get there. OpenFolders walks the list, opening
 * each folder relative to the descriptor of the one before; the last name is then handled relative
 * to its parent's descriptor. Later steps therefore act on the folder that was opened, not on a
 * path looked up again.
 */
#include "features/classspace/vqClassSpacePaths.h"

#include "base/vqText.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
constexpr size_t kCopyChunk = 64 * 1024;

// Owns one descriptor, with -1 for none, and closes it on reset or destruction. Copying is deleted
// because two owners would close the same number twice, by then perhaps belonging to another file.
class ScopedFd {
public:
    explicit ScopedFd(int fd = -1) : m_fd(fd) {}
    ~ScopedFd() { reset(); }
    ScopedFd(const ScopedFd&) = delete;
    ScopedFd& operator=(const ScopedFd&) = delete;
    void reset(int fd = -1) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int get() const { return m_fd; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    bool ok() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Opens the folder components [0, count) below base, making them when asked; -1 on a link, a
// non-folder or a missing folder.
int OpenFolders(const std::string& base, const std::vector<std::string>& components, size_t count,
                bool make) {
    // The result is ignored because an existing folder is fine and other failures show at the open
    // below. Only the last level of base is made; its parents must exist.
    if (make)
        ::mkdir(base.c_str(), kFolderMode);
    ScopedFd dir(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (size_t i = 0; dir.ok() && i < count; ++i) {
        const char* name = components[i].c_str();
        // EEXIST may also mean a file or a link of that name, which the open below then refuses.
        if (make && ::mkdirat(dir.get(), name, kFolderMode) != 0 && errno != EEXIST)
            return -1;
        // The new folder is opened before reset closes its parent, which openat still needs. A
        // failed open stores -1 and ends the loop.
        dir.reset(::openat(dir.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return dir.release();
}

// Looks at the last name itself, so a link is reported as a link and counts as neither file nor
// folder for the callers.
bool StatInside(const std::string& base, const std::vector<std::string>& components, struct stat* out) {
    if (components.empty())
        return false;
    ScopedFd dir(OpenFolders(base, components, components.size() - 1, false));
    return dir.ok() && ::fstatat(dir.get(), components.back().c_str(), out, AT_SYMLINK_NOFOLLOW) == 0;
}

// A write may take fewer bytes than asked, so the loop goes on from where it stopped. An
// interrupted call is repeated; a write of 0 bytes counts as failure, since repeating it might
// never end.
bool WriteAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool CopyData(int from, int to) {
    std::string buffer(kCopyChunk, '\0');
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!WriteAll(to, buffer.data(), got))
            return false;
    }
}

}  // namespace

std::string vqClassSpacePaths::SafeComponent(const std::string& name) {
    std::string safe;
    safe.reserve(name.size());
    for (char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        safe += (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f) ? '_' : c;
    }
    safe = vq_utf8_sanitize(safe);
    // Checked after the clean-up above, which can change what is left of the name.
    if (safe.empty())
        return "_";
    if (safe == "." || safe == "..")
        return "_" + safe;
    if (safe.size() <= kMaxComponentBytes)
        return safe;
    const size_t dot = safe.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : safe.substr(dot);
    // An extension above 127 bytes is cut like the rest of the name. This also keeps the
    // subtraction below from wrapping.
    if (extension.size() > kMaxComponentBytes / 2)
        extension.clear();
    // For a 300-byte name ending in ".txt" the room is 251 bytes, and the result has at most 255.
    // The cut always falls before the extension's dot, because the whole name is longer than the
    // limit, so the extension is not doubled.
    const size_t room = kMaxComponentBytes - extension.size();
    size_t cut = 0;
    while (cut < safe.size()) {
        int size = vq_utf8_whole_char_size(safe.c_str() + cut, static_cast<int>(safe.size() - cut));
        if (size <= 0)
            size = 1;
        if (cut + static_cast<size_t>(size) > room)
            break;
        cut += static_cast<size_t>(size);
    }
    return safe.substr(0, cut) + extension;
}

bool vqClassSpacePaths::SplitRelative(const std::string& directory, const std::string& name,
                                      std::vector<std::string>* components) {
    components->clear();
    size_t start = 0;
    while (start < directory.size()) {
        const size_t end = directory.find('/', start);
        const std::string part = directory.substr(start, end == std::string::npos ? end : end - start);
        // An empty first part means a leading "/", so the text is absolute. Later empty parts are
        // skipped: "601//Maths/" gives "601" and "Maths".
        if (part.empty() && components->empty())
            return false;
        if (!part.empty())
            components->push_back(SafeComponent(part));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // Checked before the file name is added, so a name made of digits cannot stand in for the zone
    // id. On false the list may hold the parts read so far.
    if (components->empty() || components->front().find_first_not_of("0123456789") != std::string::npos)
        return false;
    if (!name.empty())
        components->push_back(SafeComponent(name));
    return true;
}

std::string vqClassSpacePaths::Join(const std::string& base, const std::vector<std::string>& components) {
    std::string path = base;
    for (const std::string& part : components) {
        if (!path.empty() && path.back() != '/')
            path += '/';
        path += part;
    }
    return path;
}

bool vqClassSpacePaths::CopyInto(const std::string& source, const std::string& base,
                                 const std::vector<std::string>& components) {
    if (components.empty())
        return false;
    ScopedFd from(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat facts {};
    // Asks the open descriptor, not the path, so the file checked is the one that is read.
    if (!from.ok() || ::fstat(from.get(), &facts) != 0 || !S_ISREG(facts.st_mode))
        return false;
    ScopedFd dir(OpenFolders(base, components, components.size() - 1, true));
    if (!dir.ok())
        return false;
    struct stat existing {};
    const char* name = components.back().c_str();
    // A missing target passes, and a regular file passes to be replaced by the rename below.
    if (::fstatat(dir.get(), name, &existing, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(existing.st_mode))
        return false;
    const std::string temporary = "." + components.back().substr(0, kMaxComponentBytes - 5) + ".part";
    ScopedFd to(::openat(dir.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                         kFileMode));
    if (!to.ok())
        return false;
    // Flushed before the rename, so the final name is not given to data that has yet to reach the
    // disk.
    const bool copied = CopyData(from.get(), to.get()) && ::fsync(to.get()) == 0;
    to.reset();
    // Both names are in the same folder, so the rename stays on one file system and replaces the
    // target in one step. On failure the temporary file goes and an earlier target stays as it
    // was.
    if (!copied || ::renameat(dir.get(), temporary.c_str(), dir.get(), name) != 0) {
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        return false;
    }
    return true;
}

bool vqClassSpacePaths::RemoveInside(const std::string& base, const std::vector<std::string>& components) {
    if (components.empty())
        return false;
    // Folders are not made here, so a failed removal leaves no new ones behind.
    ScopedFd dir(OpenFolders(base, components, components.size() - 1, false));
    struct stat facts {};
    const char* name = components.back().c_str();
    if (!dir.ok() || ::fstatat(dir.get(), name, &facts, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(facts.st_mode))
        return false;
    return ::unlinkat(dir.get(), name, 0) == 0;
}

bool vqClassSpacePaths::IsFileInside(const std::string& base, const std::vector<std::string>& components) {
    struct stat facts {};
    return StatInside(base, components, &facts) && S_ISREG(facts.st_mode);
}

bool vqClassSpacePaths::IsFolderInside(const std::string& base, const std::vector<std::string>& components) {
    struct stat facts {};
    return StatInside(base, components, &facts) && S_ISDIR(facts.st_mode);
}

bool vqClassSpacePaths::MakeFoldersInside(const std::string& base,
                                          const std::vector<std::string>& components) {
    // Walks all the components, not all but the last as the file operations do; an empty list
    // makes and opens just the base.
    ScopedFd dir(OpenFolders(base, components, components.size(), true));
    return dir.ok();
}
