#include "os/SharedLineBlock.h"

#include "os/UserFolders.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace os {

struct SharedLineBlock::MutexArea {
    pthread_mutex_t mutex;
    // Set by the creator once the mutex is initialised; later openers never initialise it again.
    std::atomic<uint32_t> ready;
};

namespace {

std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Maps a shared-memory object of size bytes; created reports whether this call made it.
void* mapObject(const std::string& name, std::size_t size, bool* created, std::string* error) {
    *created = false;
    UniqueFd fd(::shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.valid()) {
        *created = true;
    } else if (errno == EEXIST) {
        fd.reset(::shm_open(name.c_str(), O_RDWR | O_CLOEXEC, 0600));
    }
    if (!fd.valid()) {
        *error = systemError(name + ": cannot open");
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || info.st_uid != ::getuid()) {
        *error = name + ": not this user's";
        return nullptr;
    }
    if (static_cast<std::size_t>(info.st_size) != size &&
        ::ftruncate(fd.get(), static_cast<off_t>(size)) != 0) {
        *error = systemError(name + ": cannot size");
        return nullptr;
    }
    void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd.get(), 0);
    if (view == MAP_FAILED) {
        *error = systemError(name + ": cannot map");
        return nullptr;
    }
    return view;
}

bool initMutex(pthread_mutex_t* mutex) {
    pthread_mutexattr_t attributes;
    if (pthread_mutexattr_init(&attributes) != 0)
        return false;
    bool made = pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED) == 0 &&
                pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST) == 0 &&
                pthread_mutex_init(mutex, &attributes) == 0;
    pthread_mutexattr_destroy(&attributes);
    return made;
}

}  // namespace

SharedLineBlock::Names SharedLineBlock::namesFor(const std::string& base) {
    const std::string prefix = "/quillan-" + std::to_string(::getuid()) + "-" + base;
    return Names{prefix, prefix + "-mutex", UserFolders::runtimeDir() / (base + ".lock")};
}

SharedLineBlock::~SharedLineBlock() {
    close();
}

void SharedLineBlock::close() {
    if (block_ != nullptr)
        ::munmap(block_, kBlockSize);
    if (mutex_ != nullptr)
        ::munmap(mutex_, sizeof(MutexArea));
    block_ = nullptr;
    mutex_ = nullptr;
    lock_.reset();
}

bool SharedLineBlock::open(const Names& names, std::string* error) {
    close();
    bool created = false;
    void* mutexView = mapObject(names.mutex, sizeof(MutexArea), &created, error);
    if (mutexView == nullptr)
        return false;
    mutex_ = static_cast<MutexArea*>(mutexView);
    if (created) {
        if (!initMutex(&mutex_->mutex)) {
            *error = names.mutex + ": cannot make the mutex";
            close();
            return false;
        }
        mutex_->ready.store(1, std::memory_order_release);
    } else if (mutex_->ready.load(std::memory_order_acquire) != 1) {
        *error = names.mutex + ": the mutex was never made";
        close();
        return false;
    }
    void* blockView = mapObject(names.block, kBlockSize, &created, error);
    if (blockView == nullptr) {
        close();
        return false;
    }
    block_ = static_cast<unsigned char*>(blockView);
    std::string folderError;
    if (!UserFolders::ensurePrivate(names.lockFile.parent_path(), &folderError))
        return true;  // shares lines, but cannot own them
    UniqueFd file(::open(names.lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (file.valid() && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0)
        lock_ = std::move(file);
    return true;
}

bool SharedLineBlock::lock(std::chrono::milliseconds wait) {
    if (mutex_ == nullptr)
        return false;
    timespec deadline{};
    ::clock_gettime(CLOCK_REALTIME, &deadline);
    const long long nanos = deadline.tv_nsec + static_cast<long long>(wait.count()) * 1000000LL;
    deadline.tv_sec += static_cast<time_t>(nanos / 1000000000LL);
    deadline.tv_nsec = static_cast<long>(nanos % 1000000000LL);
    int result = pthread_mutex_timedlock(&mutex_->mutex, &deadline);
    if (result == EOWNERDEAD) {
        // The holder died: the count it may have left half-written is checked by every reader.
        pthread_mutex_consistent(&mutex_->mutex);
        result = 0;
    }
    return result == 0;
}

void SharedLineBlock::unlock() {
    pthread_mutex_unlock(&mutex_->mutex);
}

uint32_t SharedLineBlock::used() const {
    if (block_ == nullptr)
        return 0;
    uint32_t count = 0;
    std::memcpy(&count, block_, sizeof(count));
    return count;
}

void SharedLineBlock::setUsedForTest(uint32_t count) {
    if (block_ != nullptr)
        std::memcpy(block_, &count, sizeof(count));
}

bool SharedLineBlock::write(std::string_view line, std::chrono::milliseconds wait) {
    if (block_ == nullptr || !lock(wait))
        return false;
    const uint32_t count = used();
    const bool fits = count <= kUsable && line.size() + 1 <= kUsable - count;
    if (fits) {
        std::memcpy(block_ + kHeaderSize + count, line.data(), line.size());
        block_[kHeaderSize + count + line.size()] = '\n';
        const uint32_t grown = count + static_cast<uint32_t>(line.size() + 1);
        std::memcpy(block_, &grown, sizeof(grown));
    }
    unlock();
    return fits;
}

bool SharedLineBlock::drainText(std::string* text, std::chrono::milliseconds wait, bool* corrupt) {
    if (corrupt != nullptr)
        *corrupt = false;
    if (block_ == nullptr || !isOwner() || !lock(wait))
        return false;
    const uint32_t count = used();
    const bool broken = count > kUsable;
    const char* lines = reinterpret_cast<const char*>(block_ + kHeaderSize);
    // A last line without its line feed was cut off: it is dropped.
    std::size_t whole = broken ? 0 : count;
    while (whole > 0 && lines[whole - 1] != '\n')
        --whole;
    text->append(lines, whole);
    const uint32_t empty = 0;
    std::memcpy(block_, &empty, sizeof(empty));
    unlock();
    if (corrupt != nullptr)
        *corrupt = broken;
    return true;
}

bool SharedLineBlock::drain(std::vector<std::string>* lines, std::chrono::milliseconds wait, bool* corrupt) {
    std::string text;
    if (!drainText(&text, wait, corrupt))
        return false;
    std::size_t begin = 0;
    for (std::size_t feed = text.find('\n'); feed != std::string::npos; feed = text.find('\n', begin)) {
        lines->emplace_back(text, begin, feed - begin);
        begin = feed + 1;
    }
    return true;
}

}  // namespace os
