/*
 * Packs files into zip archives and extracts them through minizip, doing the traditional
 * encryption itself with vqZipCipher. Packing collects the names first, then addToZip streams each
 * file through an EntryWriter. Extracting follows the archive's current-entry cursor:
 * extractCurrent checks the entry's name, then copyEntry pulls the bytes through an EntryReader.
 * Both helpers work on the one entry open in the zip handle, so an entry has to be closed before
 * the next is opened. The handle belongs to the public function that opened it and is closed
 * there, after failures too.
 */
#include "base/vqZip.h"

#include "base/vqZipCipher.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unzip.h>
#include <utime.h>
#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxFolderPath = 259;
// Both limits are inclusive and count bytes. This one is tested before ".zip" is appended, so a
// 255-byte name without a dot is accepted and becomes 259 bytes.
constexpr size_t kMaxZipPath = 255;
// Also the size of deflateAll's stack buffer, so raising it costs stack. The casts to 32-bit
// lengths rely on blocks staying small.
constexpr size_t kPackBlock = 16384;
constexpr size_t kExtractBlock = 8192;

using File = std::unique_ptr<FILE, decltype(&fclose)>;

// A failed fopen gives an empty File, and unique_ptr does not run fclose on a null pointer, so
// callers just test the result.
File openFile(const std::string& path, const char* mode) {
    return File(fopen(path.c_str(), mode), &fclose);
}

std::string withSlashes(std::string path) {
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return path;
}

// Accepts both separators: "a/b\c.txt" gives "c.txt", a name without a separator comes back whole,
// and one ending in a separator gives "".
std::string lastComponent(const std::string& path) {
    size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Reads the whole file in blocks. The loop ends on a read error as well as at the end, so ferror
// decides the result; after false, *crc may hold the CRC of a part.
bool crcOfFile(const std::string& path, uLong* crc) {
    File in = openFile(path, "rb");
    if (!in) {
        return false;
    }
    std::unique_ptr<unsigned char[]> block(new unsigned char[kPackBlock]);
    *crc = crc32(0L, Z_NULL, 0);
    size_t got;
    while ((got = fread(block.get(), 1, kPackBlock, in.get())) > 0) {
        *crc = crc32(*crc, block.get(), static_cast<uInt>(got));
    }
    return ferror(in.get()) == 0;
}

// The modification time as local time, which is what zip entries carry. If the conversion fails
// the date fields stay zero.
zip_fileinfo entryInfo(const struct stat& info) {
    zip_fileinfo zi{};
    struct tm local {};
    if (localtime_r(&info.st_mtime, &local) != nullptr) {
        zi.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
        zi.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
        zi.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
        zi.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
        zi.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
        // struct tm counts years from 1900 while this field takes the full year: 124 becomes 2024.
        // setEntryTime undoes it.
        zi.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    }
    return zi;
}

// Writes one entry. With a password the content is deflated and encrypted here and handed to minizip as
// raw bytes with the encryption flag set.
class EntryWriter {
public:
    EntryWriter(zipFile zip, const char* password, int level, uLong crc)
        : zip_(zip),
          level_(level),
          crc_(crc),
          cipher_(password == nullptr ? nullptr : new vqZipCipher(password)) {}

    // Frees only the deflate state. The entry in the archive is finished by close(), which the
    // owner must call after a successful open().
    ~EntryWriter() {
        if (deflating_) {
            deflateEnd(&zs_);
        }
    }

    bool open(const char* name, const zip_fileinfo* info, int zip64) {
        // Level 0 stores; other levels, -1 included, deflate.
        int method = level_ != 0 ? Z_DEFLATED : 0;
        if (!cipher_) {
            return zipOpenNewFileInZip3_64(zip_, name, info, nullptr, 0, nullptr, 0, nullptr, method, level_,
                                           0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                           zip64) == ZIP_OK;
        }
        // The raw flag (the 1 after level_) makes minizip take the bytes as they come, and the
        // later 1 sets the encryption bit in the entry's flags. Negative window bits mean deflate
        // data without a zlib header, as zip requires.
        if (zipOpenNewFileInZip4_64(zip_, name, info, nullptr, 0, nullptr, 0, nullptr, method, level_, 1,
                                    -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, 1,
                                    zip64) != ZIP_OK) {
            return false;
        }
        if (level_ != 0) {
            deflating_ =
                deflateInit2(&zs_, level_, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY) == Z_OK;
            if (!deflating_) {
                return false;
            }
        }
        // The encrypted header has to be the first bytes of the entry. Making it also advances the
        // cipher's keys, so the content must follow with the same cipher object.
        unsigned char header[vqZipCipher::kHeaderSize];
        cipher_->makeHeader(static_cast<uint32_t>(crc_), header);
        return zipWriteInFileInZip(zip_, header, sizeof header) == ZIP_OK;
    }

    bool write(const unsigned char* data, size_t size) {
        // Counts plain bytes: close() has to report the unpacked size, which minizip cannot know
        // for raw data.
        total_ += size;
        if (!cipher_) {
            return zipWriteInFileInZip(zip_, data, static_cast<unsigned>(size)) == ZIP_OK;
        }
        if (!deflating_) {
            // Encryption works in place and the caller's block is const, so stored content is
            // encrypted in a copy.
            std::vector<unsigned char> copy(data, data + size);
            return emit(copy.data(), copy.size());
        }
        // The cast only satisfies zlib's pointer type; deflate reads this input and does not write
        // to it.
        zs_.next_in = const_cast<unsigned char*>(data);
        zs_.avail_in = static_cast<uInt>(size);
        return deflateAll(Z_NO_FLUSH);
    }

    bool close() {
        // Z_FINISH brings out what deflate still holds back. The entry is closed even when that
        // fails, which is why ok stands last in both returns.
        bool ok = !deflating_ || deflateAll(Z_FINISH);
        if (!cipher_) {
            return zipCloseFileInZip(zip_) == ZIP_OK && ok;
        }
        // A raw entry gets its size and CRC from here. Both describe the plain content, before
        // deflating and encrypting.
        return zipCloseFileInZipRaw64(zip_, total_, crc_) == ZIP_OK && ok;
    }

private:
    // Encrypts in place, so data is overwritten. The cipher is a running stream: blocks must pass
    // through once each, in archive order.
    bool emit(unsigned char* data, size_t size) {
        cipher_->encrypt(data, size);
        return size == 0 || zipWriteInFileInZip(zip_, data, static_cast<unsigned>(size)) == ZIP_OK;
    }

    // Runs deflate until it has no more output for now. A completely filled buffer may mean more
    // is waiting, so the loop goes round again; if nothing was, deflate returns Z_BUF_ERROR with
    // no output, which is harmless and ends a Z_NO_FLUSH run. With Z_FINISH only Z_STREAM_END ends
    // it.
    bool deflateAll(int flush) {
        unsigned char out[kPackBlock];
        int result;
        do {
            zs_.next_out = out;
            zs_.avail_out = sizeof out;
            result = deflate(&zs_, flush);
            if (result == Z_STREAM_ERROR || !emit(out, sizeof out - zs_.avail_out)) {
                return false;
            }
        } while (zs_.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
        return true;
    }

    zipFile zip_;
    int level_;
    // The CRC of the plain content, needed before the first byte is written because the encryption
    // header contains it. Without a password it is not used.
    uLong crc_;
    std::unique_ptr<vqZipCipher> cipher_;
    bool deflating_ = false;
    z_stream zs_{};
    ZPOS64_T total_ = 0;
};

bool addToZip(zipFile zip, const std::string& fullPath, const std::string& listedName, const char* password,
              int level, bool keepPaths) {
    struct stat info {};
    if (stat(fullPath.c_str(), &info) != 0) {
        printf("error in reading %s\n", fullPath.c_str());
        return false;
    }
    uLong crc = 0;
    // The encryption header comes before the content and holds part of its CRC, so a file packed
    // with a password is read twice: here for the CRC, below for the data.
    if (password != nullptr) {
        if (!crcOfFile(fullPath, &crc)) {
            printf("error in reading %s\n", fullPath.c_str());
            return false;
        }
        printf("file %s crc %lx\n", fullPath.c_str(), crc);
    }
    // Sizes up to 2147483647 bytes use the plain format; one byte more asks for zip64 fields.
    int zip64 = info.st_size > 0x7FFFFFFF ? 1 : 0;
    // Stored names do not start with a separator: "\docs\a.txt" becomes "docs\a.txt", and "a.txt"
    // when keepPaths is off. Separators inside the name stay as listed.
    size_t firstKept = listedName.find_first_not_of("/\\");
    std::string stored = firstKept == std::string::npos ? "" : listedName.substr(firstKept);
    if (!keepPaths) {
        stored = lastComponent(stored);
    }
    zip_fileinfo zi = entryInfo(info);
    EntryWriter writer(zip, password, level, crc);
    if (!writer.open(stored.c_str(), &zi, zip64)) {
        printf("error in opening %s in zipfile\n", fullPath.c_str());
        return false;
    }
    File in = openFile(fullPath, "rb");
    bool ok = static_cast<bool>(in);
    if (!ok) {
        printf("error in opening %s for reading\n", fullPath.c_str());
    }
    std::unique_ptr<unsigned char[]> block(new unsigned char[kPackBlock]);
    // A short block marks the end of the file. 40000 bytes arrive as 16384, 16384 and 7232; a file
    // of exactly 16384 bytes needs a second read, which gives 0 and writes nothing.
    while (ok) {
        size_t got = fread(block.get(), 1, kPackBlock, in.get());
        if (got < kPackBlock && ferror(in.get()) != 0) {
            printf("error in reading %s\n", fullPath.c_str());
            ok = false;
        } else if (got > 0 && !writer.write(block.get(), got)) {
            printf("error in writing %s in the zipfile\n", fullPath.c_str());
            ok = false;
        }
        if (got < kPackBlock) {
            break;
        }
    }
    // close() comes first so that the entry is finished even when reading failed, leaving the
    // archive ready for zipClose.
    return writer.close() && ok;
}

// extractAll carries on after Skipped and stops at Failed. For a single entry asked for by name,
// vq_unzip counts Skipped as failure too.
enum class Entry { Done, Skipped, Failed };

// The entry's name with '/' separators when it stays inside the target folder, else empty.
std::string checkedName(const std::string& raw) {
    // Backslashes are converted first, so that "..\x" meets the same tests as "../x".
    std::string name = withSlashes(raw);
    bool absolute = !name.empty() && name[0] == '/';
    bool drive = name.size() >= 2 && name[1] == ':';
    // A zero byte inside the name is refused because c_str() would end the path there, giving
    // another name than the one checked.
    if (name.empty() || absolute || drive || name.find('\0') != std::string::npos) {
        return "";
    }
    size_t start = 0;
    // Looks at whole components: "a/../b" is refused at its second one, while "a..b" passes. After
    // a trailing '/' start equals the length, which compare still allows; a larger start would
    // throw.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        if (name.compare(start, end - start, "..") == 0) {
            return "";
        }
        start = end + 1;
    }
    return name;
}

// Call it after the file has been closed, since a later write would change the time again. A
// failing utime does not fail the entry.
void setEntryTime(const std::string& path, const unz_file_info64& info) {
    struct tm local {};
    local.tm_sec = static_cast<int>(info.tmu_date.tm_sec);
    local.tm_min = static_cast<int>(info.tmu_date.tm_min);
    local.tm_hour = static_cast<int>(info.tmu_date.tm_hour);
    local.tm_mday = static_cast<int>(info.tmu_date.tm_mday);
    local.tm_mon = static_cast<int>(info.tmu_date.tm_mon);
    local.tm_year = static_cast<int>(info.tmu_date.tm_year) - 1900;
    // Zip times do not say whether daylight saving applied, so mktime is left to work it out.
    local.tm_isdst = -1;
    struct utimbuf times {};
    times.actime = times.modtime = mktime(&local);
    utime(path.c_str(), &times);
}

// Reads the current entry as plain bytes. Entries with the traditional zip encryption are decrypted here,
// since the system's minizip is built without decryption: the raw bytes are taken, the 12-byte
// encryption header checked against the password, and the rest decrypted, inflated and CRC-checked.
class EntryReader {
public:
    // Frees only the inflate state; the entry itself is released by close().
    ~EntryReader() {
        if (inflating_) {
            inflateEnd(&zs_);
        }
    }

    // Returns a minizip code. A missing password and one the header check refuses both give
    // UNZ_PARAMERROR. For an entry that is not encrypted the password is ignored.
    int open(unzFile zip, const unz_file_info64& info, const char* password) {
        zip_ = zip;
        encrypted_ = (info.flag & 1) != 0;
        expectedCrc_ = info.crc;
        if (!encrypted_) {
            return unzOpenCurrentFilePassword(zip, nullptr);
        }
        int method = 0;
        int level = 0;
        if (password == nullptr || unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) {
            return UNZ_PARAMERROR;
        }
        opened_ = true;
        cipher_ = std::make_unique<vqZipCipher>(password);
        unsigned char header[vqZipCipher::kHeaderSize];
        if (unzReadCurrentFile(zip, header, sizeof header) != sizeof header) {
            return UNZ_BADZIPFILE;
        }
        // A wrong password shows here (one time in 256 it does not, and the CRC check catches it).
        unsigned check = (info.flag & 8) != 0 ? info.dosDate >> 8 : info.crc >> 24;
        // Flag bit 3 means the CRC was not known when the header was written, so the check byte is
        // the high byte of the DOS time instead. Otherwise it is the CRC's top byte: 0x12 for
        // 0x12345678.
        if (!cipher_->openHeader(header, check)) {
            return UNZ_PARAMERROR;
        }
        if (method == Z_DEFLATED) {
            inflating_ = inflateInit2(&zs_, -MAX_WBITS) == Z_OK;
            return inflating_ ? UNZ_OK : UNZ_INTERNALERROR;
        }
        return method == 0 ? UNZ_OK : UNZ_BADZIPFILE;
    }

    // Bytes read, 0 at the end, negative on an error.
    int read(char* dst, unsigned size) {
        if (!encrypted_) {
            return unzReadCurrentFile(zip_, dst, size);
        }
        // The CRC runs over the plain bytes, after decrypting and inflating, because that is what
        // the archive's directory records.
        int got = inflating_ ? inflateSome(reinterpret_cast<unsigned char*>(dst), size) : readRaw(dst, size);
        if (got > 0) {
            crc_ = crc32(crc_, reinterpret_cast<unsigned char*>(dst), static_cast<uInt>(got));
        }
        return got;
    }

    int close() {
        // If the raw open was refused or not tried there is nothing for minizip to close. Plain
        // entries always go to minizip, which checks their CRC itself.
        int err = encrypted_ && !opened_ ? UNZ_OK : unzCloseCurrentFile(zip_);
        if (err == UNZ_OK && encrypted_ && crc_ != expectedCrc_) {
            err = UNZ_CRCERROR;
        }
        return err;
    }

private:
    // Decrypting advances the keys, so the raw bytes have to be taken strictly in order, right
    // after the header.
    int readRaw(char* dst, unsigned size) {
        int got = unzReadCurrentFile(zip_, dst, size);
        if (got > 0) {
            cipher_->decrypt(reinterpret_cast<unsigned char*>(dst), static_cast<size_t>(got));
        }
        return got;
    }

    // Returns as soon as there is some output, so fewer than size bytes is normal. 0 comes only
    // after the end of the deflate stream, since the caller takes 0 as the end.
    int inflateSome(unsigned char* dst, unsigned size) {
        zs_.next_out = dst;
        zs_.avail_out = size;
        while (zs_.avail_out == size && !ended_) {
            if (zs_.avail_in == 0) {
                int got = readRaw(reinterpret_cast<char*>(input_), sizeof input_);
                if (got <= 0) {
                    return got < 0 ? got : UNZ_BADZIPFILE;
                }
                zs_.next_in = input_;
                zs_.avail_in = static_cast<uInt>(got);
            }
            int result = inflate(&zs_, Z_NO_FLUSH);
            if (result == Z_STREAM_END) {
                ended_ = true;
            } else if (result != Z_OK) {
                return UNZ_BADZIPFILE;
            }
        }
        return static_cast<int>(size - zs_.avail_out);
    }

    unzFile zip_ = nullptr;
    bool encrypted_ = false;
    // Set only for encrypted entries, once minizip has opened the raw data.
    bool opened_ = false;
    bool inflating_ = false;
    bool ended_ = false;
    std::unique_ptr<vqZipCipher> cipher_;
    uLong crc_ = 0;
    uLong expectedCrc_ = 0;
    z_stream zs_{};
    // Raw input already decrypted. zs_ points into it between calls, so unread bytes must survive
    // until the next read.
    unsigned char input_[kExtractBlock];
};

Entry copyEntry(unzFile zip, const unz_file_info64& info, const std::string& path, const char* password,
                bool makeFolders) {
    EntryReader reader;
    int err = reader.open(zip, info, password);
    if (err != UNZ_OK) {
        printf("error %d with zipfile in unzOpenCurrentFilePassword\n", err);
        reader.close();
        return Entry::Failed;
    }
    // "wb" empties an existing file, so extracting replaces it.
    File out = openFile(path, "wb");
    // An archive need not list its folders before the files in them, so parent folders are made
    // when the first attempt to open fails. The second attempt reports any trouble, hence the
    // ignored error code.
    if (!out && makeFolders) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        out = openFile(path, "wb");
    }
    if (!out) {
        printf("error opening %s\n", path.c_str());
        reader.close();
        return Entry::Failed;
    }
    printf(" extracting: %s\n", path.c_str());
    std::unique_ptr<char[]> block(new char[kExtractBlock]);
    bool ok = true;
    int got;
    while ((got = reader.read(block.get(), kExtractBlock)) > 0) {
        if (fwrite(block.get(), 1, static_cast<size_t>(got), out.get()) != static_cast<size_t>(got)) {
            printf("error in writing extracted file\n");
            ok = false;
            break;
        }
    }
    if (got < 0) {
        printf("error %d with zipfile in unzReadCurrentFile\n", got);
        ok = false;
    }
    // Closed by hand rather than by the File, because buffered data may fail to reach the disk
    // only now and the deleter would drop that result.
    ok = fclose(out.release()) == 0 && ok;
    // The CRC verdict arrives here, after the data has been written, so a failed entry can leave
    // its file on disk.
    err = reader.close();
    if (err != UNZ_OK) {
        printf("error %d with zipfile in unzCloseCurrentFile\n", err);
        ok = false;
    }
    return ok ? Entry::Done : Entry::Failed;
}

Entry extractCurrent(unzFile zip, const std::string& target, const char* password, bool keepFolders) {
    unz_file_info64 info{};
    int err = unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    if (err != UNZ_OK) {
        printf("error %d with zipfile in unzGetCurrentFileInfo\n", err);
        return Entry::Failed;
    }
    // The first call gave the length of the name, this buffer takes exactly that many bytes, and
    // the second call fills it.
    std::string raw(info.size_filename, '\0');
    unzGetCurrentFileInfo64(zip, &info, raw.data(), static_cast<uLong>(raw.size()), nullptr, 0, nullptr, 0);
    std::string name = checkedName(raw);
    if (name.empty()) {
        return Entry::Skipped;
    }
    // A trailing '/' marks a folder entry, which has no content. With keepFolders off it counts as
    // done and nothing is made.
    if (name.back() == '/') {
        if (keepFolders) {
            printf("creating directory: %s\n", name.c_str());
            std::error_code failed;
            std::filesystem::create_directories(target + "/" + name, failed);
            if (failed) {
                printf("couldn't create directory %s\n", name.c_str());
                return Entry::Failed;
            }
        }
        return Entry::Done;
    }
    // For "docs/a/b.txt" this is target/docs/a/b.txt, or target/b.txt with keepFolders off. In the
    // second case entries sharing a last component write to the same file, and the last one stays.
    std::string path = target + "/" + (keepFolders ? name : lastComponent(name));
    Entry result = copyEntry(zip, info, path, password, keepFolders);
    if (result == Entry::Done) {
        setEntryTime(path, info);
    }
    return result;
}

// Starts at the current entry, so it needs a freshly opened archive, which minizip places on its
// first one. An empty archive gives true.
bool extractAll(unzFile zip, const std::string& target, const char* password, bool keepFolders) {
    unz_global_info64 global{};
    int err = unzGetGlobalInfo64(zip, &global);
    if (err != UNZ_OK) {
        printf("error %d with zipfile in unzGetGlobalInfo \n", err);
        return false;
    }
    for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
        if (extractCurrent(zip, target, password, keepFolders) == Entry::Failed) {
            return false;
        }
        // Moving on from the last entry returns an end-of-list code that would look like an error,
        // so three entries make two moves.
        if (i + 1 < global.number_entry) {
            err = unzGoToNextFile(zip);
            if (err != UNZ_OK) {
                printf("error %d with zipfile in unzGoToNextFile\n", err);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool vq_zip_totals(const char* zipPath, uint64_t* entries, uint64_t* unpackedBytes) {
    unzFile zip = zipPath ? unzOpen64(zipPath) : nullptr;
    if (!zip) {
        return false;
    }
    // Folder entries, and entries vq_unzip would skip, are counted too. The outputs are not
    // touched if the archive does not open.
    uint64_t count = 0;
    uint64_t bytes = 0;
    bool ok = true;
    for (int err = unzGoToFirstFile(zip); err == UNZ_OK; err = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            ok = false;
            break;
        }
        ++count;
        bytes += info.uncompressed_size;
    }
    unzClose(zip);
    *entries = count;
    *unpackedBytes = bytes;
    return ok;
}

bool vq_list_dir_files(const char* root, const char* subPath, std::vector<std::string>* out) {
    if (root == nullptr || out == nullptr) {
        return false;
    }
    std::string relative = subPath == nullptr ? "" : subPath;
    // Only the path used on disk gets '/'; the names handed back keep '\'.
    std::string folder = relative.empty() ? root : std::string(root) + "/" + withSlashes(relative);
    if (folder.size() > kMaxFolderPath) {
        return false;
    }
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return false;
    }
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        std::string listed = relative.empty() ? name : relative + "\\" + name;
        struct stat info {};
        // Links are not followed, so a link back up the tree cannot loop.
        if (lstat((folder + "/" + name).c_str(), &info) != 0) {
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            // The same root goes down with a longer relative path: "a", then "a\b", which lists
            // "a\b\c.txt". Folders themselves are not listed, so an empty one leaves no trace.
            vq_list_dir_files(root, listed.c_str(), out);
        } else if (S_ISREG(info.st_mode)) {
            out->push_back(listed);
        }
    }
    closedir(dir);
    return true;
}

bool vq_zip_folder(const char* source, const char* zipPath, const char* password, bool overwrite, bool append,
                   int level, bool keepPaths) {
    if (source == nullptr || zipPath == nullptr) {
        return false;
    }
    std::string base;
    std::vector<std::string> files;
    if (isFolder(source)) {
        base = source;
        // The listing is complete before the zip is created, so a new zip placed inside the source
        // folder does not pack itself.
        if (!vq_list_dir_files(source, nullptr, &files)) {
            return false;
        }
    } else {
        // "data/a.txt" splits into base "data" and name "a.txt", so a single file is stored
        // without its folder even with keepPaths on.
        std::string path = source;
        size_t separator = path.find_last_of("/\\");
        base = separator == std::string::npos ? "" : path.substr(0, separator);
        files.push_back(separator == std::string::npos ? path : path.substr(separator + 1));
    }
    std::string zipName = zipPath;
    if (zipName.size() > kMaxZipPath) {
        return false;
    }
    // A dot anywhere counts, also in a folder name: "out.d/pack" stays as it is, "out/pack"
    // becomes "out/pack.zip".
    if (zipName.find('.') == std::string::npos) {
        zipName += ".zip";
    }
    bool exists = fileExists(zipName);
    if (exists && !append && !overwrite) {
        return false;
    }
    // Append wins when both flags are set. With append and no existing zip a new one is created.
    zipFile zip =
        zipOpen64(zipName.c_str(), append && exists ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE);
    if (zip == nullptr) {
        printf("error opening %s\n", zipName.c_str());
        return false;
    }
    bool ok = true;
    for (const auto& name : files) {
        std::string full = base.empty() ? withSlashes(name) : base + "/" + withSlashes(name);
        if (!addToZip(zip, full, name, password, level, keepPaths)) {
            ok = false;
            break;
        }
    }
    // zipClose writes the archive's directory, so it runs after a failure too and the entries
    // finished before it stay listed.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

bool vq_unzip(const char* zipSpec, const char* targetFolder, const char* password, bool keepFolders) {
    if (zipSpec == nullptr || targetFolder == nullptr) {
        return false;
    }
    std::string zipName = zipSpec;
    std::string entryName;
    size_t comma = zipName.find(',');
    // The whole text is tried as a file first, so an archive with a comma in its name still opens.
    // Otherwise "a.zip,docs/b.txt" splits at the first comma, and the entry name is looked up as
    // written.
    if (!fileExists(zipName) && comma != std::string::npos) {
        entryName = zipName.substr(comma + 1);
        zipName.resize(comma);
    }
    std::string target = targetFolder;
    while (target.size() > 1 && (target.back() == '/' || target.back() == '\\')) {
        target.pop_back();
    }
    // Refuses a target whose last component contains a dot, such as "out/a.txt"; dots in earlier
    // components are fine.
    if (lastComponent(target).find('.') != std::string::npos) {
        return false;
    }
    std::error_code failed;
    std::filesystem::create_directories(target, failed);
    // This test decides, not the error code above: it also covers a target that already exists as
    // a plain file.
    if (!isFolder(target)) {
        return false;
    }
    unzFile zip = unzOpen64(zipName.c_str());
    if (zip == nullptr) {
        zip = unzOpen64((zipName + ".zip").c_str());
    }
    if (zip == nullptr) {
        printf("error opening %s\n", zipName.c_str());
        return false;
    }
    bool ok;
    if (entryName.empty()) {
        ok = extractAll(zip, target, password, keepFolders);
    } else if (unzLocateFile(zip, entryName.c_str(), 0) != UNZ_OK) {
        printf("file %s not found in the zipfile\n", entryName.c_str());
        ok = false;
    } else {
        ok = extractCurrent(zip, target, password, keepFolders) == Entry::Done;
    }
    unzClose(zip);
    return ok;
}
