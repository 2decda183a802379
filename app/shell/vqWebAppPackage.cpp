#include "app/shell/vqWebAppPackage.h"

#include "app/server/CResourceRef.h"
#include "app/shell/CAppInfo.h"
#include "base/vqZip.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Only so many names of a package folder are looked at.
constexpr int kMaxFolderNames = 101;

bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

bool vqWebAppPackage::IsSafeBody(const std::string& body) {
    if (body.empty())
        return false;
    size_t start = 0;
    while (start <= body.size()) {
        const size_t end = std::min(body.find('/', start), body.size());
        const std::string segment = body.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        for (unsigned char c : segment) {
            if (!std::isalnum(c) && c != '.' && c != '-' && c != '_')
                return false;
        }
        start = end + 1;
    }
    return true;
}

std::string vqWebAppPackage::FileUrl(const std::string& page, const std::string& query) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : page) {
        if (isUnreserved(c)) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0x0F];
        }
    }
    return url + "?" + query;
}

void vqWebAppPackage::RemoveOtherPackages(const std::string& packagePath) {
    const fs::path package(packagePath);
    const std::string digestFile = package.filename().string() + ".sha1";
    std::error_code error;
    int looked = 0;
    for (fs::directory_iterator it(package.parent_path(), error), end; !error && it != end && looked < kMaxFolderNames;
         it.increment(error), ++looked) {
        const std::string name = it->path().filename().string();
        if (name != package.filename().string() && name != digestFile && it->is_regular_file(error))
            fs::remove(it->path(), error);
    }
}

vqWebAppPackage::Result vqWebAppPackage::Install(CAppInfo& record, const std::string& shareDir,
                                                 const std::string& body, const std::string& query) {
    Result result;
    const std::string resName = record.GetPackageResName();
    if (!record.m_nReactWeb || resName.empty())
        return result;
    const std::string package = CResourceRef(resName.c_str()).GetCachePath(0);
    RemoveOtherPackages(package);
    if (record.CheckPackage() != CAppInfo::kPackageReady) {
        result.outcome = Outcome::kNotLocal;
        return result;
    }
    // The folder is deleted before the package goes in: it must be one of the share folder's own.
    std::error_code error;
    const fs::path share = fs::weakly_canonical(shareDir, error);
    const fs::path folder = fs::weakly_canonical(share / body, error);
    const auto relative = folder.lexically_relative(share);
    if (!IsSafeBody(body) || error || relative.empty() || *relative.begin() == "..") {
        result.outcome = Outcome::kBadFolder;
        return result;
    }
    result.folder = folder.string();
    fs::remove_all(folder, error);
    if (!vq_unzip(package.c_str(), result.folder.c_str(), nullptr, true)) {
        result.outcome = Outcome::kUnzipFailed;
        return result;
    }
    const fs::path page = folder / (record.m_strReactMD5 + ".html");
    if (!fs::exists(page, error))
        fs::rename(folder / "index.html", page, error);
    if (!fs::exists(page, error)) {
        result.outcome = Outcome::kNoMainPage;
        return result;
    }
    result.outcome = Outcome::kOpened;
    result.url = FileUrl(page.string(), query);
    return result;
}
