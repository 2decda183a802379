#pragma once

#include "os/FileManager.h"

#include <filesystem>
#include <string>

// Shows a file in the desktop's file manager, selected; without a file manager on the session bus the
// folder holding it opens with the desktop's opener, as its one argument.
class vqFileManager {
public:
    vqFileManager(os::FileManager& fileManager, std::filesystem::path opener)
        : m_fileManager(fileManager), m_opener(std::move(opener)) {}

    // False for a path that names no existing file or folder.
    bool ShowInFileManager(const std::string& path) const;

private:
    os::FileManager& m_fileManager;
    std::filesystem::path m_opener;
};
