#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// An HTTP/1.1 listener on a loopback address that slow or flooding clients cannot stall. A few event-loop
// threads serve every connection, so a client that is slow to send, or idles between requests, holds no
// worker; each request head must arrive whole within a deadline (the connection is cut otherwise) and
// within a size and a line count (431 otherwise); each client address has a cap on open connections; a
// body is read up to a limit (413 beyond it) before the handler sees the request. A 200 reply is cut to
// the one byte range a request asks for (206, or 416 when it lies beyond the end). The handler runs on
// those threads and may be called from several at once.
class vqBoundedHttpServer {
public:
    struct Limits {
        size_t headBytes = 32 * 1024;
        size_t headLines = 100;
        // From the connection's start, or the end of its previous request, to the head's end.
        int headMs = 10000;
        // A connection that sends or takes nothing for this long is closed (a stalled body or reader).
        unsigned idleSeconds = 30;
        size_t bodyBytes = 1024 * 1024;
        unsigned connectionsPerAddress = 64;
        unsigned connections = 900;
        unsigned threads = 4;
    };
    using NameValues = std::vector<std::pair<std::string, std::string>>;

    struct Request {
        std::string method;
        std::string target;  // path and query as on the request line
        std::string path;    // the target's path, percent-decoded
        NameValues headers;
        std::string body;
        // The client's IPv4 address ("127.0.0.1").
        std::string remoteAddress;

        // The first header of that name in any case; "" without one.
        std::string header(const std::string& name) const;
    };

    struct Reply {
        int status = 200;
        std::string contentType = "text/plain";
        std::string body;
        NameValues headers;
        // When set, the body is streamSize bytes read in pieces: up to length bytes at offset into out,
        // returning how many were read (0 or less when the source failed).
        int64_t streamSize = 0;
        std::function<int64_t(int64_t offset, size_t length, char* out)> stream;
    };
    using Handler = std::function<Reply(const Request&)>;

    vqBoundedHttpServer(Limits limits, Handler handler);
    ~vqBoundedHttpServer();
    vqBoundedHttpServer(const vqBoundedHttpServer&) = delete;
    vqBoundedHttpServer& operator=(const vqBoundedHttpServer&) = delete;

    // Binds host (an IPv4 address or "localhost") at port (0: a free one) with only the address reusable;
    // false when it cannot. A second bind replaces the first socket.
    bool bind(const std::string& host, int port);
    // Serves on the bound socket until stop; false when it cannot.
    bool start();
    // Closes the listener and every connection; a request under way is answered first.
    void stop();
    // The bound port; 0 before a bind.
    int port() const { return port_; }

private:
    class Impl;
    void closeSocket();

    const Limits limits_;
    const Handler handler_;
    std::unique_ptr<Impl> impl_;
    int socket_ = -1;
    int port_ = 0;
};
