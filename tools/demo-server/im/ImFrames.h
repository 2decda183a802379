#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace demo {

// One message of the IM protocol: a command name and the JSON text of its body (empty: no body).
struct ImFrame {
    std::string name;
    std::string body;
};

// The frame on the wire: a u32 big-endian length of what follows, the name and a zero byte, then the body
// (empty for none) and a zero byte.
std::string EncodeImFrame(const std::string& name, const std::string& body);

// Cuts a received byte stream into frames. A length of 0 or above the protocol's limit, or a frame whose
// name or body is not zero-ended, is an error: the peer is to be dropped.
class ImFrameDecoder {
public:
    static constexpr uint32_t kMaxLength = 0x200000;

    enum class Status { NeedMore, Frame, Error };

    void feed(const char* data, size_t size);
    Status next(ImFrame* frame);

private:
    std::vector<char> pending_;
};

}  // namespace demo
