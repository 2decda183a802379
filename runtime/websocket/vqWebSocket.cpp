/*
 * Opens a WebSocket over a TLS or plain stream and exchanges whole messages on it. Connect checks
 * the URL, opens the stream and lets Handshake upgrade it; from then on Poll passes received bytes
 * to the frame reader and answers control frames itself, while each outgoing frame goes through
 * Send. The reader and the stream are shared state: bytes must reach the reader in arrival order.
 * A failed send, a bad frame or a close from the server closes the stream, and IsOpen reports that
 * from then on.
 */
#include "runtime/websocket/vqWebSocket.h"

#include "base/vqBase64.h"
#include "base/vqDigest.h"

#include <strings.h>

#include <cstdlib>
#include <random>

namespace {

constexpr const char* kAcceptGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

uint32_t randomWord() {
    // One device for each thread, so concurrent callers need no lock.
    static thread_local std::random_device source;
    return source();
}

std::string base64Of(const unsigned char* bytes, int size) {
    // Goes in as the number of bytes and is read back as the length of the text. The text is
    // released with free, so it must not be deleted.
    int length = size;
    char* text = vq_base64_encode(bytes, &length);
    std::string encoded = text ? std::string(text, static_cast<size_t>(length)) : std::string();
    std::free(text);
    return encoded;
}

// The value of a header line of the response; empty without one.
std::string headerValue(const std::string& head, const char* name) {
    // The search begins at the first line break, which skips the status line.
    size_t start = head.find("\r\n");
    const size_t nameLength = std::string(name).size();
    while (start != std::string::npos && start + 2 < head.size()) {
        start += 2;
        size_t end = head.find("\r\n", start);
        const std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The colon must stand right after the name, so a longer header that merely begins with it
        // does not match. Header names are compared without regard to case, as HTTP requires.
        if (line.size() > nameLength && line[nameLength] == ':' && strncasecmp(line.c_str(), name, nameLength) == 0) {
            size_t value = line.find_first_not_of(" \t", nameLength + 1);
            size_t last = line.find_last_not_of(" \t");
            return value == std::string::npos ? std::string() : line.substr(value, last - value + 1);
        }
        start = end;
    }
    return std::string();
}

}  // namespace

std::string vqWebSocket::AcceptFor(const std::string& key) {
    const std::string joined = key + kAcceptGuid;
    char hex[41] = {0};
    vq_sha1_hex(joined.data(), static_cast<int>(joined.size()), hex);
    unsigned char digest[20];
    // Two hex digits make one byte: "b3" becomes 179. The accept value is the base64 of these 20
    // raw bytes, not of the hex text.
    for (int i = 0; i < 20; ++i)
        digest[i] = static_cast<unsigned char>(std::strtoul(std::string(hex + 2 * i, 2).c_str(), nullptr, 16));
    return base64Of(digest, 20);
}

bool vqWebSocket::Connect(const std::string& url, const Options& options) {
    Close();
    // A reader that failed stays failed, and a half-received frame would be joined to the new
    // connection's bytes, so each connection starts with a new one.
    m_reader = vqWebSocketFrameReader();
    m_timeoutMillis = options.timeoutMillis;
    const bool secure = url.rfind("wss://", 0) == 0;
    const bool plain = url.rfind("ws://", 0) == 0;
    if (!secure && !(plain && options.allowPlain))
        return false;
    // Cuts off the 6 characters of the secure scheme or the 5 of the plain one. A rest of
    // "host:8443/chat" then splits into "host:8443" and "/chat"; without a slash the path is "/".
    const std::string rest = url.substr(secure ? 6 : 5);
    const size_t slash = rest.find('/');
    const std::string host = rest.substr(0, slash);
    const std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
    if (host.empty() || host.find_first_of("@?#") != std::string::npos)
        return false;
    m_stream.SetCaFile(options.caFile);
    // The stream is given only the host; the path is sent later, in the upgrade request.
    if (!m_stream.Open((secure ? "https://" : "http://") + host + "/", options.timeoutMillis))
        return false;
    if (!Handshake(host, path)) {
        m_stream.Close();
        return false;
    }
    return true;
}

bool vqWebSocket::Handshake(const std::string& host, const std::string& path) {
    unsigned char nonce[16];
    for (int i = 0; i < 16; i += 4) {
        const uint32_t word = randomWord();
        // Each random word fills four bytes, low byte first, so four words make the 16-byte nonce.
        for (int j = 0; j < 4; ++j)
            nonce[i + j] = static_cast<unsigned char>(word >> (8 * j));
    }
    const std::string key = base64Of(nonce, 16);
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: " + host +
                                "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key +
                                "\r\nSec-WebSocket-Version: 13\r\n\r\n";
    if (!m_stream.SendAll(request.data(), request.size(), m_timeoutMillis))
        return false;
    std::string head;
    char buffer[1024];
    size_t end = std::string::npos;
    // The reply may arrive in pieces, and the blank line may be split between two reads, so the
    // whole head is searched again each time.
    while ((end = head.find("\r\n\r\n")) == std::string::npos) {
        // Tested before a read, so the head can reach 8192 + 1024 = 9216 bytes before it is
        // refused.
        if (head.size() > kMaxHandshakeBytes)
            return false;
        const long received = m_stream.Receive(buffer, sizeof buffer, m_timeoutMillis);
        // A result of 0, which Poll treats as a quiet wait, ends the handshake here.
        if (received <= 0)
            return false;
        head.append(buffer, static_cast<size_t>(received));
    }
    const std::string rest = head.substr(end + 4);
    // Keeps the line break of the last header and drops the blank line, so headerValue sees
    // terminated lines only.
    head.resize(end + 2);
    if (head.rfind("HTTP/1.1 101", 0) != 0 || headerValue(head, "Sec-WebSocket-Accept") != AcceptFor(key))
        return false;
    std::vector<vqWebSocketMessage> early;
    return rest.empty() || m_reader.Feed(rest.data(), rest.size(), &early);
}

bool vqWebSocket::Send(vqWebSocketMessage::Kind kind, const std::string& payload) {
    const std::string frame = vqWebSocketFrameReader::ClientFrame(kind, payload, randomWord());
    if (m_stream.SendAll(frame.data(), frame.size(), m_timeoutMillis))
        return true;
    // Part of the frame may already be on the wire, and a later frame would be read as its
    // remainder, so the connection cannot go on.
    m_stream.Close();
    return false;
}

bool vqWebSocket::SendText(const std::string& text) {
    return IsOpen() && Send(vqWebSocketMessage::Text, text);
}

bool vqWebSocket::SendBinary(const void* data, size_t size) {
    return IsOpen() && Send(vqWebSocketMessage::Binary, std::string(static_cast<const char*>(data), size));
}

bool vqWebSocket::Poll(int waitMillis, std::vector<vqWebSocketMessage>* messages) {
    if (!IsOpen())
        return false;
    char buffer[16384];
    const long received = m_stream.Receive(buffer, sizeof buffer, waitMillis);
    if (received == 0)
        return true;
    std::vector<vqWebSocketMessage> frames;
    // The sign is tested first, so a negative result is never cast to a huge size.
    if (received < 0 || !m_reader.Feed(buffer, static_cast<size_t>(received), &frames)) {
        m_stream.Close();
        return false;
    }
    for (vqWebSocketMessage& frame : frames) {
        if (frame.kind == vqWebSocketMessage::Ping) {
            // The pong returns the ping's payload, which the reader has limited to 125 bytes, so
            // it fits a control frame too.
            Send(vqWebSocketMessage::Pong, frame.payload);
        } else if (frame.kind == vqWebSocketMessage::Close) {
            // Messages that came before the close are already in the caller's list, so the list
            // can have grown even though the result is false. Frames after the close are dropped.
            Send(vqWebSocketMessage::Close, std::string());
            m_stream.Close();
            return false;
        } else if (frame.kind != vqWebSocketMessage::Pong) {
            messages->push_back(std::move(frame));
        }
    }
    // False here means that sending a pong failed and closed the stream.
    return IsOpen();
}

// Sends a close frame when open and does not wait for the server's answer. Connect also calls this
// on an object that was never opened.
void vqWebSocket::Close() {
    if (IsOpen())
        Send(vqWebSocketMessage::Close, std::string());
    m_stream.Close();
}
