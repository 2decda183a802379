/*
 * Runs a small WebSocket peer on one background thread, which the constructor starts only once the
 * listening socket is ready. Serve accepts a client and hands it to Talk, which reads the HTTP
 * request head, answers it, then cuts the byte stream into frames, joins fragments into messages
 * and sends replies. The test's thread and the server thread share the recorded messages, the last
 * request head, the reply function and the upgrade status, all under lock_. changed_ wakes the
 * waiting methods after each recorded message.
 */
#include "testing/FakeWebSocketServer.h"

#include "runtime/websocket/vqWebSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace vqtest {
namespace {

bool sendAll(int socket, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, so the loop goes on from where it stopped.
        // MSG_NOSIGNAL turns a write to a closed connection into an error here instead of a
        // SIGPIPE that would end the test process.
        ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// One masked client frame from the front of buffer; false while it is incomplete.
bool takeClientFrame(std::string* buffer, vqWebSocketMessage* out, bool* fin, int* opcode) {
    if (buffer->size() < 2)
        return false;
    // Unsigned, so that bytes from 0x80 up don't turn negative in the length arithmetic.
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer->data());
    *fin = (bytes[0] & 0x80) != 0;
    *opcode = bytes[0] & 0x0F;
    uint64_t length = bytes[1] & 0x7F;
    size_t header = 2;
    if (length == 126) {
        header = 4;
        if (buffer->size() < header)
            return false;
        // Big-endian: bytes 0x01 0x2C give 300. With the 4 mask bytes the header is then 8 long,
        // so the frame is taken once 308 bytes are buffered.
        length = (uint64_t{bytes[2]} << 8) | bytes[3];
    } else if (length == 127) {
        header = 10;
        if (buffer->size() < header)
            return false;
        length = 0;
        for (int i = 2; i < 10; ++i)
            length = (length << 8) | bytes[i];
    }
    const bool masked = (bytes[1] & 0x80) != 0;
    const size_t maskAt = header;
    if (masked)
        header += 4;
    if (buffer->size() < header + length)
        return false;
    std::string payload = buffer->substr(header, static_cast<size_t>(length));
    for (size_t i = 0; masked && i < payload.size(); ++i)
        payload[i] = static_cast<char>(payload[i] ^ (*buffer)[maskAt + i % 4]);
    // Only a whole frame is removed; until then the buffer stays untouched and the next call
    // parses it again from the start.
    buffer->erase(0, header + static_cast<size_t>(length));
    out->payload = std::move(payload);
    return true;
}

}  // namespace

FakeWebSocketServer::FakeWebSocketServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 lets the system choose a free port, which getsockname reads back. On failure no
    // thread starts and port() stays 0.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 4) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread(&FakeWebSocketServer::Serve, this);
}

FakeWebSocketServer::~FakeWebSocketServer() {
    stopping_ = true;
    // The thread must end before the listener is closed, as Serve still polls it. Its waits for
    // input last 20 ms at a time, so it soon sees stopping_.
    if (thread_.joinable())
        thread_.join();
    if (listener_ >= 0)
        ::close(listener_);
}

std::string FakeWebSocketServer::url(const std::string& path) const {
    return "ws://127.0.0.1:" + std::to_string(port_) + path;
}

void FakeWebSocketServer::onMessage(Reply reply) {
    std::lock_guard<std::mutex> hold(lock_);
    reply_ = std::move(reply);
}

void FakeWebSocketServer::answerUpgradeWith(int status) {
    std::lock_guard<std::mutex> hold(lock_);
    upgradeStatus_ = status;
}

std::vector<vqWebSocketMessage> FakeWebSocketServer::received() const {
    std::lock_guard<std::mutex> hold(lock_);
    return received_;
}

std::string FakeWebSocketServer::lastRequestHead() const {
    std::lock_guard<std::mutex> hold(lock_);
    return head_;
}

bool FakeWebSocketServer::waitForMessages(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> hold(lock_);
    // Counts everything recorded since construction, pongs included; messages that came before the
    // call count too. False on timeout.
    return changed_.wait_for(hold, timeout, [&] { return received_.size() >= count; });
}

bool FakeWebSocketServer::waitForPong(std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> hold(lock_);
    return changed_.wait_for(hold, timeout, [&] {
        for (const vqWebSocketMessage& message : received_)
            if (message.kind == vqWebSocketMessage::Pong)
                return true;
        return false;
    });
}

std::string FakeWebSocketServer::Frame(vqWebSocketMessage::Kind kind, const std::string& payload, bool fin) {
    return vqWebSocketFrameReader::EncodeFrame(kind, payload, fin, nullptr);
}

void FakeWebSocketServer::Serve() {
    while (!stopping_) {
        pollfd watched{listener_, POLLIN, 0};
        if (::poll(&watched, 1, 20) <= 0)
            continue;
        int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            continue;
        Talk(client);
        ::close(client);
    }
}

void FakeWebSocketServer::Talk(int client) {
    std::string buffer;
    char chunk[4096];
    // Appends the next bytes to buffer; false when the client closed, the read failed or the
    // server is stopping, which ends Talk.
    auto readMore = [&] {
        pollfd watched{client, POLLIN, 0};
        while (!stopping_) {
            if (::poll(&watched, 1, 20) > 0) {
                ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
                if (n <= 0)
                    return false;
                buffer.append(chunk, static_cast<size_t>(n));
                return true;
            }
        }
        return false;
    };
    size_t end = std::string::npos;
    while ((end = buffer.find("\r\n\r\n")) == std::string::npos)
        if (!readMore())
            return;
    // Keeps the last header line's CRLF, so the search for the key's line end succeeds even when
    // the key comes last. Bytes after the blank line stay in buffer as the first frames.
    const std::string head = buffer.substr(0, end + 2);
    buffer.erase(0, end + 4);
    std::string key;
    if (size_t at = head.find("Sec-WebSocket-Key: "); at != std::string::npos)
        key = head.substr(at + 19, head.find("\r\n", at) - at - 19);
    int status = 101;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Stored before the answer goes out, so a client that has its answer can rely on
        // lastRequestHead().
        head_ = head;
        status = upgradeStatus_;
    }
    if (status != 101) {
        sendAll(client, "HTTP/1.1 " + std::to_string(status) + " No\r\nContent-Length: 0\r\n\r\n");
        return;
    }
    if (!sendAll(client, "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                         "Sec-WebSocket-Accept: " +
                             vqWebSocket::AcceptFor(key) + "\r\n\r\n"))
        return;
    std::string message;
    int messageOpcode = 0;
    while (!stopping_) {
        vqWebSocketMessage frame;
        bool fin = false;
        int opcode = 0;
        // One read can bring several frames, so more is read only when no whole frame is left.
        if (!takeClientFrame(&buffer, &frame, &fin, &opcode)) {
            if (!readMore())
                return;
            continue;
        }
        if (opcode == 0x8)
            return;
        if (opcode == 0xA) {
            std::lock_guard<std::mutex> hold(lock_);
            received_.push_back({vqWebSocketMessage::Pong, frame.payload});
            changed_.notify_all();
            continue;
        }
        // Other control frames, pings among them, are dropped without a reply and leave a
        // half-gathered message alone.
        if (opcode >= 0x8)
            continue;
        // A continuation frame has opcode 0, so the kind comes from the first fragment: text "ab"
        // without fin, then a continuation "cd" with fin, make one Text "abcd".
        if (opcode != 0x0)
            messageOpcode = opcode;
        message += frame.payload;
        if (!fin)
            continue;
        vqWebSocketMessage whole{messageOpcode == 0x1 ? vqWebSocketMessage::Text : vqWebSocketMessage::Binary,
                                 std::move(message)};
        // A moved-from string has unspecified content; the next message must start empty.
        message.clear();
        Reply reply;
        {
            std::lock_guard<std::mutex> hold(lock_);
            received_.push_back(whole);
            // The copy is called after the lock is released, so a reply function may itself call
            // received() or onMessage() without deadlock.
            reply = reply_;
        }
        changed_.notify_all();
        if (reply && !sendAll(client, reply(whole)))
            return;
    }
}

}  // namespace vqtest
