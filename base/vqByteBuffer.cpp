#include "base/vqByteBuffer.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

vqByteBuffer::vqByteBuffer(int growthStep) {
    setGrowthStep(growthStep);
}

vqByteBuffer::~vqByteBuffer() {
    std::free(data_);
}

bool vqByteBuffer::append(const void* data, int n) {
    if (n < 0) {
        return false;
    }
    long long needed = static_cast<long long>(size_) + n;
    if (needed > capacity_) {
        // Doubling keeps the copies of a growing body linear; the step rounds small buffers up.
        long long wanted =
            std::max(needed + extra_, std::min(2LL * capacity_, static_cast<long long>(INT_MAX)));
        if (!reserveAtLeast(wanted)) {
            return false;
        }
    }
    if (data != nullptr && n > 0) {
        std::memcpy(data_ + size_, data, static_cast<size_t>(n));
    }
    size_ += n;
    return true;
}

bool vqByteBuffer::reserve(int n) {
    return n <= capacity_ || reserveAtLeast(n);
}

bool vqByteBuffer::reserveAtLeast(long long wanted) {
    long long rounded = static_cast<long long>(step_) * ((wanted + step_ - 1) / step_);
    long long newCapacity = std::min(rounded, static_cast<long long>(INT_MAX));
    if (newCapacity < wanted) {
        return false;
    }
    void* grown = std::realloc(data_, static_cast<size_t>(newCapacity));
    if (grown == nullptr) {
        return false;
    }
    data_ = static_cast<char*>(grown);
    capacity_ = static_cast<int>(newCapacity);
    return true;
}

bool vqByteBuffer::appendByte(unsigned char byte) {
    return append(&byte, 1);
}

bool vqByteBuffer::appendString(const char* text) {
    return text == nullptr || append(text, static_cast<int>(std::strlen(text)));
}

bool vqByteBuffer::grow(int n) {
    return append(nullptr, n);
}

char* vqByteBuffer::getData(int* outSize) const {
    if (outSize != nullptr) {
        *outSize = size_;
    }
    return size_ > 0 ? data_ : nullptr;
}

char* vqByteBuffer::peek(int* outSize) const {
    if (outSize != nullptr) {
        *outSize = size_;
    }
    return data_;
}

char* vqByteBuffer::detach(int* outSize) {
    if (outSize != nullptr) {
        *outSize = size_;
    }
    if (size_ == 0) {
        return nullptr;
    }
    char* data = data_;
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
    return data;
}

void vqByteBuffer::attach(char* data, int size) {
    std::free(data_);
    data_ = data;
    size_ = size;
    capacity_ = size;
}
