#pragma once

#include "engine/core/FileAccess.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cocos2d {

// Finds resources and reads files. A relative name is looked up below the resource root in each
// search folder in order ("9x16/", "win32/", ...) and then in the root itself; the answers are
// cached until the folders change. All reads go through the installed FileAccess.
class CCFileUtils {
public:
    static CCFileUtils* sharedFileUtils();
    static void purgeFileUtils();

    // The folder relative names are resolved against; "" means the working folder.
    void setResourceRootPath(const std::string& root);
    const std::string& getResourceRootPath() const { return root_; }

    // The resolution folders and the resource search paths are one list of folders ending in '/'.
    void setSearchResolutionsOrder(const std::vector<std::string>& folders);
    void addSearchResolutionsOrder(const std::string& folder);
    std::vector<std::string> getSearchResolutionsOrder() const;
    void setSearchPaths(const std::vector<std::string>& folders) { setSearchResolutionsOrder(folders); }
    void addSearchPath(const std::string& folder) { addSearchResolutionsOrder(folder); }
    std::vector<std::string> getSearchPaths() const { return getSearchResolutionsOrder(); }

    // The full path of an existing file, or the name unchanged when no folder holds it.
    std::string fullPathForFilename(const char* filename);
    bool isFileExist(const std::string& path);
    bool isAbsolutePath(const std::string& path) const;
    void purgeCachedEntries();

    // The whole file, allocated with new[] for the caller to delete[]; null (and size 0) on failure.
    unsigned char* getFileData(const char* filename, const char* mode, unsigned long* size);
    bool getFileBytes(const std::string& filename, std::vector<std::uint8_t>& out);

    // Where the program may write: $QUILLAN_HOME, else the user's data folder; ends in '/'.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    void setFileAccess(FileAccess* access);
    FileAccess& fileAccess() const;

private:
    // Callers hold mutex_.
    void flushLookups();

    mutable std::mutex mutex_;
    std::string root_;
    std::string writablePath_;
    std::vector<std::string> folders_;
    std::map<std::string, std::string> lookupCache_;
    std::uint64_t generation_ = 0;
    FileAccess* access_ = nullptr;
    mutable DiskFileAccess disk_;
};

}  // namespace cocos2d

// Hand the program's file store to the engine and to its extension classes. The access object
// must outlive the engine; null goes back to plain disk reads.
void cocos2dInitMemFile(cocos2d::FileAccess* access);
void cocos2dExtensionInitMemFile(cocos2d::FileAccess* access);
