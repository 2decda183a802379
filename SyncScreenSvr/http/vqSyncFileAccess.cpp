#include "SyncScreenSvr/http/vqSyncFileAccess.h"

#include "SyncScreenSvr/http/vqSyncPathLock.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vqSyncFileAccess {

bool exists(const std::string& path) {
    vqSyncPathLock locked(path);
    return vq_file_exists(path.c_str());
}

int64_t fileSize(const std::string& path) {
    vqSyncPathLock locked(path);
    return vq_file_size(path.c_str());
}

bool readFile(const std::string& path, int64_t maxSize, std::vector<uint8_t>* out) {
    vqSyncPathLock locked(path);
    int64_t size = 0;
    char* bytes = vq_read_file(path.c_str(), &size, 0, 1, 0, maxSize);
    if (!bytes) {
        return false;
    }
    out->assign(bytes, bytes + size);
    std::free(bytes);
    return true;
}

int64_t modificationTime(const std::string& path) {
    vqSyncPathLock locked(path);
    return vq_file_mtime(path.c_str());
}

const char* contentType(const std::string& path) {
    const char* extension = vq_file_extension(path.c_str());
    return extension ? vq_mime_type(extension) : "application/octet-stream";
}

void makeFolder(const std::string& path) {
    vq_make_parent_dirs(path.c_str());
    vq_mkdir(path.c_str());
}

bool writePart(const std::string& path, int64_t offset, int64_t total, const void* data, size_t length) {
    vq_make_parent_dirs(path.c_str());
    vqSyncPathLock locked(path);
    bool startAfresh = offset == 0 && vq_file_size(path.c_str()) > std::max<int64_t>(total, int64_t(length));
    VQFILE* file = startAfresh ? vq_fopen(path.c_str(), "wb") : vq_fopen(path.c_str(), "rb+");
    if (!file) {
        file = vq_fopen(path.c_str(), "wb+");
    }
    if (!file) {
        return false;
    }
    bool ok = vq_fseek(file, 0, SEEK_END) == 0;
    int64_t size = vq_ftell(file);
    if (ok && offset < size) {
        ok = vq_fseek(file, offset, SEEK_SET) == 0;
    }
    if (ok && length > 0) {
        ok = vq_fwrite(data, 1, static_cast<int64_t>(length), file) == static_cast<int64_t>(length);
    }
    return vq_fclose(file) && ok;
}

}  // namespace vqSyncFileAccess
