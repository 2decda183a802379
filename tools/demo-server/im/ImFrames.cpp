/*
 * Turns a name and a body into their wire form and cuts received bytes back into frames. feed only
 * appends to pending_; next takes at most one frame off its front, so a caller repeats next until
 * it returns NeedMore and then feeds again.
 */
#include "tools/demo-server/im/ImFrames.h"

#include <cstring>

namespace demo {

std::string EncodeImFrame(const std::string& name, const std::string& body) {
    const size_t length = name.size() + body.size() + 2;
    std::string wire;
    for (int shift = 24; shift >= 0; shift -= 8)
        wire.push_back(static_cast<char>((length >> shift) & 0xFF));
    wire.append(name).push_back('\0');
    wire.append(body).push_back('\0');
    return wire;
}

void ImFrameDecoder::feed(const char* data, size_t size) {
    pending_.insert(pending_.end(), data, data + size);
}

ImFrameDecoder::Status ImFrameDecoder::next(ImFrame* frame) {
    if (pending_.size() < 4)
        return Status::NeedMore;
    const auto* header = reinterpret_cast<const unsigned char*>(pending_.data());
    const uint32_t length = (uint32_t{header[0]} << 24) | (uint32_t{header[1]} << 16) |
                            (uint32_t{header[2]} << 8) | uint32_t{header[3]};
    if (length == 0 || length > kMaxLength)
        return Status::Error;
    // length leaves out its own four bytes: the name "ping" with the body "{}" gives 4 + 2 + 2 =
    // 8, so twelve bytes must be pending. The subtraction cannot wrap, as at least four are there.
    if (pending_.size() - 4 < length)
        return Status::NeedMore;
    const char* begin = pending_.data() + 4;
    const char* end = begin + length;
    const char* nameEnd = static_cast<const char*>(std::memchr(begin, '\0', length));
    if (!nameEnd)
        return Status::Error;
    frame->name.assign(begin, nameEnd);
    frame->body.clear();
    if (nameEnd + 1 < end) {
        if (end[-1] != '\0')
            return Status::Error;
        frame->body.assign(nameEnd + 1, end - 1);
    }
    pending_.erase(pending_.begin(), pending_.begin() + 4 + length);
    return Status::Frame;
}

}  // namespace demo
