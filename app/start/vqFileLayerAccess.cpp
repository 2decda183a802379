#include "app/start/vqFileLayerAccess.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqMemFileManager.h"

#include <filesystem>

bool vqFileLayerAccess::exists(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Folders live on disk only; the file layer would open one like a file.
    std::error_code error;
    return vq_file_exists(path.c_str()) && !std::filesystem::is_directory(path, error);
}

VQFILE* vqFileLayerAccess::OpenFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error) ? nullptr : vq_fopen(path.c_str(), "rb");
}

bool vqFileLayerAccess::readPrefix(const std::string& path, std::size_t bytes,
                                   std::vector<std::uint8_t>& out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    VQFILE* file = OpenFile(path);
    if (!file)
        return false;
    std::vector<std::uint8_t> head(bytes);
    const int64_t got = bytes ? vq_fread(head.data(), 1, static_cast<int64_t>(bytes), file) : 0;
    const bool ok = got >= 0 && !vq_ferror(file);
    vq_fclose(file);
    if (!ok)
        return false;
    head.resize(static_cast<std::size_t>(got));
    out = std::move(head);
    return true;
}

bool vqFileLayerAccess::stamp(const std::string& path, cocos2d::FileStamp& out) {
    // Asking the disk opens nothing.
    if (vq_mem_file_manager()->mode() == 0)
        return m_disk.stamp(path, out);
    std::lock_guard<std::mutex> lock(m_mutex);
    VQFILE* file = OpenFile(path);
    if (!file)
        return false;
    const int64_t changed = vq_file_handle_mtime(file);
    const int64_t size = vq_fseek(file, 0, SEEK_END) == 0 ? vq_ftell(file) : -1;
    vq_fclose(file);
    // Without a change time a rewritten file of the same size would look unchanged.
    if (changed <= 0 || size < 0)
        return false;
    out = {changed, size};
    return true;
}

bool vqFileLayerAccess::readAll(const std::string& path, std::size_t maxBytes,
                                std::vector<std::uint8_t>& out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    out.clear();
    VQFILE* file = vq_fopen(path.c_str(), "rb");
    if (!file)
        return false;
    bool ok = true;
    std::uint8_t buffer[16384];
    for (;;) {
        int64_t got = vq_fread(buffer, 1, sizeof buffer, file);
        if (got <= 0)
            break;
        // One byte past the limit is enough to know the file is too large.
        if (out.size() + static_cast<std::size_t>(got) > maxBytes) {
            ok = false;
            break;
        }
        out.insert(out.end(), buffer, buffer + got);
    }
    if (vq_ferror(file))
        ok = false;
    vq_fclose(file);
    if (!ok)
        out.clear();
    return ok;
}
