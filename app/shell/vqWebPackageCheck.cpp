/*
 * Decides whether a web package on disk is the one its digest names, by comparing SHA-1 digests.
 * Check takes the program's bundled copy when the file is missing, then makes sure the file opens,
 * then compares. A file beside the package, with ".sha1" added to its name, remembers the digest
 * last accepted, which lets that package stay in use while updates are off.
 */
#include "app/public/vqWebPackageCheck.h"

#include "app/public/CAppInfo.h"
#include "base/vqDigest.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCFileUtils.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"

#include <strings.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// An empty digest matches nothing, not even another empty one, so a file that could not be hashed
// is not taken for a match. Hex digits may be in either case.
bool sameDigest(const std::string& a, const std::string& b) {
    return !a.empty() && a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::string acceptedPath(const std::string& path) {
    return path + ".sha1";
}

void accept(const std::string& path, const std::string& digest) {
    vq_write_file(acceptedPath(path).c_str(), digest.data(), static_cast<int64_t>(digest.size()));
}

std::string acceptedDigest(const std::string& path) {
    int64_t size = 0;
    char* text = vq_read_file(acceptedPath(path).c_str(), &size, 0, 1, 0, 64);
    std::string digest = text ? std::string(text, static_cast<size_t>(size)) : std::string();
    free(text);
    return digest;
}

std::string fileDigest(const std::string& path) {
    // Forty hex digits of SHA-1 and the terminating zero.
    char sha[41];
    return vq_sha1_file_hex(path.c_str(), sha) ? std::string(sha) : std::string();
}

void forget(const std::string& path) {
    vq_remove(path.c_str());
    vq_remove(acceptedPath(path).c_str());
}

// The program's own copy, taken only when it holds what the digest names.
bool copyBundled(const std::string& bundled, const std::string& path, const std::string& digest) {
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    std::vector<std::uint8_t> bytes;
    if (!files->getFileBytes(files->fullPathForFilename(bundled.c_str()), bytes) || bytes.empty())
        return false;
    char sha[41];
    if (!sameDigest(vq_sha1_hex(bytes.data(), static_cast<int>(bytes.size()), sha), digest))
        return false;
    vq_make_parent_dirs(path.c_str());
    if (!vq_write_file(path.c_str(), bytes.data(), static_cast<int64_t>(bytes.size())))
        return false;
    // Recorded only once the package is written, so a failed write leaves no accepted digest for
    // it.
    accept(path, digest);
    return true;
}

void showBox(const char* text) {
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
}

}  // namespace

int vqWebPackageCheck::Check(const std::string& path, const std::string& digest, const std::string& bundled,
                             const Options& options) {
    if (!vq_file_exists(path.c_str()) && !copyBundled(bundled, path, digest))
        return options.updatesAllowed ? CAppInfo::kPackageMissing : CAppInfo::kPackageNotLocal;
    VQFILE* file = vq_fopen(path.c_str(), "rb");
    if (!file) {
        // Taken at once, before a later call can change errno.
        int error = errno;
        std::string text;
        FormatMsgString(&text, "@msg_react_app_pgk_noopen", error, std::strerror(error));
        showBox(text.c_str());
        // With the diagnostic log on, the file stays on disk; otherwise the next check starts
        // again from the bundled copy.
        if (!options.diagnosticLog)
            forget(path);
        return CAppInfo::kPackageUnreadable;
    }
    vq_fclose(file);
    const std::string actual = fileDigest(path);
    if (sameDigest(actual, digest)) {
        if (!sameDigest(acceptedDigest(path), actual))
            accept(path, actual);
        return CAppInfo::kPackageReady;
    }
    // With updates off, a package that differs from the named digest may still be used. If the
    // record names B and the file is A, it is ready when A was accepted earlier, and not local
    // otherwise.
    if (!options.updatesAllowed)
        return sameDigest(acceptedDigest(path), actual) ? CAppInfo::kPackageReady
                                                        : CAppInfo::kPackageNotLocal;
    if (options.diagnosticLog) {
        showBox("@msg_react_app_pgk_checkerror");
        return CAppInfo::kPackageMismatch;
    }
    // The accepted digest goes with the package, so it cannot vouch for a file that is no longer
    // there.
    forget(path);
    return CAppInfo::kPackageMissing;
}
