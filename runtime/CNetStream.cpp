/*
 * Keeps bytes in one buffer where Append writes at m_length and the readers advance m_readPos,
 * which stays between 0 and m_length. A failed read leaves the position where it was, so the
 * caller can try again once more bytes are in. m_owned separates a growable buffer from a borrowed
 * one, which Append refuses to touch.
 */
#include "runtime/CNetStream.h"

#include <arpa/inet.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

CNetStream::CNetStream(const unsigned char* bytes, int length)
    : m_data(const_cast<unsigned char*>(bytes)), m_length(bytes && length > 0 ? length : 0), m_owned(false) {}

CNetStream::~CNetStream() {
    if (m_owned)
        std::free(m_data);
}

bool CNetStream::Append(const void* bytes, unsigned count) {
    if (!m_owned)
        return false;
    if (m_resetWhenConsumed && m_readPos == m_length) {
        m_readPos = 0;
        m_length = 0;
    }
    if (static_cast<unsigned>(m_capacity - m_length) < count && !Grow(count))
        return false;
    if (count > 0)
        std::memcpy(m_data + m_length, bytes, count);
    m_length += static_cast<int>(count);
    return true;
}

bool CNetStream::Grow(unsigned count) {
    // Twice what the stream will hold; computed wide so that a huge count cannot wrap.
    const int64_t capacity = 2 * static_cast<int64_t>(m_length) + 2 * static_cast<int64_t>(count);
    // Holding 6 bytes and adding 10 gives a capacity of 32. The int limit also keeps m_length plus
    // count within an int for the cast in Append.
    if (capacity > INT_MAX)
        return false;
    // On failure realloc leaves the old block valid, so m_data is replaced only after the check.
    auto* grown = static_cast<unsigned char*>(std::realloc(m_data, static_cast<size_t>(capacity)));
    if (!grown)
        return false;
    m_data = grown;
    m_capacity = static_cast<int>(capacity);
    return true;
}

bool CNetStream::ReadByte(unsigned char* out) {
    if (m_readPos >= m_length)
        return false;
    *out = m_data[m_readPos++];
    return true;
}

bool CNetStream::SetReadPos(int position) {
    if (position < 0 || position > m_length)
        return false;
    m_readPos = position;
    return true;
}

void CNetStream::Free() {
    if (m_owned)
        std::free(m_data);
    m_data = nullptr;
    m_readPos = m_length = m_capacity = 0;
    // A stream that borrowed its buffer becomes an empty one of its own that can grow.
    m_owned = true;
}

bool CNetStream::ReadInt32(int* out) {
    if (m_length - m_readPos < 4)
        return false;
    uint32_t network;
    std::memcpy(&network, m_data + m_readPos, 4);
    const uint32_t value = ntohl(network);
    std::memcpy(out, &value, 4);
    m_readPos += 4;
    return true;
}

bool CNetStream::ReadFloat(float* out) {
    int bits;
    if (!ReadInt32(&bits))
        return false;
    std::memcpy(out, &bits, 4);
    return true;
}

bool CNetStream::ReadString(std::string* out) {
    if (m_readPos >= m_length)
        return false;
    const unsigned char* start = m_data + m_readPos;
    const auto* end = static_cast<const unsigned char*>(std::memchr(start, 0, m_length - m_readPos));
    if (!end)
        return false;
    out->assign(reinterpret_cast<const char*>(start), end - start);
    // For the bytes "ab" and a zero, out gets 2 bytes and the position moves by 3.
    m_readPos += static_cast<int>(end - start) + 1;
    return true;
}
