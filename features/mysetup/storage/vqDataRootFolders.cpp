#include "features/mysetup/storage/vqDataRootFolders.h"

#include "base/vqFileSystem.h"

#include <filesystem>

bool vqDataRootFolders::LiesInside(const std::string& folder, const std::string& root) {
    std::error_code failed;
    const std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, failed);
    if (failed || realRoot.empty() || realRoot == "/")
        return false;
    const std::filesystem::path real = std::filesystem::weakly_canonical(folder, failed);
    if (failed)
        return false;
    const std::string rootText = realRoot.string() + "/";
    return real.string().compare(0, rootText.size(), rootText) == 0;
}

bool vqDataRootFolders::RemoveInside(const std::string& folder, const std::string& root) {
    if (folder.empty() || !vq_is_dir(folder.c_str()))
        return !folder.empty();
    return LiesInside(folder, root) && vq_remove_dir(folder.c_str());
}
