/*
 * Gives memory and disk files one stdio-like set of functions. Opening, closing, removing and
 * renaming go to a single process-wide vqMemFileManager, while reads, writes and positioning act
 * on the handle itself. Each of those first checks the handle with vq_is_valid_file, then uses the
 * memory file if the handle has one and the C library stream if not. The check has to come first,
 * since choosing the branch already reads through the pointer.
 */
#include "base/vqFile.h"

#include "base/vqMemFile.h"
#include "base/vqMemFileManager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

bool isMemory(const VQFILE* file) {
    return file->memory != nullptr;
}

}  // namespace

vqMemFileManager* vq_mem_file_manager() {
    // Never destroyed, so worker threads and the engine may still use it while the process exits; kept
    // out of the heap, so that once released nothing of it is left when a library carrying it is unloaded.
    alignas(vqMemFileManager) static unsigned char place[sizeof(vqMemFileManager)];
    // The initialisation of a local static runs once even if several threads arrive together.
    // Because the object is built in raw bytes and only a pointer is static, no destructor is
    // registered for exit.
    static vqMemFileManager* const store = new (place) vqMemFileManager();
    return store;
}

void vq_mem_file_release() {
    vq_mem_file_manager()->release();
}

void vq_mem_file_init() {
    // Calling the accessor is enough to construct the store now instead of at the first file call.
    vq_mem_file_manager();
}

void vq_set_file_mode(int mode) {
    vq_mem_file_manager()->setMode(mode);
}

VQFILE* vq_fopen(const char* path, const char* mode) {
    return vq_mem_file_manager()->open(path, mode);
}

bool vq_fclose(VQFILE* file) {
    return vq_mem_file_manager()->close(file);
}

VQFILE* vq_stdout() {
    return vq_mem_file_manager()->standardStream("stdout");
}

VQFILE* vq_stderr() {
    return vq_mem_file_manager()->standardStream("stderr");
}

bool vq_remove(const char* path) {
    return vq_mem_file_manager()->remove(path);
}

bool vq_rename(const char* from, const char* to) {
    return vq_mem_file_manager()->rename(from, to);
}

int vq_fgetc(VQFILE* file) {
    if (!vq_is_valid_file(file)) {
        return -1;
    }
    return isMemory(file) ? file->memory->getChar() : std::fgetc(file->disk);
}

char* vq_fgets(char* buffer, int size, VQFILE* file) {
    if (!vq_is_valid_file(file)) {
        return nullptr;
    }
    return isMemory(file) ? file->memory->getLine(buffer, size) : std::fgets(buffer, size, file->disk);
}

int vq_fputc(int c, VQFILE* file) {
    if (!vq_is_valid_file(file)) {
        return -1;
    }
    if (isMemory(file)) {
        return file->memory->putChar(c);
    }
    const int written = std::fputc(c, file->disk);
    // Turns the library's EOF into this layer's own -1, whatever value EOF has.
    return written == EOF ? -1 : written;
}

int vq_write_text(VQFILE* file, const char* text) {
    if (!vq_is_valid_file(file) || text == nullptr) {
        return -1;
    }
    // The terminating NUL is not written, and a '%' in the text has no special meaning, unlike in
    // vq_fprintf.
    const int64_t length = static_cast<int64_t>(std::strlen(text));
    const int64_t written = vq_fwrite(text, 1, length, file);
    // A partial write counts as failure, although the bytes that fitted may already be in the
    // file.
    return written == length ? static_cast<int>(length) : -1;
}

int vq_fputs(const char* text, VQFILE* file) {
    // Returns the length written, so an empty text gives 0, which is success; test for a negative
    // value.
    return vq_write_text(file, text);
}

int vq_vfprintf(VQFILE* file, const char* format, va_list args) {
    if (!vq_is_valid_file(file) || format == nullptr) {
        return -1;
    }
    // args is used up by whichever branch runs, so a caller that needs it again must make a
    // va_copy first.
    if (isMemory(file)) {
        return file->memory->printText(format, args);
    }
    const int written = std::vfprintf(file->disk, format, args);
    return written < 0 ? -1 : written;
}

int vq_fprintf(VQFILE* file, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = vq_vfprintf(file, format, args);
    va_end(args);
    return written;
}

int vq_fscanf(VQFILE* file, const char* format, ...) {
    if (!vq_is_valid_file(file) || format == nullptr) {
        return -1;
    }
    va_list args;
    va_start(args, format);
    // The two kinds read the format with different code: scanWord for memory files, the full C
    // library scanner for disk files.
    const int converted =
        isMemory(file) ? file->memory->scanWord(format, args) : std::vfscanf(file->disk, format, args);
    va_end(args);
    return converted;
}

int64_t vq_fread(void* buffer, int64_t itemSize, int64_t count, VQFILE* file) {
    if (!vq_is_valid_file(file) || buffer == nullptr || itemSize <= 0 || count < 0) {
        return -1;
    }
    // A disk read error shows as a short count, not as -1; vq_ferror tells it apart from the end
    // of the file.
    if (!isMemory(file)) {
        return static_cast<int64_t>(
            std::fread(buffer, static_cast<size_t>(itemSize), static_cast<size_t>(count), file->disk));
    }
    // Dividing tests whether count * itemSize would overflow without computing the product.
    if (count > INT64_MAX / itemSize) {
        return -1;
    }
    // Whole items only: a partial item at the end stays unread.
    const int64_t available = file->memory->size() - file->memory->tell();
    // With 10 bytes left, an itemSize of 4 and a count of 5, this gives 2 items; 8 bytes are read
    // and 2 remain. A position at or past the end gives 0.
    const int64_t items = available <= 0 ? 0 : std::min(count, available / itemSize);
    const int64_t read = file->memory->read(buffer, items * itemSize);
    return read < 0 ? -1 : read / itemSize;
}

int64_t vq_fwrite(const void* data, int64_t itemSize, int64_t count, VQFILE* file) {
    // Null data is accepted only with a count of 0.
    if (!vq_is_valid_file(file) || itemSize <= 0 || count < 0 || (data == nullptr && count > 0)) {
        return -1;
    }
    if (!isMemory(file)) {
        return static_cast<int64_t>(
            std::fwrite(data, static_cast<size_t>(itemSize), static_cast<size_t>(count), file->disk));
    }
    if (count > INT64_MAX / itemSize) {
        return -1;
    }
    const int64_t written = file->memory->write(data, itemSize * count);
    // Goes back from bytes to items, so both kinds of file report in the same unit.
    return written < 0 ? -1 : written / itemSize;
}

int vq_fseek(VQFILE* file, int64_t offset, int origin) {
    if (!vq_is_valid_file(file)) {
        return -1;
    }
    if (isMemory(file)) {
        return file->memory->seek(offset, origin);
    }
    // The origin values 0, 1 and 2 are passed straight on as SEEK_SET, SEEK_CUR and SEEK_END.
    return fseeko(file->disk, static_cast<off_t>(offset), origin) == 0 ? 0 : -1;
}

int64_t vq_ftell(VQFILE* file) {
    if (!vq_is_valid_file(file)) {
        return -1;
    }
    return isMemory(file) ? file->memory->tell() : static_cast<int64_t>(ftello(file->disk));
}

int vq_feof(VQFILE* file) {
    if (!vq_is_valid_file(file)) {
        // -1 is non-zero, so a loop that runs until vq_feof is true also ends on a bad handle.
        return -1;
    }
    // For a disk file the flag is set only once a read has run into the end; being positioned
    // there is not enough.
    return isMemory(file) ? (file->memory->atEnd() ? 1 : 0) : std::feof(file->disk);
}

int vq_ferror(VQFILE* file) {
    // Memory files keep no error flag here, and a bad handle gives 0 too, so 0 does not prove that
    // the handle is usable.
    if (!vq_is_valid_file(file) || isMemory(file)) {
        return 0;
    }
    return std::ferror(file->disk);
}

int64_t vq_file_handle_mtime(VQFILE* file) {
    if (!vq_is_valid_file(file)) {
        return 0;
    }
    if (isMemory(file)) {
        return file->memory->modificationTime();
    }
    struct stat status {};
    // Asks about the open descriptor, not a path, so a rename does not matter. Bytes still in the
    // stream's buffer have not changed the time yet; vq_fflush sends them on.
    return fstat(fileno(file->disk), &status) == 0 ? static_cast<int64_t>(status.st_mtime) : 0;
}

int vq_fflush(VQFILE* file) {
    // A memory file has no stream to flush, so this counts as success.
    if (!vq_is_valid_file(file) || isMemory(file)) {
        return 0;
    }
    return std::fflush(file->disk);
}
