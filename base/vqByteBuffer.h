#pragma once

// Growable byte buffer (malloc'd) that collects streamed data such as request bodies and trace text. It at
// least doubles when it grows, so collecting n bytes copies O(n) bytes whatever the pieces.
class vqByteBuffer {
public:
    explicit vqByteBuffer(int growthStep = 4096);
    ~vqByteBuffer();
    vqByteBuffer(const vqByteBuffer&) = delete;
    vqByteBuffer& operator=(const vqByteBuffer&) = delete;

    // Copies n bytes behind the content (null data only advances the size); false and unchanged when
    // memory runs out.
    bool append(const void* data, int n);
    bool appendByte(unsigned char byte);
    bool appendString(const char* text);
    bool grow(int n);
    // Makes room for n bytes in all, so appends up to that size never reallocate; false when memory runs out.
    bool reserve(int n);

    // Null when empty.
    char* getData(int* outSize = nullptr) const;
    // The data pointer, also when empty.
    char* peek(int* outSize = nullptr) const;
    // Hands the block (which the caller frees) over and leaves the buffer empty; null when empty.
    char* detach(int* outSize = nullptr);
    void attach(char* data, int size);

    int size() const { return size_; }
    int capacity() const { return capacity_; }
    // Empties the buffer but keeps its memory.
    void reset() { size_ = 0; }
    void setGrowthStep(int step) { step_ = step < 1024 ? 1024 : step; }
    void setExtra(int extra) { extra_ = extra; }

private:
    bool reserveAtLeast(long long wanted);

    char* data_ = nullptr;
    int size_ = 0;
    int capacity_ = 0;
    int step_ = 4096;
    int extra_ = 0;
};
