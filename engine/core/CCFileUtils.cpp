#include "engine/core/CCFileUtils.h"

#include <cstdlib>
#include <cstring>

namespace cocos2d {
namespace {

// Reads larger than this are refused rather than allocated.
constexpr std::size_t kMaxFileBytes = 1024u * 1024u * 1024u;

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::unique_ptr<CCFileUtils>& sharedSlot() {
    static std::unique_ptr<CCFileUtils> instance;
    return instance;
}

std::string defaultWritablePath() {
    if (const char* home = std::getenv("QUILLAN_HOME"); home != nullptr && *home != '\0') {
        return withSlash(home);
    }
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
        return withSlash(std::string(data) + "/quillan");
    }
    const char* home = std::getenv("HOME");
    return withSlash(std::string(home != nullptr ? home : ".") + "/.local/share/quillan");
}

}  // namespace

CCFileUtils* CCFileUtils::sharedFileUtils() {
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_unique<CCFileUtils>();
    return slot.get();
}

void CCFileUtils::purgeFileUtils() { sharedSlot().reset(); }

void CCFileUtils::setResourceRootPath(const std::string& root) {
    std::lock_guard lock(mutex_);
    root_ = withSlash(root);
    flushLookups();
}

void CCFileUtils::setSearchResolutionsOrder(const std::vector<std::string>& folders) {
    std::lock_guard lock(mutex_);
    folders_.clear();
    for (const auto& folder : folders) folders_.push_back(withSlash(folder));
    flushLookups();
}

void CCFileUtils::addSearchResolutionsOrder(const std::string& folder) {
    std::lock_guard lock(mutex_);
    folders_.push_back(withSlash(folder));
    flushLookups();
}

std::vector<std::string> CCFileUtils::getSearchResolutionsOrder() const {
    std::lock_guard lock(mutex_);
    return folders_;
}

bool CCFileUtils::isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

std::string CCFileUtils::fullPathForFilename(const char* filename) {
    if (filename == nullptr || *filename == '\0') return {};
    const std::string name(filename);
    if (isAbsolutePath(name)) return name;
    std::string root;
    std::vector<std::string> folders;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        if (auto hit = lookupCache_.find(name); hit != lookupCache_.end()) return hit->second;
        root = root_;
        folders = folders_;
        generation = generation_;
    }
    // The plain root comes after every search folder.
    folders.emplace_back();
    FileAccess& access = fileAccess();
    for (const auto& folder : folders) {
        std::string candidate = root + folder + name;
        if (!access.exists(candidate)) continue;
        std::lock_guard lock(mutex_);
        if (generation == generation_) lookupCache_[name] = candidate;
        return candidate;
    }
    return name;
}

bool CCFileUtils::isFileExist(const std::string& path) {
    if (path.empty()) return false;
    return fileAccess().exists(isAbsolutePath(path) ? path : fullPathForFilename(path.c_str()));
}

void CCFileUtils::purgeCachedEntries() {
    std::lock_guard lock(mutex_);
    flushLookups();
}

void CCFileUtils::flushLookups() {
    lookupCache_.clear();
    ++generation_;
}

bool CCFileUtils::getFileBytes(const std::string& filename, std::vector<std::uint8_t>& out) {
    const std::string path = fullPathForFilename(filename.c_str());
    return !path.empty() && fileAccess().readAll(path, kMaxFileBytes, out);
}

unsigned char* CCFileUtils::getFileData(const char* filename, const char*, unsigned long* size) {
    if (size != nullptr) *size = 0;
    std::vector<std::uint8_t> bytes;
    if (filename == nullptr || !getFileBytes(filename, bytes)) return nullptr;
    auto* data = new unsigned char[bytes.empty() ? 1 : bytes.size()];
    std::memcpy(data, bytes.data(), bytes.size());
    if (size != nullptr) *size = static_cast<unsigned long>(bytes.size());
    return data;
}

std::string CCFileUtils::getWritablePath() const {
    std::lock_guard lock(mutex_);
    return writablePath_.empty() ? defaultWritablePath() : writablePath_;
}

void CCFileUtils::setWritablePath(const std::string& path) {
    std::lock_guard lock(mutex_);
    writablePath_ = withSlash(path);
}

void CCFileUtils::setFileAccess(FileAccess* access) {
    std::lock_guard lock(mutex_);
    access_ = access;
    flushLookups();
}

FileAccess& CCFileUtils::fileAccess() const {
    std::lock_guard lock(mutex_);
    return access_ != nullptr ? *access_ : disk_;
}

}  // namespace cocos2d

void cocos2dInitMemFile(cocos2d::FileAccess* access) {
    cocos2d::CCFileUtils::sharedFileUtils()->setFileAccess(access);
}

void cocos2dExtensionInitMemFile(cocos2d::FileAccess* access) {
    // The extension classes read through the same file utilities.
    cocos2d::CCFileUtils::sharedFileUtils()->setFileAccess(access);
}
