#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

// The content of one file kept in memory by the file store. Text files written here end with the byte
// 0xFF, at which text reads stop. Content and position are not locked: one handle, one thread.
class vqMemFile {
public:
    static constexpr unsigned char kEndByte = 0xFF;

    explicit vqMemFile(std::string path);
    ~vqMemFile();
    vqMemFile(const vqMemFile&) = delete;
    vqMemFile& operator=(const vqMemFile&) = delete;

    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }
    bool isOpen() const { return open_; }
    const char* data() const { return data_; }
    int64_t size() const { return size_; }
    // Calendar seconds of the last change: set when the file is made, written, emptied or closed after
    // writing.
    int64_t modificationTime() const { return modified_; }

    // Opens with a stdio mode text; false when already open or the mode does not apply.
    bool open(const char* mode);
    // Closes; a text file that was written gets its end byte. False when it was not open.
    bool finish();

    int getChar();
    char* getLine(char* buffer, int size);
    int scanWord(const char* format, va_list args);
    int printText(const char* format, va_list args);
    int putChar(int c);
    int64_t write(const void* bytes, int64_t length);
    int64_t read(void* bytes, int64_t length);
    int seek(int64_t offset, int origin);
    int64_t tell() const { return position_; }
    bool atEnd() const;

private:
    bool canRead() const { return open_ && !writeOnly_; }
    bool canWrite() const { return open_ && !readOnly_; }
    bool canReadText() const { return canRead() && !binary_; }
    bool reserve(int64_t capacity);
    bool ensureRoom(int64_t end);
    void touch();

    std::string path_;
    char* data_ = nullptr;
    int64_t position_ = 0;
    int64_t size_ = 0;
    int64_t capacity_ = 0;
    int64_t modified_ = 0;
    bool open_ = false;
    bool readOnly_ = false;
    bool writeOnly_ = false;
    bool binary_ = false;
};
