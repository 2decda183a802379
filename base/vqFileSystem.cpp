/*
 * Does folder work with POSIX calls and whole-file reads, writes and copies through the vq_fopen
 * family. vq_write_file and vq_copy_file meet in replaceFile, which fills a temporary file and
 * renames it over the target; private files on disk go through os::AtomicFile instead. Folder
 * creation and checks ask inDiskMode() first, because in the memory modes there is no folder to
 * make or look at. Removal and listing share listFolder but treat symbolic links differently.
 * Nothing is kept here between calls; the one shared state is the mode of the memory file manager.
 */
#include "base/vqFileSystem.h"

#include "base/vqBase64.h"
#include "base/vqFile.h"
#include "base/vqMemFileManager.h"
#include "os/AtomicFile.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Counted in bytes without the final NUL: a path of 259 passes fitsPathLimit, one of 260 does not.
constexpr size_t kMaxPathLength = 259;
constexpr int64_t kCopyBlockSize = 8192;
constexpr const char* kTempSuffix = ".vqtmp";

bool inDiskMode() {
    return vq_mem_file_manager()->mode() == 0;
}

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

bool fitsPathLimit(const char* path) {
    return path != nullptr && std::strlen(path) <= kMaxPathLength;
}

// Takes off one separator at most, and never one that is the whole path: "a/" becomes "a", "a//"
// becomes "a/" and "/" stays.
std::string withoutTrailingSeparator(const char* path) {
    std::string text = path;
    if (text.size() > 1 && isSeparator(text.back())) {
        text.pop_back();
    }
    return text;
}

// Opens first and creates the parent folders only after a failure, so a write into an existing
// folder costs no mkdir calls. If the second try fails too, the caller gets null.
VQFILE* openForWriting(const char* path) {
    VQFILE* file = vq_fopen(path, "wb");
    if (file == nullptr) {
        vq_make_parent_dirs(path);
        file = vq_fopen(path, "wb");
    }
    return file;
}

// Writes a file by filling a temporary file beside it and renaming that over the target once every byte
// and the close succeeded; on any failure the target is left as it was and the temporary file removed.
template <typename Fill>
bool replaceFile(const char* path, Fill fill) {
    // The temporary file lies in the target's own folder, so the rename stays within one file
    // system.
    const std::string temp = std::string(path) + kTempSuffix;
    VQFILE* file = openForWriting(temp.c_str());
    if (file == nullptr) {
        return false;
    }
    const bool filled = fill(file);
    // Closed whatever fill returned, so the handle is not leaked, and before the rename, since
    // buffered data may fail to reach the file only at the close.
    const bool closed = vq_fclose(file);
    if (filled && closed && vq_rename(temp.c_str(), path)) {
        return true;
    }
    vq_remove(temp.c_str());
    return false;
}

struct DirEntry {
    std::string name;
    bool isFolder;
};

// How a listing sees symbolic links: as what they point to, or as entries of their own (never folders).
enum class Links { Follow, AsEntries };

bool isLink(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Appends to entries without clearing them. False means only that the folder could not be opened;
// a name that cannot be described, such as a dangling link under Links::Follow, is left out
// without an error.
bool listFolder(const std::string& folder, std::vector<DirEntry>* entries, Links links) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return false;
    }
    // lstat describes the link itself, so under AsEntries a link to a folder has isFolder false
    // and vq_remove_dir does not descend into it.
    const auto describe = links == Links::Follow ? stat : lstat;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat info {};
        const std::string full = folder + "/" + name;
        if (describe(full.c_str(), &info) == 0) {
            entries->push_back(DirEntry{name, S_ISDIR(info.st_mode)});
        }
    }
    closedir(dir);
    return true;
}

struct MimeEntry {
    const char* extension;
    const char* type;
};

const MimeEntry kMimeTypes[] = {
    {".jpg", "image/jpeg"},
    {".js", "text/javascript"},
    {".css", "text/css"},
    {".svg", "image/svg+xml"},
    {".gif", "image/gif"},
    {".jpeg", "image/jpeg"},
    {".png", "image/png"},
    {".tga", "application/x-tga"},
    {".ppt", "application/vnd.ms-powerpoint"},
    {".doc", "application/msword"},
    {".txt", "text/plain"},
    {".json", "text/plain"},
    {".html", "text/html"},
    {".htm", "text/html"},
    {".wav", "audio/wav"},
    {".mp4", "video/mp4"},
    {".mp3", "audio/mp3"},
    {".m3u", "audio/mpegurl"},
    {".m3u8", "video/mpegurl"},
    {".ipa", "application/vnd.iphone"},
    {".apk", "application/vnd.android.package-archive"},
};

}  // namespace

bool vq_is_dir(const char* path) {
    if (path == nullptr) {
        return false;
    }
    if (!inDiskMode()) {
        return true;
    }
    struct stat info {};
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool vq_file_exists(const char* path) {
    VQFILE* file = vq_fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    vq_fclose(file);
    return true;
}

int vq_mkdir(const char* path) {
    if (!fitsPathLimit(path)) {
        return -1;
    }
    if (!inDiskMode()) {
        return 0;
    }
    // A folder that already exists also gives -1, because mkdir refuses it. Mode 0700 gives access
    // to the owner alone.
    return mkdir(path, 0700) == 0 ? 0 : -1;
}

void vq_make_parent_dirs(const char* path) {
    if (!fitsPathLimit(path) || !inDiskMode()) {
        return;
    }
    const std::string text = path;
    for (size_t i = 0; i < text.size(); ++i) {
        // The i > 0 test skips the leading separator of an absolute path. For "/a/b/c.txt" the
        // loop tries "/a" and then "/a/b"; no separator follows c.txt, so it is not made a folder.
        if (isSeparator(text[i]) && i > 0) {
            // The result is not looked at, since mkdir also fails for every folder that is already
            // there.
            mkdir(text.substr(0, i).c_str(), 0700);
        }
    }
}

int vq_make_dirs(const char* path) {
    vq_make_parent_dirs(path);
    return vq_mkdir(path);
}

bool vq_copy_file(const char* from, const char* to) {
    if (from == nullptr || to == nullptr) {
        return false;
    }
    // Opened before replaceFile starts, so a missing source creates no temporary file and leaves
    // the target alone.
    VQFILE* source = vq_fopen(from, "rb");
    if (source == nullptr) {
        return false;
    }
    const bool copied = replaceFile(to, [source](VQFILE* target) {
        std::vector<char> block(kCopyBlockSize);
        for (;;) {
            const int64_t read = vq_fread(block.data(), 1, kCopyBlockSize, source);
            if (read < 0 || vq_ferror(source) != 0) {
                return false;
            }
            if (read > 0 && vq_fwrite(block.data(), 1, read, target) != read) {
                return false;
            }
            // A short block marks the end: 20000 bytes arrive as 8192, 8192 and 3616. A source of
            // exactly 8192 bytes takes a second read, which returns 0 and writes nothing.
            if (read < kCopyBlockSize) {
                return true;
            }
        }
    });
    vq_fclose(source);
    return copied;
}

// Empties the folder before removing it, because rmdir takes only an empty one. A failure does not
// stop the loop; it is remembered in allRemoved.
bool vq_remove_dir(const char* path) {
    if (!fitsPathLimit(path)) {
        return false;
    }
    // With a slash at the end, lstat would look through a link to the folder behind it, and isLink
    // below would miss the link.
    const std::string folder = withoutTrailingSeparator(path);
    if (!vq_is_dir(folder.c_str())) {
        return false;
    }
    // A link goes, never what it points to: the tree may link to a user's own folders, or back to itself.
    if (inDiskMode() && isLink(folder)) {
        return vq_remove(folder.c_str());
    }
    std::vector<DirEntry> entries;
    listFolder(folder, &entries, Links::AsEntries);
    bool allRemoved = true;
    for (const DirEntry& entry : entries) {
        const std::string full = folder + "/" + entry.name;
        if (!entry.isFolder) {
            // The removal stands to the left of &&, so it still runs after an earlier one has
            // failed.
            allRemoved = vq_remove(full.c_str()) && allRemoved;
        } else if (entry.name[0] != '.') {
            // Folders whose names begin with a dot do not get here and stay in place; on disk the
            // rmdir below then fails and the result is false.
            allRemoved = vq_remove_dir(full.c_str()) && allRemoved;
        }
    }
    // The memory modes leave the disk alone and report the removal as done.
    const bool removed = !inDiskMode() || rmdir(folder.c_str()) == 0;
    return removed && allRemoved;
}

// A result of 0 stands for an empty file as well as for one that cannot be opened or measured.
int64_t vq_file_size(const char* path) {
    VQFILE* file = vq_fopen(path, "rb");
    if (file == nullptr) {
        return 0;
    }
    int64_t size = 0;
    if (vq_fseek(file, 0, SEEK_END) == 0) {
        size = vq_ftell(file);
    }
    vq_fclose(file);
    return size < 0 ? 0 : size;
}

int64_t vq_file_mtime(const char* path) {
    VQFILE* file = vq_fopen(path, "rb");
    if (file == nullptr) {
        return 0;
    }
    const int64_t time = vq_file_handle_mtime(file);
    vq_fclose(file);
    return time;
}

// The caller frees the buffer. Its headroom bytes are left unset for the caller to fill, and
// outSize is written only on success. An empty file, or an offset at or past the end, gives null
// and not an empty buffer.
char* vq_read_file(const char* path, int64_t* outSize, int headroom, int padding, int64_t offset,
                   int64_t maxSize) {
    if (headroom < 0 || offset < 0 || maxSize < 0) {
        return nullptr;
    }
    VQFILE* file = vq_fopen(path, "rb");
    if (file == nullptr) {
        return nullptr;
    }
    char* buffer = nullptr;
    const int64_t size = vq_fseek(file, 0, SEEK_END) == 0 ? vq_ftell(file) : -1;
    // For a file of 1000 bytes and offset 200, maxSize 500 gives 500, while maxSize 0 or 900 gives
    // the remaining 800. A failed seek makes size -1, so the offset test below stops the read.
    const int64_t count = (maxSize != 0 && maxSize < size - offset) ? maxSize : size - offset;
    const int64_t tail = padding > 1 ? padding : 1;
    if (offset < size && count > 0 && vq_fseek(file, offset, SEEK_SET) == 0) {
        buffer = static_cast<char*>(std::malloc(static_cast<size_t>(headroom + count + tail)));
    }
    if (buffer != nullptr) {
        // A short read drops the whole buffer, so the caller never gets partial data.
        if (vq_fread(buffer + headroom, 1, count, file) == count) {
            std::memset(buffer + headroom + count, 0, static_cast<size_t>(tail));
            if (outSize != nullptr) {
                *outSize = count;
            }
        } else {
            std::free(buffer);
            buffer = nullptr;
        }
    }
    vq_fclose(file);
    return buffer;
}

bool vq_write_file(const char* path, const void* data, int64_t size) {
    // Null data is accepted together with size 0, which asks for an empty file.
    if (path == nullptr || size < 0 || (data == nullptr && size > 0)) {
        return false;
    }
    return replaceFile(path, [data, size](VQFILE* file) { return vq_fwrite(data, 1, size, file) == size; });
}

bool vq_write_private_file(const char* path, const void* data, int64_t size) {
    if (!inDiskMode()) {
        return vq_write_file(path, data, size);
    }
    if (path == nullptr || size < 0 || (data == nullptr && size > 0)) {
        return false;
    }
    vq_make_parent_dirs(path);
    std::string error;
    return os::AtomicFile::write(
               path, std::string_view(static_cast<const char*>(data), static_cast<size_t>(size)), 0600,
               os::AtomicFile::Replace::Always, &error) == os::AtomicFile::Result::Written;
}

char* vq_file_to_data_url(const char* path, const char* type, const char* subtype) {
    int64_t size = 0;
    char* data = vq_read_file(path, &size, 0, 0, 0, 0);
    // Base64 turns 3 bytes into 4 characters, so the largest accepted size, 1073741823 bytes,
    // gives about 1.43 billion characters, which still fits an int. free() accepts the null of a
    // failed read.
    if (data == nullptr || size > INT32_MAX / 2) {
        std::free(data);
        return nullptr;
    }
    int length = static_cast<int>(size);
    char* encoded = vq_base64_encode(reinterpret_cast<const unsigned char*>(data), &length);
    std::free(data);
    if (encoded == nullptr || type == nullptr || subtype == nullptr) {
        return encoded;
    }
    const std::string url = std::string("data:") + type + "/" + subtype + ";base64," + encoded;
    std::free(encoded);
    // Copied into malloc'd memory so that the caller can release this result and the plain Base64
    // one in the same way.
    char* text = static_cast<char*>(std::malloc(url.size() + 1));
    if (text != nullptr) {
        std::memcpy(text, url.c_str(), url.size() + 1);
    }
    return text;
}

bool vq_list_files(const char* folder, std::string* out) {
    if (!fitsPathLimit(folder) || out == nullptr) {
        return false;
    }
    const std::string path = withoutTrailingSeparator(folder);
    std::vector<DirEntry> entries;
    if (!vq_is_dir(path.c_str()) || !listFolder(path, &entries, Links::Follow)) {
        return false;
    }
    // Cleared only here, so out keeps its earlier text when the folder cannot be listed. An empty
    // folder gives true and an empty string.
    out->clear();
    for (const DirEntry& entry : entries) {
        // Links were followed, so a link to a file is listed under its own name and a link to a
        // folder is left out.
        if (!entry.isFolder) {
            if (!out->empty()) {
                out->push_back(',');
            }
            out->append(entry.name);
        }
    }
    return true;
}

const char* vq_file_extension(const char* path) {
    if (path == nullptr) {
        return nullptr;
    }
    // The result points into path and lives as long as it does. "photo.jpeg" gives ".jpeg";
    // "notes." has nothing after the dot and "old.backup" has six characters, so both give null.
    const char* dot = std::strrchr(path, '.');
    if (dot == nullptr || dot == path) {
        return nullptr;
    }
    const size_t after = std::strlen(dot + 1);
    return after >= 1 && after <= 4 ? dot : nullptr;
}

// The extension must carry its dot: "JPG" without one matches no entry and gets the general type
// at the end, as null does.
const char* vq_mime_type(const char* extension) {
    if (extension != nullptr) {
        for (const MimeEntry& entry : kMimeTypes) {
            if (strcasecmp(extension, entry.extension) == 0) {
                return entry.type;
            }
        }
    }
    return "application/octet-stream";
}

bool vq_is_absolute_path(const char* path) {
    if (path == nullptr) {
        return false;
    }
    // A drive prefix such as "C:" counts as absolute too. path[1] is read only once path[0] is
    // known to be a letter, so an empty string is not read past its NUL.
    const bool letter = (path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z');
    return path[0] == '/' || (letter && path[1] == ':');
}
