#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vqtest {

// A loopback classroom relay for tests (port 0 on 127.0.0.1): it reads the PC's frames (a 4-byte
// big-endian length, then JSON text) and records each text, and lets the test announce phones, send
// their messages, close them, send raw bytes, and cut the connection between frames or inside a body.
// One PC connection at a time; a new one replaces the old.
class FakeRelayServer {
public:
    FakeRelayServer();
    ~FakeRelayServer();
    FakeRelayServer(const FakeRelayServer&) = delete;
    FakeRelayServer& operator=(const FakeRelayServer&) = delete;

    int port() const { return port_; }

    // Envelopes to the newest connection.
    bool announcePhone(const std::string& clientId);
    // `message` is the application message's JSON text, sent as the "msg" string.
    bool sendFromPhone(const std::string& clientId, const std::string& message);
    bool closePhone(const std::string& clientId);
    bool sendText(const std::string& text);
    bool sendRaw(const std::string& bytes);
    // Closes the connection after the frames sent so far.
    void cutBetweenFrames();
    // Sends a length word for `length` bytes and only half of them, then closes.
    void cutInsideBody(uint32_t length);

    // Bounded waits (five seconds): a guard against a fault, never a timing.
    bool waitFor(const std::function<bool(const std::vector<std::string>&)>& condition);
    // Until that many received texts contain the piece.
    bool waitForText(const std::string& piece, size_t count);
    bool waitForConnections(int count);

    std::vector<std::string> texts();
    // The "msg" texts of every "sendtoc" received, in order.
    std::vector<std::string> sentMessages();
    // The same of recorded texts (inside waitFor's condition, which holds the server's lock).
    static std::vector<std::string> messagesIn(const std::vector<std::string>& texts);
    int connections();

    static std::string frame(const std::string& text);

private:
    void acceptLoop();
    void readLoop(int handle);
    bool sendBytes(const std::string& bytes);

    int listener_ = -1;
    int port_ = 0;
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::string> texts_;
    int connection_ = -1;
    int connections_ = 0;
    bool stopping_ = false;
    std::thread acceptThread_;
    std::vector<std::thread> readers_;
};

}  // namespace vqtest
