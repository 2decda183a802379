#include "runtime/im/CBSDSocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

bool setTimeval(int handle, int option, int ms) {
    timeval value{};
    value.tv_sec = ms / 1000;
    value.tv_usec = (ms % 1000) * 1000;
    return ::setsockopt(handle, SOL_SOCKET, option, &value, sizeof(value)) == 0;
}

bool setInt(int handle, int level, int option, int value) {
    return ::setsockopt(handle, level, option, &value, sizeof(value)) == 0;
}

}  // namespace

CBSDSocket::~CBSDSocket() {
    Close();
}

int CBSDSocket::GetHandle() const {
    std::lock_guard<std::mutex> guard(m_handleLock);
    return m_handle;
}

void CBSDSocket::SetHandle(int handle) {
    std::lock_guard<std::mutex> guard(m_handleLock);
    m_handle = handle;
}

bool CBSDSocket::Attach(int handle) {
    Close();
    SetHandle(handle);
    return true;
}

bool CBSDSocket::Create(int type, int protocol) {
    Close();
    int handle = ::socket(AF_INET, type | SOCK_CLOEXEC, protocol);
    if (handle == -1)
        return false;
    SetHandle(handle);
    ApplyTimeout();
    return true;
}

bool CBSDSocket::CreateBroadcastUdp() {
    if (!Create(SOCK_DGRAM, 0))
        return false;
    return setInt(GetHandle(), SOL_SOCKET, SO_BROADCAST, 1);
}

bool CBSDSocket::ResolveHost(const char* host, int port) {
    if (!host || !*host || port <= 0 || port > 65535)
        return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return false;
    m_address = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    m_address.sin_port = htons(static_cast<uint16_t>(port));
    ::freeaddrinfo(found);
    return true;
}

bool CBSDSocket::Bind(int port) {
    int handle = GetHandle();
    setInt(handle, SOL_SOCKET, SO_REUSEADDR, 1);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(static_cast<uint16_t>(port));
    return ::bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) == 0;
}

// The send time-out bounds the connect as well, so an unreachable server costs at most that long.
bool CBSDSocket::Connect(const sockaddr* address, socklen_t length) {
    int handle = GetHandle();
    if (handle == -1 || ::connect(handle, address, length) != 0)
        return false;
    setInt(handle, SOL_SOCKET, SO_SNDBUF, kBufferSize);
    setInt(handle, SOL_SOCKET, SO_RCVBUF, kBufferSize);
    return true;
}

bool CBSDSocket::Listen(int backlog) {
    return ::listen(GetHandle(), backlog) == 0;
}

bool CBSDSocket::ConnectHost(int type, const char* host, int port, int protocol) {
    if (!ResolveHost(host, port) || !Create(type, protocol))
        return false;
    return Connect(reinterpret_cast<const sockaddr*>(&m_address), sizeof(m_address));
}

bool CBSDSocket::StartServer(int port) {
    if (!Create(SOCK_STREAM, 0) || !Bind(port) || !Listen(5))
        return false;
    return ApplyTimeout();
}

bool CBSDSocket::Accept(int* handle, std::string* address) {
    sockaddr_in peer{};
    socklen_t length = sizeof(peer);
    int accepted = ::accept4(GetHandle(), reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    if (accepted == -1)
        return false;
    *handle = accepted;
    if (address) {
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof(text));
        *address = text;
    }
    return true;
}

bool CBSDSocket::AcceptInto(CBSDSocket* other, std::string* address) {
    int handle = -1;
    if (!other || !Accept(&handle, address))
        return false;
    return other->Attach(handle);
}

int CBSDSocket::Send(const void* data, int length, int flags) {
    if (length <= 0)
        return 0;
    int handle = GetHandle();
    const char* next = static_cast<const char*>(data);
    int left = length;
    while (left > 0) {
        ssize_t sent = ::send(handle, next, static_cast<size_t>(left), flags | MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return -1;
        next += sent;
        left -= static_cast<int>(sent);
    }
    return length;
}

int CBSDSocket::Receive(void* buffer, int size, int flags) {
    for (;;) {
        ssize_t got = ::recv(GetHandle(), buffer, static_cast<size_t>(size), flags);
        if (got < 0 && errno == EINTR)
            continue;
        return got < 0 ? -1 : static_cast<int>(got);
    }
}

int CBSDSocket::Close() {
    std::lock_guard<std::mutex> guard(m_handleLock);
    if (m_handle == -1)
        return 0;
    int result = ::close(m_handle);
    m_handle = -1;
    return result;
}

bool CBSDSocket::SendToText(const void* data, int length, const char* address, int port) {
    in_addr parsed{};
    if (!address)
        parsed.s_addr = htonl(INADDR_BROADCAST);
    else if (::inet_pton(AF_INET, address, &parsed) != 1)
        return false;
    return SendTo(data, length, ntohl(parsed.s_addr), port);
}

bool CBSDSocket::SendTo(const void* data, int length, uint32_t address, int port) {
    if (!IsOpen())
        return false;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(address);
    target.sin_port = htons(static_cast<uint16_t>(port));
    return SendToAddress(data, length, target);
}

bool CBSDSocket::SendToAddress(const void* data, int length, const sockaddr_in& address) {
    ssize_t sent = ::sendto(GetHandle(), data, static_cast<size_t>(length), MSG_NOSIGNAL,
                            reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    return sent == length;
}

int CBSDSocket::SetTimeout(int seconds) {
    m_nTimeout = seconds;
    return ApplyTimeout() ? 0 : -1;
}

bool CBSDSocket::ApplyTimeout() {
    int handle = GetHandle();
    if (handle == -1)
        return true;
    return setTimeval(handle, SO_SNDTIMEO, m_nTimeout / 2 * 1000) &&
           setTimeval(handle, SO_RCVTIMEO, m_nTimeout * 1000);
}

void CBSDSocket::Shutdown() {
    std::lock_guard<std::mutex> guard(m_handleLock);
    if (m_handle != -1)
        ::shutdown(m_handle, SHUT_RDWR);
}

int CBSDSocket::GetReadableSize() const {
    int count = 0;
    if (::ioctl(GetHandle(), FIONREAD, &count) != 0)
        return -1;
    return count;
}
