#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Cuts the bytes received on an IM connection into frames (a u32 big-endian length, then that many bytes).
// A frame's length is read unsigned and checked against the limit before any room is made for it, so a
// hostile length costs nothing.
class vqIMFrameReader {
public:
    enum class Status { NeedMore, Frame, BadLength };

    vqIMFrameReader();

    // Room for the next received bytes (never empty), then how many arrived there.
    char* Space(size_t* size);
    void Commit(size_t bytes);
    // The next whole frame, length field included; valid until Space is called again.
    Status Next(const char** frame, size_t* length);
    // The refused length after BadLength.
    uint32_t GetBadLength() const { return m_badLength; }
    // Forgets everything received (a new connection).
    void Reset();

private:
    std::vector<char> m_data;
    size_t m_begin = 0;
    size_t m_end = 0;
    size_t m_needed = 0;  // the pending frame's whole size, 0 while its length is not read
    uint32_t m_badLength = 0;
};
