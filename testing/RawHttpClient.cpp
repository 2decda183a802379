/*
 * Speaks HTTP/1.1 over a blocking IPv4 socket, so a test controls the request bytes itself. The
 * constructor binds and connects, and connected() tells whether both worked. receive() collects
 * socket bytes in pending_ and cuts one answer off its front; bytes of a following answer stay
 * there for the next call, and readable() counts them too. endedByServer() bypasses pending_ and
 * discards what it reads, so call it after the last receive().
 */
#include "testing/RawHttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vqtest {
namespace {

constexpr int kGuardMs = 5000;

}  // namespace

RawHttpClient::RawHttpClient(int port, const char* from) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    timeval guard{kGuardMs / 1000, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &guard, sizeof guard);
    // The port stays 0, so the kernel picks a free one and only the source address is fixed.
    sockaddr_in source{};
    source.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &source.sin_addr);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    connected_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
                 ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

RawHttpClient::~RawHttpClient() {
    ::close(fd_);
}

bool RawHttpClient::send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
        // peer into an error return instead of a SIGPIPE that would kill the test process.
        const ssize_t sent = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        done += static_cast<size_t>(sent);
    }
    return true;
}

bool RawHttpClient::readable(int ms) {
    pollfd watched{fd_, POLLIN, 0};
    return !pending_.empty() || ::poll(&watched, 1, ms) > 0;
}

RawHttpClient::Answer RawHttpClient::receive() {
    Answer answer;
    size_t headEnd = std::string::npos;
    size_t bodyBytes = 0;
    char buffer[16384];
    for (;;) {
        if (headEnd == std::string::npos && (headEnd = pending_.find("\r\n\r\n")) != std::string::npos) {
            // In "HTTP/1.1 200 OK" the code starts at offset 9.
            answer.status = pending_.rfind("HTTP/1.", 0) == 0 ? std::atoi(pending_.c_str() + 9) : 0;
            const size_t length = pending_.find("\r\nContent-Length: ");
            // A missing header gives npos, which is not below headEnd, so the body counts as
            // empty; a match inside the body is ruled out the same way. 18 is the length of the
            // searched text.
            bodyBytes = length < headEnd ? std::strtoul(pending_.c_str() + length + 18, nullptr, 10) : 0;
            headEnd += 4;
        }
        if (headEnd != std::string::npos && pending_.size() >= headEnd + bodyBytes) {
            answer.body = pending_.substr(headEnd, bodyBytes);
            pending_.erase(0, headEnd + bodyBytes);
            return answer;
        }
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0)
            return Answer{};
        pending_.append(buffer, static_cast<size_t>(got));
    }
}

bool RawHttpClient::endedByServer() {
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got == 0 || (got < 0 && errno == ECONNRESET))
            return true;
        // A receive timeout lands here: the connection is still open.
        if (got < 0)
            return false;
    }
}

std::string PlainGet(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

}  // namespace vqtest
