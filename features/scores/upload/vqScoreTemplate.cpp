/*
 * Turns the path a server names into a full web address, and that address into a local file name;
 * both functions are plain string work and share no state.
 */
#include "features/scores/upload/vqScoreTemplate.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kDefaultExtension = ".xls";

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

std::string vqScoreTemplate::Address(const std::string& path) {
    if (path.empty())
        return "";
    // Full web addresses have to pass here, since the "://" test below would refuse them too.
    if (StartsWithNoCase(path, "http://") || StartsWithNoCase(path, "https://"))
        return path;
    if (path.find("://") != std::string::npos || StartsWithNoCase(path, "javascript:") ||
        StartsWithNoCase(path, "file:") || StartsWithNoCase(path, "data:"))
        return "";
    return "https://" + path;
}

std::string vqScoreTemplate::FileName(const std::string& address, const std::string& base) {
    // For "files/list.v2.xlsx?x=1" the segment is "list.v2.xlsx" and the extension ".v2.xlsx".
    std::string segment = address.substr(0, address.find_first_of("?#"));
    const size_t slash = segment.rfind('/');
    if (slash != std::string::npos)
        segment = segment.substr(slash + 1);
    const size_t dot = segment.find('.');
    std::string extension;
    if (dot != std::string::npos)
        for (char c : segment.substr(dot))
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')
                extension += c;
    // A lone "." or a run of dots counts as no extension, so "sheet.." also ends up with the
    // default.
    if (extension.size() < 2 || extension[0] != '.' ||
        extension.find_first_not_of('.') == std::string::npos)
        extension = kDefaultExtension;
    return base + extension;
}
