#include "app/public/vqDownloadDirCopies.h"

#include "app/public/CResourceRef.h"
#include "base/vqDigest.h"
#include "base/vqEdition.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"

#include <functional>
#include <memory>

namespace {

// A copy that left an empty file is made again, up to four times in all; the parent program copies once
// and takes that copy's result.
constexpr int kAttempts = 4;

std::string extensionOf(const std::string& path) {
    size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

// Names the copy and finds its place; false when there is no name.
bool placeOf(const std::string& digest, const std::string& extension, std::string* name, const char* type,
             bool useGivenName, std::string* target) {
    std::string base = useGivenName ? *name : digest;
    if (base.empty())
        return false;
    *name = base + extension;
    *target = CResourceRef(type, name->c_str()).GetLocalPath();
    // Before the folders are known the path is relative: it would land beside the working folder.
    return vq_is_absolute_path(target->c_str());
}

bool writeUntilNotEmpty(const char* label, const std::string& target, const std::function<bool()>& write) {
    vq_make_parent_dirs(target.c_str());
    if (vqEdition::IsParent())
        return write();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!write())
            return false;
        if (vq_file_size(target.c_str()) > 0)
            return true;
        cocos2d::CCLog("-----%s----- file length==0 after copy, %d, %s", label, attempt, target.c_str());
    }
    return false;
}

}  // namespace

bool DupFileToDownloadDir(const std::string& source, std::string* name, int64_t* size, const char* type,
                          bool useGivenName) {
    const std::string extension = extensionOf(source);
    if (vq_file_size(source.c_str()) > 0)
        return DupFileHandleToDownloadDir(source, extension, name, type, useGivenName);
    unsigned long length = 0;
    std::unique_ptr<unsigned char[]> data(
        cocos2d::CCFileUtils::sharedFileUtils()->getFileData(source.c_str(), "rb", &length));
    if (!data)
        return false;
    if (size)
        *size = static_cast<int64_t>(length);
    return DupFileDataToDownloadDir(data.get(), static_cast<int64_t>(length), extension, name, type,
                                    useGivenName);
}

bool DupFileHandleToDownloadDir(const std::string& source, const std::string& extension, std::string* name,
                                const char* type, bool useGivenName) {
    char digest[41] = {0};
    if (!useGivenName && !vq_sha1_file_hex(source.c_str(), digest))
        return false;
    std::string target;
    if (!placeOf(digest, extension, name, type, useGivenName, &target))
        return false;
    if (target == source)
        return true;
    return writeUntilNotEmpty("DupFileHandleToDownloadDir", target,
                              [&] { return vq_copy_file(source.c_str(), target.c_str()); });
}

bool DupFileDataToDownloadDir(const void* data, int64_t size, const std::string& extension, std::string* name,
                              const char* type, bool useGivenName) {
    if (!data || size <= 0 || size > INT32_MAX)
        return false;
    char digest[41] = {0};
    if (!useGivenName)
        vq_sha1_hex(data, static_cast<int>(size), digest);
    std::string target;
    if (!placeOf(digest, extension, name, type, useGivenName, &target))
        return false;
    return writeUntilNotEmpty("DupFileDataToDownloadDir", target,
                              [&] { return vq_write_file(target.c_str(), data, size); });
}
