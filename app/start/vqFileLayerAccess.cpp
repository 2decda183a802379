#include "app/start/vqFileLayerAccess.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"

#include <filesystem>

bool vqFileLayerAccess::exists(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Folders live on disk only; the file layer would open one like a file.
    std::error_code error;
    return vq_file_exists(path.c_str()) && !std::filesystem::is_directory(path, error);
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
