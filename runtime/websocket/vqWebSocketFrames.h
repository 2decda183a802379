#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One message of a WebSocket connection, as the server sent it.
struct vqWebSocketMessage {
    enum Kind { Text, Binary, Ping, Pong, Close };
    Kind kind = Text;
    std::string payload;
};

// Reads the frames a server sends (RFC 6455): fragments are joined into their message, control frames
// may come between them. Anything the protocol forbids fails the stream for good: masked or reserved
// bits, unknown opcodes, fragmented or oversized control frames, a continuation without a message, a
// message above the limit.
class vqWebSocketFrameReader {
public:
    static constexpr size_t kDefaultMaxMessage = 1 << 20;

    explicit vqWebSocketFrameReader(size_t maxMessage = kDefaultMaxMessage) : m_maxMessage(maxMessage) {}

    // Appends bytes and moves every whole message to out; false once the stream failed.
    bool Feed(const void* data, size_t size, std::vector<vqWebSocketMessage>* out);
    bool Failed() const { return m_failed; }

    // A client's frame, masked with the key (FIN set).
    static std::string ClientFrame(vqWebSocketMessage::Kind kind, const std::string& payload, uint32_t maskKey);
    // A frame as written, masked only when a key is given (servers send unmasked frames).
    static std::string EncodeFrame(vqWebSocketMessage::Kind kind, const std::string& payload, bool fin,
                                   const uint32_t* maskKey);

private:
    // 1 a frame was taken, 0 more bytes are needed, -1 the stream is bad.
    int TakeFrame(std::vector<vqWebSocketMessage>* out);

    std::string m_buffer;
    size_t m_read = 0;
    std::string m_message;
    bool m_inMessage = false;
    vqWebSocketMessage::Kind m_messageKind = vqWebSocketMessage::Text;
    size_t m_maxMessage;
    bool m_failed = false;
};
