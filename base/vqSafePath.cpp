#include "base/vqSafePath.h"

#include "base/vqUrl.h"

#include <filesystem>
#include <system_error>

namespace {

// Percent-decoding of a URL path: unlike a form, '+' stays itself there.
std::string decodePath(const std::string& path) {
    std::string escaped;
    for (char c : path) {
        escaped += c == '+' ? std::string("%2B") : std::string(1, c);
    }
    return vq_url_decode(escaped);
}

}  // namespace

bool vq_safe_relative_path(const std::string& path, bool percentDecode, std::string* out, vqEmptySegments empty) {
    std::string text = percentDecode ? decodePath(path) : path;
    out->clear();
    if (text.find('\0') != std::string::npos || text.find('\\') != std::string::npos ||
        text.find("./") != std::string::npos) {
        return false;
    }
    const bool refuseEmpty = empty == vqEmptySegments::Refuse;
    size_t from = refuseEmpty && !text.empty() && text[0] == '/' ? 1 : 0;
    while (from <= text.size()) {
        size_t slash = text.find('/', from);
        std::string segment = text.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (segment == "." || segment == "..") {
            return false;
        }
        if (!segment.empty()) {
            *out += "/" + segment;
        } else if (refuseEmpty && slash != std::string::npos) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
        from = slash + 1;
    }
    if (refuseEmpty && !out->empty() && text.back() == '/') {
        *out += '/';
    }
    return !out->empty();
}

bool vq_path_is_inside(const std::string& folder, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error) {
        return false;
    }
    const fs::path target = fs::canonical(path, error);
    if (error) {
        return false;
    }
    const fs::path relative = target.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}
