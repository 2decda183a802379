#include "base/vqMemFile.h"

#include "base/vqClock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int64_t kGrowthStep = 4096;
// Keeps every position arithmetic of a memory file far from overflow.
constexpr int64_t kMaxPosition = INT64_MAX / 2;

bool hasChar(const char* text, char c) {
    return std::strchr(text, c) != nullptr;
}

bool endsLine(char c) {
    return c == '\n' || static_cast<unsigned char>(c) == vqMemFile::kEndByte;
}

}  // namespace

vqMemFile::vqMemFile(std::string path) : path_(std::move(path)) {
    touch();
}

void vqMemFile::touch() {
    modified_ = vq_now();
}

vqMemFile::~vqMemFile() {
    std::free(data_);
}

bool vqMemFile::reserve(int64_t capacity) {
    if (capacity <= capacity_) {
        return true;
    }
    char* grown = static_cast<char*>(std::realloc(data_, static_cast<size_t>(capacity)));
    if (grown == nullptr) {
        return false;
    }
    data_ = grown;
    capacity_ = capacity;
    return true;
}

// Makes room up to `end`; bytes between the old size and the position read as zero.
bool vqMemFile::ensureRoom(int64_t end) {
    if (end > capacity_ && !reserve(end + kGrowthStep)) {
        return false;
    }
    if (position_ > size_) {
        std::memset(data_ + size_, 0, static_cast<size_t>(position_ - size_));
    }
    return true;
}

bool vqMemFile::open(const char* mode) {
    if (open_ || mode == nullptr) {
        return false;
    }
    const bool plus = hasChar(mode, '+');
    if (hasChar(mode, 'r')) {
        if (data_ == nullptr) {
            return false;
        }
        readOnly_ = !(hasChar(mode, 'w') || plus);
        writeOnly_ = false;
        position_ = 0;
    } else if (hasChar(mode, 'w')) {
        touch();
        size_ = 0;
        position_ = 0;
        readOnly_ = false;
        writeOnly_ = !plus;
    } else if (hasChar(mode, 'a')) {
        position_ = size_;
        readOnly_ = false;
        writeOnly_ = !plus;
    } else {
        return false;
    }
    if (!reserve(kGrowthStep)) {
        return false;
    }
    binary_ = hasChar(mode, 'b');
    open_ = true;
    return true;
}

bool vqMemFile::finish() {
    if (!open_) {
        return false;
    }
    open_ = false;
    if (!readOnly_) {
        touch();
    }
    if (!binary_ && !readOnly_ && (size_ == 0 || static_cast<unsigned char>(data_[size_ - 1]) != kEndByte)) {
        const int64_t saved = position_;
        position_ = size_;
        const char end = static_cast<char>(kEndByte);
        open_ = true;
        write(&end, 1);
        open_ = false;
        position_ = saved;
    }
    return true;
}

int vqMemFile::getChar() {
    if (!canReadText() || position_ >= size_) {
        return -1;
    }
    return static_cast<signed char>(data_[position_++]);
}

char* vqMemFile::getLine(char* buffer, int size) {
    if (!canReadText() || data_ == nullptr || buffer == nullptr || size <= 0 || position_ >= size_) {
        return nullptr;
    }
    int count = 0;
    while (count < size - 1 && position_ < size_ && !endsLine(data_[position_])) {
        buffer[count++] = data_[position_++];
    }
    if (count < size - 1 && position_ < size_) {
        ++position_;
    }
    buffer[count] = '\0';
    return buffer;
}

int vqMemFile::scanWord(const char* format, va_list args) {
    if (!canReadText() || position_ >= size_) {
        return -1;
    }
    const int64_t start = position_;
    while (position_ < size_ && data_[position_] != ' ' && !endsLine(data_[position_])) {
        ++position_;
    }
    const std::string word(data_ + start, static_cast<size_t>(position_ - start));
    if (position_ < size_) {
        ++position_;
    }
    return std::vsscanf(word.c_str(), format, args);
}

int vqMemFile::printText(const char* format, va_list args) {
    if (!canWrite() || binary_ || data_ == nullptr) {
        return -1;
    }
    va_list sizing;
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (length < 0) {
        return -1;
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    return write(text.data(), length) == length ? length : -1;
}

int vqMemFile::putChar(int c) {
    const char byte = static_cast<char>(c);
    return write(&byte, 1) == 1 ? static_cast<unsigned char>(byte) : -1;
}

int64_t vqMemFile::write(const void* bytes, int64_t length) {
    if (!canWrite() || length < 0 || length > kMaxPosition - position_ || (bytes == nullptr && length > 0)) {
        return -1;
    }
    if (!ensureRoom(position_ + length)) {
        return -1;
    }
    if (length > 0) {
        std::memcpy(data_ + position_, bytes, static_cast<size_t>(length));
    }
    position_ += length;
    if (position_ > size_) {
        size_ = position_;
    }
    touch();
    return length;
}

int64_t vqMemFile::read(void* bytes, int64_t length) {
    if (!canRead() || length < 0) {
        return -1;
    }
    if (position_ >= size_ || length == 0) {
        return 0;
    }
    const int64_t count = length < size_ - position_ ? length : size_ - position_;
    std::memcpy(bytes, data_ + position_, static_cast<size_t>(count));
    position_ += count;
    return count;
}

int vqMemFile::seek(int64_t offset, int origin) {
    int64_t base = 0;
    switch (origin) {
        case SEEK_SET:
            base = 0;
            break;
        case SEEK_CUR:
            base = position_;
            break;
        case SEEK_END:
            base = size_;
            break;
        default:
            return -1;
    }
    if (offset < -kMaxPosition || offset > kMaxPosition || base + offset < 0 ||
        base + offset > kMaxPosition) {
        return -1;
    }
    position_ = base + offset;
    return 0;
}

bool vqMemFile::atEnd() const {
    return position_ >= size_ || static_cast<unsigned char>(data_[position_]) == kEndByte;
}
