/*
 * Reduces an address to a comparable origin text and decides from it whether a page may call the
 * client's modules. vqPageOriginOf splits off the scheme and leaves the rest to fileOrigin or
 * webOrigin, which return an empty string for what they do not accept. vqIsTrustedPage puts the
 * page, the package folders and the listed origins through that same reduction, so that both sides
 * of a comparison have one form.
 */
#include "browser/vqWebOrigin.h"

#include "base/vqUrl.h"
#include "platform/vqWebPageAppServices.h"

#include <algorithm>
#include <cstring>
#include <cctype>
#include <filesystem>

namespace {

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string fileOrigin(const std::string& rest) {
    // The query and fragment are cut off before decoding, so an escaped "?" or "#" stays part of
    // the file name.
    std::string path = vq_url_decode(rest.substr(0, rest.find_first_of("?#")));
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos)
        return std::string();
    // Escaped dots are resolved too, so a package folder is left only by a name outside it.
    return "file://" + std::filesystem::path(path).lexically_normal().string();
}

std::string webOrigin(const std::string& scheme, const std::string& rest) {
    // Browsers read a backslash in http and https addresses as a slash, so it ends the host here
    // as well: "a\@b" gives the host "a".
    std::string authority = rest.substr(0, rest.find_first_of("/?#\\"));
    authority = authority.substr(authority.rfind('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
    std::string host = authority;
    std::string port;
    // An IPv6 host has colons of its own, so the port is looked for after the closing bracket.
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos)
            return std::string();
        host = authority.substr(0, close + 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':')
                return std::string();
            port = authority.substr(close + 2);
        }
    } else if (const size_t colon = authority.find(':'); colon != std::string::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty() || !std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(c); }) ||
        port.size() > 5)
        return std::string();
    const bool defaultPort = port.empty() || (scheme == "http" && port == "80") || (scheme == "https" && port == "443");
    return scheme + "://" + lower(host) + (defaultPort ? std::string() : ":" + port);
}

}  // namespace

std::string vqPageOriginOf(const std::string& url) {
    const size_t separator = url.find("://");
    if (separator == std::string::npos)
        return std::string();
    const std::string scheme = lower(url.substr(0, separator));
    const std::string rest = url.substr(separator + 3);
    if (scheme == "file")
        return fileOrigin(rest);
    if (scheme == "http" || scheme == "https")
        return webOrigin(scheme, rest);
    return std::string();
}

// Where the local web-app server serves the web apps' own files.
constexpr const char* kWebAppFolders = "/reactapp/";

bool vqIsTrustedPage(const std::string& pageUrl, const vqTrustedWebPlaces& places,
                     const std::string& localServerBase) {
    const std::string pageOrigin = vqPageOriginOf(pageUrl);
    if (pageOrigin.empty())
        return false;
    if (pageOrigin.rfind("file://", 0) == 0) {
        return std::any_of(places.folders.begin(), places.folders.end(), [&](const std::string& folder) {
            std::string inside = vqPageOriginOf("file://" + folder);
            if (!inside.empty() && inside.back() == '/')
                inside.pop_back();
            // The slash after the folder must be there: with the folder "/opt/app",
            // "/opt/app/a.html" passes and "/opt/application/a.html" does not.
            return !inside.empty() && pageOrigin.size() > inside.size() + 1 &&
                   pageOrigin.compare(0, inside.size(), inside) == 0 && pageOrigin[inside.size()] == '/';
        });
    }
    // The local server's pages are decided here, so listing its origin in places.origins does not
    // open its other folders.
    if (!localServerBase.empty() && pageOrigin == vqPageOriginOf(localServerBase)) {
        const size_t path = pageUrl.find('/', pageUrl.find("://") + 3);
        return path != std::string::npos && pageUrl.compare(path, std::strlen(kWebAppFolders), kWebAppFolders) == 0;
    }
    return std::any_of(places.origins.begin(), places.origins.end(), [&](const std::string& origin) {
        const std::string named = origin.find("://") == std::string::npos ? "https://" + origin : origin;
        return vqPageOriginOf(named) == pageOrigin;
    });
}
