#include "platform/win/vqShellOpen.h"

#include "base/vqText.h"
#include "engine/core/CCCommon.h"
#include "os/Process.h"
#include "runtime/vqFileKinds.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <system_error>

namespace {

constexpr const char* kFilePrefix = "file://";
constexpr int kPictureKind = 10;
// Word, PowerPoint, sheets, PDF, text, pictures, sound, video.
constexpr int kDocumentKinds[] = {1, 2, 3, 4, 5, 10, 11, 12};

bool startsWithNoCase(const std::string& text, const char* prefix) {
    return strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

// The path of a "file://" address; "" for a broken escape or another host.
std::string filePathOf(const std::string& url) {
    std::string encoded = url.substr(std::strlen(kFilePrefix));
    if (encoded.empty() || encoded[0] != '/')
        return std::string();
    // The query and fragment go before decoding, so an escaped "#" stays in the name:
    // "/a%23b.pdf#p2" gives "/a#b.pdf".
    encoded = encoded.substr(0, encoded.find_first_of("?#"));
    std::string path;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            path += encoded[i];
            continue;
        }
        // Both digits must lie inside the text: a trailing "%4" gives -1. For "%41" the digits 4
        // and 1 make 65, "A".
        const int high = i + 2 < encoded.size() ? vq_hex_digit_value(encoded[i + 1]) : -1;
        const int low = high >= 0 ? vq_hex_digit_value(encoded[i + 2]) : -1;
        // "%00" is refused too, since C functions would see the path end there.
        if (low < 0 || (high == 0 && low == 0))
            return std::string();
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return path;
}

}  // namespace

std::string vqShellOpen::WebAddressOf(const std::string& url) {
    if (url.find('\0') != std::string::npos)
        return std::string();
    if (startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://"))
        return url;
    if (startsWithNoCase(url, "www."))
        return "http://" + url;
    return std::string();
}

bool vqShellOpen::IsPicture(const std::string& path) {
    return GetFileTypeByExt(path.c_str()) == kPictureKind;
}

std::string vqShellOpen::DocumentPathOf(const std::string& target) {
    // A plain path is taken literally: a "%20" in it is not decoded.
    const std::string path = startsWithNoCase(target, kFilePrefix) ? filePathOf(target) : target;
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos)
        return std::string();
    const int kind = GetFileTypeByExt(path.c_str());
    if (std::find(std::begin(kDocumentKinds), std::end(kDocumentKinds), kind) == std::end(kDocumentKinds))
        return std::string();
    std::error_code error;
    // This follows symbolic links, so the kind comes from the link's name but the file type and
    // permissions from its target.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status))
        return std::string();
    using std::filesystem::perms;
    if ((status.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none)
        return std::string();
    return path;
}

std::string vqShellOpen::ExportedPagePathOf(const std::string& folder, const std::string& page) {
    namespace fs = std::filesystem;
    constexpr std::string_view kPage = ".html";
    // The size test refuses a bare ".html" and keeps the suffix pointer inside the text.
    if (folder.empty() || page.size() <= kPage.size() || page.find('\0') != std::string::npos ||
        folder.find('\0') != std::string::npos ||
        strcasecmp(page.c_str() + page.size() - kPage.size(), kPage.data()) != 0)
        return std::string();
    std::error_code error;
    // Unlike DocumentPathOf, this does not follow a link: a page that is itself a symbolic link is
    // refused.
    const fs::file_status status = fs::symlink_status(page, error);
    if (error || !fs::is_regular_file(status))
        return std::string();
    using fs::perms;
    if ((status.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none)
        return std::string();
    // Both folders are resolved before they are compared, so ".." or a linked folder in either
    // spelling makes no difference, and a page in a subfolder fails.
    const fs::path parent = fs::canonical(fs::path(page).parent_path(), error);
    if (error)
        return std::string();
    const fs::path chosen = fs::canonical(folder, error);
    if (error || parent != chosen)
        return std::string();
    return (parent / fs::path(page).filename()).string();
}

bool vqShellOpen::OpenExportedPage(const std::string& folder, const std::string& page) const {
    const std::string path = ExportedPagePathOf(folder, page);
    return !path.empty() && Hand(path, m_notOpened);
}

bool vqShellOpen::Hand(const std::string& target, NotOpened notOpened) const {
    std::string error;
    // The lambda holds copies because it can run after this call has returned. An empty callback
    // is passed on empty, as calling it through a wrapper would throw.
    auto failed = notOpened ? std::function<void(int)>([notOpened, target](int) { notOpened(target); })
                            : std::function<void(int)>();
    if (os::Process::openWithDefaultProgram(target, &error, m_opener, std::move(failed)))
        return true;
    cocos2d::CCLog("not opened: %s", error.c_str());
    return false;
}

bool vqShellOpen::OpenWebAddress(const std::string& url) const {
    const std::string address = WebAddressOf(url);
    return !address.empty() && Hand(address);
}

bool vqShellOpen::OpenDocument(const std::string& path) const {
    const std::string document = DocumentPathOf(path);
    return !document.empty() && Hand(document, m_notOpened);
}

bool vqShellOpen::Open(const std::string& target) const {
    return OpenWebAddress(target) || OpenDocument(target);
}
