/*
 * Turns a byte stream into WebSocket messages and messages into frames. Feed collects bytes and
 * calls TakeFrame until it needs more or finds a violation; TakeFrame checks one header, then
 * hands over a control frame at once or adds a data frame to the message being joined. Between
 * calls the reader keeps the incomplete frame, the joined fragments and their kind, so the bytes
 * of a connection must be fed in order. EncodeFrame is the reverse direction and uses none of that
 * state.
 */
#include "runtime/websocket/vqWebSocketFrames.h"

namespace {

// The bit 0x08 is set in control opcodes and clear in data opcodes; TakeFrame tells them apart by
// it.
enum Opcode : uint8_t {
    kContinuation = 0x0,
    kText = 0x1,
    kBinary = 0x2,
    kClose = 0x8,
    kPing = 0x9,
    kPong = 0xA,
};
// Up to 125 the length fits the 7-bit field, so a control frame never needs an extended length.
constexpr size_t kMaxControlPayload = 125;

uint8_t opcodeOf(vqWebSocketMessage::Kind kind) {
    switch (kind) {
        case vqWebSocketMessage::Text:
            return kText;
        case vqWebSocketMessage::Binary:
            return kBinary;
        case vqWebSocketMessage::Ping:
            return kPing;
        case vqWebSocketMessage::Pong:
            return kPong;
        case vqWebSocketMessage::Close:
            return kClose;
    }
    return kBinary;
}

}  // namespace

bool vqWebSocketFrameReader::Feed(const void* data, size_t size, std::vector<vqWebSocketMessage>* out) {
    if (m_failed)
        return false;
    m_buffer.append(static_cast<const char*>(data), size);
    int taken = 0;
    // Each frame taken only advances m_read; the consumed bytes are erased once after the loop,
    // which avoids shifting the buffer for every frame.
    while ((taken = TakeFrame(out)) > 0) {
    }
    // Messages completed earlier in the same call stay in out, although the call returns false.
    if (taken < 0) {
        m_failed = true;
        m_buffer.clear();
        m_read = 0;
        return false;
    }
    m_buffer.erase(0, m_read);
    m_read = 0;
    return true;
}

// Nothing changes before the whole frame is present, so after a 0 the next call parses the same
// header again from its start.
int vqWebSocketFrameReader::TakeFrame(std::vector<vqWebSocketMessage>* out) {
    const size_t available = m_buffer.size() - m_read;
    if (available < 2)
        return 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(m_buffer.data() + m_read);
    const bool fin = (bytes[0] & 0x80) != 0;
    const uint8_t opcode = bytes[0] & 0x0F;
    if ((bytes[0] & 0x70) != 0 || (bytes[1] & 0x80) != 0)
        return -1;  // reserved bits, or a masked frame from a server
    // Values up to 125 are the length itself; 126 and 127 announce 2 or 8 more bytes, high byte
    // first. The bytes 0x01 0x2C give 300.
    uint64_t length = bytes[1] & 0x7F;
    size_t header = 2;
    if (length == 126) {
        header = 4;
        if (available < header)
            return 0;
        length = (uint64_t{bytes[2]} << 8) | bytes[3];
    } else if (length == 127) {
        header = 10;
        if (available < header)
            return 0;
        length = 0;
        for (int i = 2; i < 10; ++i)
            length = (length << 8) | bytes[i];
    }
    const bool control = (opcode & 0x08) != 0;
    if (control && (!fin || length > kMaxControlPayload))
        return -1;
    if (!control && opcode != kContinuation && opcode != kText && opcode != kBinary)
        return -1;
    if (control && opcode != kClose && opcode != kPing && opcode != kPong)
        return -1;
    // A continuation needs an open message, and a new text or binary frame needs none open.
    // Control frames pass in both cases.
    if (opcode == kContinuation ? !m_inMessage : (!control && m_inMessage))
        return -1;
    const size_t carried = control ? 0 : m_message.size();
    // Fragments count together: with the limit of 1048576, 1000000 bytes followed by 50000 fail.
    // The first test rejects a huge length before it can overflow the sum. Both come before the
    // wait for the payload, so an oversized frame is refused from its header and not buffered.
    if (length > m_maxMessage || carried + length > m_maxMessage)
        return -1;
    if (available - header < length)
        return 0;
    const std::string payload(m_buffer, m_read + header, static_cast<size_t>(length));
    m_read += header + static_cast<size_t>(length);
    if (control) {
        vqWebSocketMessage::Kind kind = opcode == kClose  ? vqWebSocketMessage::Close
                                        : opcode == kPing ? vqWebSocketMessage::Ping
                                                          : vqWebSocketMessage::Pong;
        // Control frames bypass m_message, so fragments joined so far are kept.
        out->push_back({kind, payload});
        return 1;
    }
    if (opcode != kContinuation) {
        // Only the first fragment names the kind; continuations inherit it.
        m_messageKind = opcode == kText ? vqWebSocketMessage::Text : vqWebSocketMessage::Binary;
        m_inMessage = true;
    }
    m_message += payload;
    if (fin) {
        out->push_back({m_messageKind, std::move(m_message)});
        // A moved-from string has no guaranteed content, and leftovers would enter the next
        // message and count towards its limit.
        m_message.clear();
        m_inMessage = false;
    }
    return 1;
}

std::string vqWebSocketFrameReader::ClientFrame(vqWebSocketMessage::Kind kind, const std::string& payload,
                                                uint32_t maskKey) {
    return EncodeFrame(kind, payload, true, &maskKey);
}

std::string vqWebSocketFrameReader::EncodeFrame(vqWebSocketMessage::Kind kind, const std::string& payload, bool fin,
                                                const uint32_t* maskKey) {
    std::string frame;
    frame.push_back(static_cast<char>((fin ? 0x80 : 0x00) | opcodeOf(kind)));
    const char maskBit = maskKey ? static_cast<char>(0x80) : 0;
    const uint64_t length = payload.size();
    // The shortest form is chosen: 125 bytes fit the first field, 300 are written as 126, 0x01,
    // 0x2C, and 65536 need the 8-byte form.
    if (length < 126) {
        frame.push_back(static_cast<char>(maskBit | length));
    } else if (length <= 0xFFFF) {
        frame.push_back(static_cast<char>(maskBit | 126));
        frame.push_back(static_cast<char>(length >> 8));
        frame.push_back(static_cast<char>(length & 0xFF));
    } else {
        frame.push_back(static_cast<char>(maskBit | 127));
        for (int shift = 56; shift >= 0; shift -= 8)
            frame.push_back(static_cast<char>((length >> shift) & 0xFF));
    }
    if (!maskKey)
        return frame + payload;
    const char mask[4] = {static_cast<char>(*maskKey >> 24), static_cast<char>(*maskKey >> 16),
                          static_cast<char>(*maskKey >> 8), static_cast<char>(*maskKey)};
    frame.append(mask, 4);
    // Masking is an XOR with the four key bytes in turn, so the receiver undoes it with the same
    // step: 0x48 with 0x12 gives 0x5A, and back.
    for (size_t i = 0; i < payload.size(); ++i)
        frame.push_back(static_cast<char>(payload[i] ^ mask[i % 4]));
    return frame;
}
