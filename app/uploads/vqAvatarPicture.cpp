#include "app/uploads/vqAvatarPicture.h"

#include "app/public/CResourceRef.h"
#include "base/vqFileSystem.h"

#include <cstdlib>
#include <cstring>

namespace {

bool startsWith(const std::string& bytes, const char* magic, size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

std::string resolve(const std::string& path) {
    if (!path.empty() && vq_file_exists(path.c_str()) && !vq_is_dir(path.c_str()))
        return path;
    return CResourceRef(path.c_str()).GetCachePath(0);
}

}  // namespace

vqAvatarPicture::Read vqAvatarPicture::ReadFile(const std::string& path, std::string* bytes) {
    const std::string file = resolve(path);
    int64_t size = 0;
    // One byte past the limit is enough to know that a file is too large.
    char* data = file.empty() ? nullptr : vq_read_file(file.c_str(), &size, 0, 1, 0, kMaxBytes + 1);
    if (!data)
        return kUnreadable;
    bytes->assign(data, static_cast<size_t>(size));
    std::free(data);
    if (!IsPicture(*bytes)) {
        bytes->clear();
        return kUnreadable;
    }
    return size > kMaxBytes ? kTooLarge : kRead;
}

bool vqAvatarPicture::IsPicture(const std::string& bytes) {
    return startsWith(bytes, "\xFF\xD8\xFF", 3) || startsWith(bytes, "\x89PNG\r\n\x1A\n", 8) ||
           startsWith(bytes, "GIF87a", 6) || startsWith(bytes, "GIF89a", 6) || startsWith(bytes, "BM", 2);
}
