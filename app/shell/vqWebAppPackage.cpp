/*
 * Turns a web app's package into an address to open, either on the app's own host or as a page
 * unpacked into the share folder. Install drives the work: it clears older packages, has the
 * record check the current one, and returns at the first step that fails, with the outcome telling
 * which. The address builders and checks keep no state and work on their arguments alone.
 * Unpacking comes after the folder and size checks because it starts by deleting the target
 * folder.
 */
#include "app/shell/vqWebAppPackage.h"

#include "app/public/CResourceRef.h"
#include "app/public/CAppInfo.h"
#include "base/vqZip.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Only so many names of a package folder are looked at.
constexpr int kMaxFolderNames = 101;

// The slash counts as unreserved so that a path's separators survive the encoding. The parameter
// is unsigned because isalnum is not defined for negative values other than EOF.
bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

// Both limits are inclusive, so exactly 20,000 entries still pass; a package whose totals cannot
// be read fails.
bool vqWebAppPackage::IsWithinLimits(const std::string& package, uint64_t maxEntries, uint64_t maxBytes) {
    uint64_t entries = 0;
    uint64_t bytes = 0;
    return vq_zip_totals(package.c_str(), &entries, &bytes) && entries <= maxEntries && bytes <= maxBytes;
}

bool vqWebAppPackage::IsSafeBody(const std::string& body) {
    if (body.empty())
        return false;
    size_t start = 0;
    // start may equal the size, so a trailing slash yields an empty last segment: "a/b/" is
    // refused like "/a" and "a//b", while "a/b" ends with start at 4, past its size of 3.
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

std::string vqWebAppPackage::HostedUrl(const std::string& address, const std::string& query) {
    const size_t marker = address.find("://");
    const std::string scheme = marker == std::string::npos ? std::string() : address.substr(0, marker);
    const bool https = strcasecmp(scheme.c_str(), "https") == 0;
    // An address without "://" has an empty scheme and leaves here, before marker is used as a
    // position.
    if (!https && strcasecmp(scheme.c_str(), "http") != 0)
        return address;
    const size_t hostStart = marker + 3;
    const size_t pathStart = std::min(address.find_first_of("/?#", hostStart), address.size());
    const std::string authority = address.substr(hostStart, pathStart - hostStart);
    // The last colon splits off the port. With a user part, either the host holds '@' or the text
    // after the colon is not all digits, and the address comes back unchanged, without the query.
    const size_t colon = authority.rfind(':');
    const std::string host = authority.substr(0, colon);
    if (host.empty() || host.find('@') != std::string::npos)
        return address;
    int port = https ? 443 : 80;
    if (colon != std::string::npos) {
        const std::string digits = authority.substr(colon + 1);
        // At most five digits keep stoi within the range of int.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return address;
        port = std::stoi(digits);
    }
    std::string path = address.substr(pathStart);
    path = path.substr(0, path.find_first_of("?#"));
    std::string url = (https ? "https://" : "http://") + host;
    // Under https, port 443 is dropped and 8443 is kept; under http, 80 is dropped.
    if (port != (https ? 443 : 80))
        url += ":" + std::to_string(port);
    return url + path + "?" + query;
}

std::string vqWebAppPackage::FileUrl(const std::string& page, const std::string& query) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : page) {
        if (isUnreserved(c)) {
            url += static_cast<char>(c);
        } else {
            // A space, 0x20, becomes %20: the high four bits pick the first digit and the low four
            // the second. UTF-8 text is encoded byte by byte.
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0x0F];
        }
    }
    return url + "?" + query;
}

std::string vqWebAppPackage::ServedPrefix(int appId) {
    return "/reactapp/" + std::to_string(appId) + "/";
}

std::string vqWebAppPackage::ServedUrl(int port, int appId, const std::string& digest, const std::string& query,
                                       const std::string& tokenParam) {
    std::string url = "http://localhost:" + std::to_string(port) + ServedPrefix(appId) + digest + ".html?" + query;
    // With query "a=1" and token "t=2" the address ends in "?a=1&t=2"; with an empty query it ends
    // in "?t=2".
    if (!tokenParam.empty())
        url += (query.empty() ? "" : "&") + tokenParam;
    return url;
}

void vqWebAppPackage::RemoveOtherPackages(const std::string& packagePath) {
    const fs::path package(packagePath);
    // The suffix must stay the one acceptedPath adds in the package check, or the accepted digest
    // would be deleted here.
    const std::string digestFile = package.filename().string() + ".sha1";
    std::error_code error;
    int looked = 0;
    for (fs::directory_iterator it(package.parent_path(), error), end; !error && it != end && looked < kMaxFolderNames;
         it.increment(error), ++looked) {
        const std::string name = it->path().filename().string();
        // Subfolders stay, though they count towards the limit of names.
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
    // This runs before the check, so older packages go even when the current one has yet to be
    // downloaded.
    RemoveOtherPackages(package);
    if (record.CheckPackage() != CAppInfo::kPackageReady) {
        result.outcome = Outcome::kNotLocal;
        return result;
    }
    if (!record.m_strPluginUrl.empty()) {
        result.outcome = Outcome::kOpened;
        result.url = HostedUrl(record.m_strPluginUrl, query);
        return result;
    }
    // The folder is deleted before the package goes in: it must be one of the share folder's own.
    std::error_code error;
    const fs::path share = fs::weakly_canonical(shareDir, error);
    const fs::path folder = fs::weakly_canonical(share / body, error);
    const auto relative = folder.lexically_relative(share);
    // The canonical paths have links resolved, so a plain name that is a link leading out of the
    // share folder gives a relative path starting with ".." and is refused.
    if (!IsSafeBody(body) || error || relative.empty() || *relative.begin() == "..") {
        result.outcome = Outcome::kBadFolder;
        return result;
    }
    result.folder = folder.string();
    // A package that would fill the disk is refused before anything is deleted or written.
    if (!IsWithinLimits(package)) {
        result.outcome = Outcome::kUnzipFailed;
        return result;
    }
    // Files of an earlier unpacking must not stay among the new ones: an old page could be found
    // below although this package lacks it.
    fs::remove_all(folder, error);
    if (!vq_unzip(package.c_str(), result.folder.c_str(), nullptr, true)) {
        result.outcome = Outcome::kUnzipFailed;
        return result;
    }
    const fs::path page = folder / (record.m_strReactMD5 + ".html");
    // A package may bring its page under the digest's name; otherwise index.html is renamed to it.
    // The second look catches a missing index.html as well as a failed rename.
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
