#include "features/mysetup/storage/CCheckSizeThread.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <set>
#include <string_view>
#include <utility>

namespace {

// Deeper trees are left uncounted rather than holding a descriptor a level.
constexpr int kMostDepth = 256;

// Sums a tree through descriptors opened relative to their parent, so that no path grows long and no
// link is followed on the way down.
class FolderWalk {
public:
    FolderWalk(dev_t device, const std::function<bool()>& stopped) : m_device(device), m_stopped(stopped) {}

    uint64_t Sum(int folderFd, int depth) {
        DIR* folder = fdopendir(folderFd);
        if (!folder) {
            close(folderFd);
            return 0;
        }
        uint64_t bytes = 0;
        while (dirent* entry = readdir(folder)) {
            if (m_stopped && m_stopped())
                break;
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..")
                bytes += Entry(dirfd(folder), entry->d_name, depth);
        }
        closedir(folder);
        return bytes;
    }

private:
    uint64_t Entry(int parentFd, const char* name, int depth) {
        struct stat info {};
        if (fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || info.st_dev != m_device)
            return 0;
        if (S_ISREG(info.st_mode)) {
            // Only a file of several names can come again.
            const bool first = info.st_nlink < 2 || m_seen.insert(info.st_ino).second;
            return first ? static_cast<uint64_t>(info.st_size) : 0;
        }
        if (!S_ISDIR(info.st_mode) || name[0] == '.' || depth >= kMostDepth)
            return 0;
        const int child = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        return child < 0 ? 0 : Sum(child, depth + 1);
    }

    dev_t m_device;
    const std::function<bool()>& m_stopped;
    std::set<ino_t> m_seen;
};

uint64_t floorAtZero(uint64_t from, uint64_t minus) {
    return from > minus ? from - minus : 0;
}

}  // namespace

CCheckSizeThread::CCheckSizeThread(Folders folders, bool afterClear)
    : m_folders(std::move(folders)), m_bAfterClear(afterClear) {}

CCheckSizeThread::~CCheckSizeThread() {
    JoinThread();
}

uint64_t CCheckSizeThread::GetFolderSize(const std::string& path, const std::function<bool()>& stopped) {
    std::string folder = path;
    if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        close(fd);
        return 0;
    }
    FolderWalk walk(info.st_dev, stopped);
    return walk.Sum(fd, 0);
}

vqDiskUsage CCheckSizeThread::MakeUsage(uint64_t total, uint64_t free, uint64_t app, uint64_t cache) {
    vqDiskUsage usage;
    usage.total = total;
    usage.free = free;
    usage.app = app;
    usage.cache = cache;
    if (total != 0 && free != 0)
        usage.other = floorAtZero(floorAtZero(total, free), app);
    return usage;
}

void CCheckSizeThread::Run() {
    const auto stopped = [this] { return IsStopRequested(); };
    uint64_t total = 0;
    uint64_t free = 0;
    struct statvfs disk {};
    if (statvfs(m_folders.diskPath.c_str(), &disk) == 0) {
        total = static_cast<uint64_t>(disk.f_blocks) * disk.f_frsize;
        free = static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
    }
    const uint64_t app = GetFolderSize(m_folders.app, stopped);
    uint64_t cache = 0;
    for (const std::string& folder : m_folders.cache)
        cache += GetFolderSize(folder, stopped);
    // A walk cut short by a stop counted only part of the tree: nothing is posted for it.
    if (IsStopRequested())
        return;
    m_usage = MakeUsage(total, free, app, cache);
    PostResult(m_bAfterClear ? kAfterClear : kMeasured, nullptr, nullptr, 0);
    while (!IsStopRequested())
        WaitForWork(100);
}
