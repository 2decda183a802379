/*
 * Unpacks one named entry of an archive held in a string, by giving minizip file functions that
 * work on memory. DemoZipEntries::read opens the archive and finds the entry, then readCurrent
 * unpacks it under the size limit. Each opening has its own MemoryFile, made by openMemory and
 * freed by closeMemory, so calls share no reading position.
 */
#include "tools/demo-server/DemoZipEntries.h"

#include <unzip.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace demo {
namespace {

// The reading position in the archive that minizip's file functions move.
struct MemoryFile {
    // Borrowed from the DemoZipEntries object; closeMemory frees only this struct.
    const std::string* bytes;
    uint64_t position;
};

voidpf openMemory(voidpf opaque, const void*, int) {
    return new MemoryFile{static_cast<const std::string*>(opaque), 0};
}

uLong readMemory(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* file = static_cast<MemoryFile*>(stream);
    // Near the end fewer bytes are given than asked for: with 10 bytes, position 8 and size 16,
    // the count is 2, and the next read gives 0.
    const uint64_t left = file->position < file->bytes->size() ? file->bytes->size() - file->position : 0;
    const uLong count = static_cast<uLong>(left < size ? left : size);
    std::memcpy(buffer, file->bytes->data() + file->position, count);
    file->position += count;
    return count;
}

ZPOS64_T tellMemory(voidpf, voidpf stream) {
    return static_cast<MemoryFile*>(stream)->position;
}

long seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* file = static_cast<MemoryFile*>(stream);
    const uint64_t size = file->bytes->size();
    uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = file->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = size;
    // The offset is tested alone first, so that base + offset cannot wrap around. Seeking exactly
    // to the end is allowed, and a refused seek leaves the position as it was.
    if (offset > size || base + offset > size)
        return -1;
    file->position = base + offset;
    return 0;
}

int closeMemory(voidpf, voidpf stream) {
    delete static_cast<MemoryFile*>(stream);
    return 0;
}

int noError(voidpf, voidpf) {
    return 0;
}

std::optional<std::string> readCurrent(unzFile zip, size_t maxBytes) {
    unz_file_info64 info{};
    // An entry that states too large a size is refused before unpacking; the loop below holds the
    // limit when the stated size is too small.
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.uncompressed_size > maxBytes || unzOpenCurrentFile(zip) != UNZ_OK)
        return std::nullopt;
    std::string bytes;
    char buffer[16384];
    int count = 0;
    // The text can pass maxBytes by at most one buffer before the loop stops.
    while ((count = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0 && bytes.size() <= maxBytes)
        bytes.append(buffer, static_cast<size_t>(count));
    // A count of 0 is the entry's end and a negative one an error; stopping at the limit leaves it
    // positive.
    const bool whole = count == 0 && bytes.size() <= maxBytes;
    // The check of the entry's checksum comes with closing it.
    const bool intact = unzCloseCurrentFile(zip) == UNZ_OK;
    if (!whole || !intact)
        return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<std::string> DemoZipEntries::read(const std::string& name, size_t maxBytes) const {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = openMemory;
    functions.zread_file = readMemory;
    functions.ztell64_file = tellMemory;
    functions.zseek64_file = seekMemory;
    functions.zclose_file = closeMemory;
    functions.zerror_file = noError;
    // The cast only fits the field's type: the functions read the archive and do not change it.
    functions.opaque = const_cast<std::string*>(&archive_);
    // The name "memory" is ignored by openMemory, which takes the archive from opaque.
    unzFile zip = unzOpen2_64("memory", &functions);
    if (!zip)
        return std::nullopt;
    std::optional<std::string> bytes;
    // Case-sensitive, as the office formats name their parts.
    if (unzLocateFile(zip, name.c_str(), 1) == UNZ_OK)
        bytes = readCurrent(zip, maxBytes);
    unzClose(zip);
    return bytes;
}

}  // namespace demo
