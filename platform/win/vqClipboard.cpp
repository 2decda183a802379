/*
 * Copies text or a file to the system clipboard and turns what a paste finds there into one string
 * for the rich-text markup. Paste tries text first, then PNG data, then the first copied file.
 * Both picture paths end the same way: the image is decoded for its size, a file is copied into
 * the chat-file cache, and the cached name goes into a "copyimage:" reference. Nothing is thrown
 * on bad input; an unreadable picture or URI gives "".
 */
#include "platform/win/vqClipboard.h"

#include "base/vqFile.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "base/vqUrl.h"
#include "engine/core/CCCommon.h"
#include "engine/core/image/ImageCodec.h"
#include "os/UniqueFd.h"
#include "runtime/vqAppFolderServices.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

constexpr int kJpegQuality = 90;

// The local path a "file:" URI names (its bytes, which need not be UTF-8); nullopt for another scheme,
// another host, a bad escape or an embedded zero.
std::optional<std::string> LocalPathOfUri(const std::string& uri) {
    static const std::string kScheme = "file://";
    if (uri.compare(0, kScheme.size(), kScheme) != 0)
        return std::nullopt;
    size_t slash = uri.find('/', kScheme.size());
    if (slash == std::string::npos)
        return std::nullopt;
    std::string host = uri.substr(kScheme.size(), slash - kScheme.size());
    if (!host.empty() && host != "localhost")
        return std::nullopt;
    std::string path;
    for (size_t i = slash; i < uri.size(); ++i) {
        char c = uri[i];
        if (c == '%') {
            // Both digits must lie inside the string, so a URI ending in "%4" is refused, not read
            // past its end. "%20" gives high 2 and low 0, hence 2 * 16 + 0 = 32, a space. "%00" is
            // refused because the path later goes to open() as a C string, which would end at the
            // zero.
            int high = i + 2 < uri.size() ? vq_hex_digit_value(uri[i + 1]) : -1;
            int low = high >= 0 ? vq_hex_digit_value(uri[i + 2]) : -1;
            if (low < 0 || (high == 0 && low == 0))
                return std::nullopt;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        path += c;
    }
    return path;
}

// The bytes of a regular file within the size limit. Opened without blocking and checked on the open
// descriptor, so a FIFO or device named by the clipboard is never waited on or read.
std::optional<std::vector<uint8_t>> ReadRegularFile(const std::string& path, long long maxBytes) {
    os::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxBytes)
        return std::nullopt;
    // The buffer takes the size seen at fstat, already held to maxBytes. A file that grows
    // meanwhile is read only up to that size, and one that shrinks makes read() return 0 and fails
    // as a whole instead of giving a padded tail.
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (got <= 0)
            return std::nullopt;
        done += static_cast<size_t>(got);
    }
    return bytes;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    VQFILE* file = vq_fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = vq_fwrite(bytes.data(), 1, static_cast<int64_t>(bytes.size()), file) ==
                   static_cast<int64_t>(bytes.size());
    // The close stands first so that it also runs after a short write. Its result counts too,
    // because buffered bytes may reach the disk only then.
    return vq_fclose(file) && written;
}

std::string PictureReference(const std::string& cacheName, int width, int height) {
    vqJson reference;
    reference.setString("Type", "image");
    reference.setStdString("Name", cacheName);
    reference.setInt("Width", width);
    reference.setInt("Height", height);
    std::string text = "copyimage:";
    reference.appendText(&text);
    return text;
}

// The file's copy in the chat-file cache; "" when it could not be copied.
std::string CopyIntoCache(const std::string& path) {
    std::string name;
    int size = 0;
    if (!GetAppFolderServices().DupFileToDownloadDir(path, &name, &size, "imfile", false))
        return std::string();
    return name;
}

}  // namespace

bool vqClipboard::CopyFile(const std::string& path) {
    std::error_code error;
    // A file URI needs an absolute path. With the working folder "/home/u", "x/../b.jpg" becomes
    // "/home/u/b.jpg".
    const std::filesystem::path file = std::filesystem::absolute(path, error).lexically_normal();
    if (path.empty() || error || !std::filesystem::exists(file, error))
        return false;
    return m_clipboard.setFiles({vq_file_uri(file.string())});
}

bool vqClipboard::CopyText(const std::string& text) {
    return !text.empty() && m_clipboard.setText(text);
}

std::string vqClipboard::Paste() {
    // An empty text counts as no text, so a picture or file offered beside it is still pasted.
    if (std::optional<std::string> text = m_clipboard.text(); text && !text->empty())
        return *text;
    std::string result;
    if (std::optional<std::string> png = m_clipboard.png())
        result = PastePicture(*png);
    // Copied files win over a picture copied alongside them; only the first file counts.
    std::vector<std::string> uris = m_clipboard.uris();
    if (!uris.empty())
        result = PasteFile(uris.front());
    return result;
}

std::string vqClipboard::PastePicture(const std::string& png) {
    cocos2d::image::Pixels pixels;
    if (!cocos2d::image::decodePng(reinterpret_cast<const uint8_t*>(png.data()), png.size(), pixels)) {
        cocos2d::CCLog("clipboard: the copied picture cannot be read");
        return std::string();
    }
    std::vector<uint8_t> jpeg;
    std::string temp = GetAppFolderServices().MakeTempName(".jpg");
    // The cache takes files, not bytes, so the picture goes through a temporary JPEG. The file
    // must be complete before CopyIntoCache reads it and may be removed only after that.
    if (temp.empty() || !cocos2d::image::encodeJpeg(pixels, kJpegQuality, jpeg) || !WriteBytes(temp, jpeg))
        return std::string();
    std::string name = CopyIntoCache(temp);
    vq_remove(temp.c_str());
    GetAppFolderServices().ReturnTempName(temp);
    return name.empty() ? std::string() : PictureReference(name, pixels.width, pixels.height);
}

std::string vqClipboard::PasteFile(const std::string& uri) {
    std::optional<std::string> path = LocalPathOfUri(uri);
    if (!path)
        return std::string();
    // The bytes are read only to prove that the file decodes as a picture and to learn its size.
    // What enters the cache is the original file, not a re-encoded one.
    std::optional<std::vector<uint8_t>> bytes = ReadRegularFile(*path, kMaxFileBytes);
    cocos2d::image::Pixels pixels;
    if (!bytes || !cocos2d::image::decode(bytes->data(), bytes->size(), pixels))
        return std::string();
    std::string name = CopyIntoCache(*path);
    // When the copy fails, the user's own file still exists, so its plain path is pasted.
    // PastePicture has only a temporary file to name and gives "" instead.
    return name.empty() ? *path : PictureReference(name, pixels.width, pixels.height);
}
