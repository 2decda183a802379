#pragma once

#include <string>

namespace vqtest {

// One bare connection to a loopback HTTP server, for tests that drive it as a hostile client would: it
// connects from the loopback address the test names, sends exactly what the test gives, and reads one
// answer. Every read is guarded by five seconds: a guard against a fault, never a timing.
class RawHttpClient {
public:
    struct Answer {
        int status = 0;  // 0: the connection ended without an answer
        std::string body;
    };

    explicit RawHttpClient(int port, const char* from = "127.0.0.1");
    ~RawHttpClient();
    RawHttpClient(const RawHttpClient&) = delete;
    RawHttpClient& operator=(const RawHttpClient&) = delete;

    bool connected() const { return connected_; }
    // False once the server takes no more.
    bool send(const std::string& bytes);
    // Whether an answer or the connection's end is there to read, waiting at most ms.
    bool readable(int ms);
    // One answer with a Content-Length body.
    Answer receive();
    // True when the server ends the connection (with or without an answer) within the guard.
    bool endedByServer();

private:
    int fd_;
    bool connected_ = false;
    std::string pending_;
};

// "GET <target> HTTP/1.1" with a Host header and nothing else.
std::string PlainGet(const std::string& target);

}  // namespace vqtest
