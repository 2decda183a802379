#pragma once

#include <string>

// A growable byte buffer with a read position: writers append bytes already in network order, readers take
// big-endian 32-bit numbers and NUL-terminated strings from the front. The messaging socket frames its
// messages with it and the drawing view records its stream in it.
class CNetStream {
public:
    CNetStream() = default;
    // Reads a buffer the caller keeps: the stream never writes to it nor frees it.
    CNetStream(const unsigned char* bytes, int length);
    virtual ~CNetStream();
    CNetStream(const CNetStream&) = delete;
    CNetStream& operator=(const CNetStream&) = delete;

    // False, leaving the stream as it was, when the buffer cannot grow (or the stream only borrows one).
    bool Append(const void* bytes, unsigned count);
    bool ReadByte(unsigned char* out);
    bool ReadInt32(int* out);
    // The 32-bit value is the float's bit pattern.
    bool ReadFloat(float* out);
    // The bytes up to the next zero byte, which is passed over.
    bool ReadString(std::string* out);

    // Moves the read position back or forward within the data; false when it lies outside.
    bool SetReadPos(int position);
    // Frees the buffer: nothing held, nothing read.
    void Free();

    // On (the default), an append to a fully read stream starts over at the buffer's beginning.
    void SetResetWhenConsumed(bool reset) { m_resetWhenConsumed = reset; }
    const unsigned char* GetData() const { return m_data; }
    int GetLength() const { return m_length; }
    int GetReadPos() const { return m_readPos; }
    int GetCapacity() const { return m_capacity; }

private:
    bool Grow(unsigned count);

    unsigned char* m_data = nullptr;
    int m_readPos = 0;
    int m_length = 0;
    int m_capacity = 0;
    bool m_resetWhenConsumed = true;
    bool m_owned = true;
};
