#include "base/vqMemFileManager.h"

#include "base/vqFileSystem.h"
#include "base/vqMemFile.h"

#include <cstring>

namespace {

bool opensForWriting(const char* mode) {
    return std::strchr(mode, 'a') != nullptr || std::strchr(mode, 'w') != nullptr ||
           std::strchr(mode, '+') != nullptr;
}

bool isStandardStreamName(const std::string& path) {
    return path == "stdout" || path == "stderr";
}

bool isInUse(const VQFILE* file) {
    return file->disk != nullptr || (file->memory != nullptr && file->memory->isOpen());
}

// Callers keep these handles for good, so they are never freed with the store.
struct StandardStreams {
    VQFILE out;
    VQFILE err;
    StandardStreams() {
        out.path = "stdout";
        out.disk = stdout;
        err.path = "stderr";
        err.disk = stderr;
    }
};

VQFILE* standardHandle(const std::string& name) {
    static StandardStreams streams;
    return name == "stdout" ? &streams.out : &streams.err;
}

}  // namespace

VQFILE::VQFILE() = default;

VQFILE::~VQFILE() {
    magic = 0;
}

bool vq_is_valid_file(const VQFILE* file) {
    return file != nullptr && file->magic == VQFILE::kMagic &&
           (file->disk != nullptr) != (file->memory != nullptr);
}

void vqMemFileManager::release() {
    vqAutoLock guard(*this);
    for (auto& [path, file] : entries_) {
        if (isStandardStreamName(path)) {
            continue;
        }
        if (isInUse(file)) {
            file->detached = true;
        } else {
            delete file;
        }
    }
    entries_.clear();
    mode_.store(0);
}

VQFILE* vqMemFileManager::open(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr || *path == '\0') {
        return nullptr;
    }
    vqAutoLock guard(*this);
    const auto found = entries_.find(path);
    if (found == entries_.end()) {
        return openNew(path, mode);
    }
    VQFILE* file = found->second;
    if (file->memory != nullptr) {
        return file->memory->open(mode) ? file : nullptr;
    }
    // A disk path is open through one handle at a time; the standard streams are shared.
    return isStandardStreamName(found->first) ? file : nullptr;
}

VQFILE* vqMemFileManager::openNew(const std::string& path, const char* mode) {
    if (isStandardStreamName(path)) {
        return standardStream(path.c_str());
    }
    auto file = std::make_unique<VQFILE>();
    file->path = path;
    const int storeMode = mode_.load();
    if (storeMode == 0 || (storeMode == 2 && !opensForWriting(mode))) {
        file->disk = std::fopen(path.c_str(), mode);
    }
    if (file->disk == nullptr && storeMode != 0) {
        auto memory = std::make_unique<vqMemFile>(path);
        if (memory->open(mode)) {
            file->memory = std::move(memory);
        }
    }
    if (file->disk == nullptr && file->memory == nullptr) {
        return nullptr;
    }
    VQFILE* handle = file.release();
    entries_[path] = handle;
    return handle;
}

vqMemFileManager::MemoryCopy vqMemFileManager::copyMemoryFile(const char* path, std::string* out) {
    if (path == nullptr) {
        return MemoryCopy::NotInMemory;
    }
    vqAutoLock guard(*this);
    const auto found = entries_.find(path);
    if (found == entries_.end() || found->second->memory == nullptr) {
        return MemoryCopy::NotInMemory;
    }
    const vqMemFile& memory = *found->second->memory;
    if (memory.isOpen()) {
        return MemoryCopy::Busy;
    }
    out->assign(memory.data() ? memory.data() : "", static_cast<size_t>(memory.size()));
    return MemoryCopy::Copied;
}

VQFILE* vqMemFileManager::standardStream(const char* name) {
    VQFILE* handle = standardHandle(name);
    vqAutoLock guard(*this);
    entries_.emplace(handle->path, handle);  // so that the path counts as open
    return handle;
}

bool vqMemFileManager::close(VQFILE* file) {
    if (!vq_is_valid_file(file)) {
        return false;
    }
    if (file->memory != nullptr) {
        return closeMemory(file);
    }
    if (isStandardStreamName(file->path)) {
        return true;
    }
    bool closed = false;
    {
        vqAutoLock guard(*this);
        if (!file->detached) {
            erase(file->path);
        }
        closed = std::fclose(file->disk) == 0;
    }
    delete file;
    return closed;
}

bool vqMemFileManager::closeMemory(VQFILE* file) {
    vqAutoLock guard(*this);
    if (!file->memory->finish()) {
        return false;
    }
    if (!file->detached) {
        if (mode_.load() != 0) {
            return true;
        }
        // Back in disk mode: the memory file is written out and leaves the store.
        erase(file->path);
    }
    const bool written =
        mode_.load() != 0 || vq_write_file(file->path.c_str(), file->memory->data(), file->memory->size());
    delete file;
    return written;
}

void vqMemFileManager::erase(const std::string& path) {
    entries_.erase(path);
}

bool vqMemFileManager::remove(const char* path) {
    if (path == nullptr) {
        return false;
    }
    {
        vqAutoLock guard(*this);
        const auto found = entries_.find(path);
        if (found != entries_.end()) {
            if (isInUse(found->second)) {
                return false;
            }
            delete found->second;
            entries_.erase(found);
        }
    }
    return mode_.load() != 0 || std::remove(path) == 0;
}

bool vqMemFileManager::rename(const char* from, const char* to) {
    if (from == nullptr || to == nullptr) {
        return false;
    }
    vqAutoLock guard(*this);
    const auto source = entries_.find(from);
    const auto target = entries_.find(to);
    if ((source != entries_.end() && isInUse(source->second)) ||
        (target != entries_.end() && isInUse(target->second))) {
        return false;
    }
    if (source != entries_.end() && std::strcmp(from, to) != 0) {
        VQFILE* moved = source->second;
        entries_.erase(source);
        if (target != entries_.end()) {
            delete target->second;
            entries_.erase(target);
        }
        moved->path = to;
        moved->memory->setPath(to);
        entries_[to] = moved;
    }
    return mode_.load() != 0 || std::rename(from, to) == 0;
}
