#pragma once

#include "base/vqStreamConnect.h"
#include "runtime/websocket/vqWebSocketFrames.h"

#include <cstddef>
#include <string>
#include <vector>

// A WebSocket client (RFC 6455) for "wss://" URLs, and "ws://" ones only when plain connections are
// allowed: the upgrade is checked against its key, client frames are masked, pings are answered and a
// close from the server ends the connection. One thread at a time.
class vqWebSocket {
public:
    struct Options {
        int timeoutMillis = 5000;  // for connecting and shaking hands, and for each send
        bool allowPlain = false;
        std::string caFile;  // trusted instead of the system's CAs (tests)
    };
    static constexpr size_t kMaxHandshakeBytes = 8192;

    bool Connect(const std::string& url, const Options& options);
    bool SendText(const std::string& text);
    bool SendBinary(const void* data, size_t size);
    // Waits up to waitMillis for traffic; the text and binary messages that came are appended. False once
    // the connection is closed or broken.
    bool Poll(int waitMillis, std::vector<vqWebSocketMessage>* messages);
    void Close();
    bool IsOpen() const { return m_stream.IsOpen(); }

    // The Sec-WebSocket-Accept value the server must answer for a key.
    static std::string AcceptFor(const std::string& key);

private:
    bool Send(vqWebSocketMessage::Kind kind, const std::string& payload);
    bool Handshake(const std::string& host, const std::string& path);

    vqStreamConnect m_stream;
    vqWebSocketFrameReader m_reader;
    int m_timeoutMillis = 5000;
};
