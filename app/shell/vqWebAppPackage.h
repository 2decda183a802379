#pragma once

#include <cstdint>
#include <string>

class CAppInfo;

// Turns a web app's package into the page that opens it: the package is checked against its digest, then
// unpacked into a folder of the share folder named after the app URI's body, and its main page is the
// package digest's ".html". A web app whose record names its host opens there once its package is checked.
class vqWebAppPackage {
public:
    enum class Outcome {
        kOpened,
        // The record names no package: nothing to open, nothing to say.
        kNoPackage,
        // The package is not here (or does not match its digest): it must be downloaded first.
        kNotLocal,
        // The URI's body is no folder name the client would make.
        kBadFolder,
        kUnzipFailed,
        kNoMainPage,
    };
    struct Result {
        Outcome outcome = Outcome::kNoPackage;
        std::string url;
        std::string folder;
    };

    // shareDir ends with '/'; body and query are the app URI's.
    static Result Install(CAppInfo& record, const std::string& shareDir, const std::string& body,
                          const std::string& query);
    // A package unpacks to at most 20,000 files and 1 GiB, whatever its size on disk.
    static constexpr uint64_t kMaxEntries = 20000;
    static constexpr uint64_t kMaxUnpackedBytes = uint64_t{1} << 30;
    static bool IsWithinLimits(const std::string& package, uint64_t maxEntries = kMaxEntries,
                               uint64_t maxBytes = kMaxUnpackedBytes);
    // Relative segments of letters, digits, '.', '-' and '_' joined by '/': no "..", no absolute path.
    static bool IsSafeBody(const std::string& body);
    // The page of a web app served from its host (the record's web-app address): scheme, host, the port
    // unless it is the scheme's own, path, "?" and the query; an address that does not split is kept as
    // it is.
    static std::string HostedUrl(const std::string& address, const std::string& query);
    // "file://" and the percent-encoded path of the main page, then "?" and the query.
    static std::string FileUrl(const std::string& page, const std::string& query);
    // The path prefix the local web-app server serves an app's unpacked folder under: "/reactapp/<id>/".
    static std::string ServedPrefix(int appId);
    // The main page through the local web-app server: "http://localhost:<port>", the app's prefix, the
    // digest's ".html", "?" and the query, then the server's token pair.
    static std::string ServedUrl(int port, int appId, const std::string& digest, const std::string& query,
                                 const std::string& tokenParam);
    // Older packages beside the current one go; the current one and its accepted digest stay.
    static void RemoveOtherPackages(const std::string& packagePath);
};
