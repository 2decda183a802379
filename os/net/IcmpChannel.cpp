#include "os/net/IcmpChannel.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace os::net {
namespace {

constexpr uint8_t kEchoReply = 0;
constexpr uint8_t kUnreachable = 3;
constexpr uint8_t kEchoRequest = 8;
constexpr size_t kIcmpHeader = 8;

uint16_t Checksum(const unsigned char* data, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2)
        sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    if (size % 2)
        sum += static_cast<uint32_t>(data[size - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int SystemSocket(int type) {
    return ::socket(AF_INET, type | SOCK_CLOEXEC, IPPROTO_ICMP);
}

uint16_t Read16(const unsigned char* at) {
    return static_cast<uint16_t>(at[0] << 8 | at[1]);
}

}  // namespace

std::unique_ptr<IcmpChannel> IcmpChannel::Open(const SocketOpener& opener) {
    const SocketOpener& open = opener ? opener : SocketOpener(SystemSocket);
    for (const auto& [type, kind] : {std::pair{SOCK_DGRAM, Kind::Datagram}, std::pair{SOCK_RAW, Kind::Raw}}) {
        UniqueFd fd(open(type));
        if (!fd.valid())
            continue;
        const int ttl = kTtl;
        const int on = 1;
        setsockopt(fd.get(), IPPROTO_IP, IP_TTL, &ttl, sizeof ttl);
        setsockopt(fd.get(), IPPROTO_IP, IP_RECVTTL, &on, sizeof on);
        std::unique_ptr<IcmpChannel> channel(new IcmpChannel(std::move(fd), kind));
        channel->id_ = static_cast<uint16_t>(::getpid());
        return channel;
    }
    return nullptr;
}

IcmpChannel::Echo IcmpChannel::Send(const std::string& dottedAddress, uint16_t sequence, int timeoutMs) {
    Echo echo;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (inet_pton(AF_INET, dottedAddress.c_str(), &to.sin_addr) != 1)
        return echo;
    unsigned char packet[kIcmpHeader + kPayloadBytes] = {};
    packet[0] = kEchoRequest;
    packet[4] = static_cast<unsigned char>(id_ >> 8);
    packet[5] = static_cast<unsigned char>(id_);
    packet[6] = static_cast<unsigned char>(sequence >> 8);
    packet[7] = static_cast<unsigned char>(sequence);
    std::memcpy(packet + kIcmpHeader, "date buffer", 11);
    const uint16_t sum = Checksum(packet, sizeof packet);
    packet[2] = static_cast<unsigned char>(sum >> 8);
    packet[3] = static_cast<unsigned char>(sum);
    const int64_t sent = NowMs();
    if (::sendto(fd_.get(), packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) {
        echo.status = errno == ENETUNREACH    ? Status::NetworkUnreachable
                      : errno == EHOSTUNREACH ? Status::HostUnreachable
                                              : Status::Failed;
        return echo;
    }
    const int64_t deadline = sent + timeoutMs;
    for (int64_t now = NowMs(); now < deadline; now = NowMs()) {
        pollfd wait{fd_.get(), POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(deadline - now)) <= 0)
            break;
        unsigned char reply[1500];
        unsigned char control[64];
        iovec part{reply, sizeof reply};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t got = ::recvmsg(fd_.get(), &message, 0);
        if (got <= 0)
            continue;
        int ttl = 0;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL && c->cmsg_len >= CMSG_LEN(sizeof(int)))
                std::memcpy(&ttl, CMSG_DATA(c), sizeof ttl);
        }
        int bytes = 0;
        const std::optional<Status> status = Match(reply, static_cast<size_t>(got), sequence, &ttl, &bytes);
        if (!status)
            continue;
        echo.status = *status;
        echo.ttl = ttl;
        echo.bytes = bytes;
        echo.rttMs = static_cast<int>(NowMs() - sent);
        return echo;
    }
    echo.status = Status::TimedOut;
    return echo;
}

std::optional<IcmpChannel::Status> IcmpChannel::Match(const unsigned char* data, size_t size,
                                                      uint16_t sequence, int* ttl, int* bytes) const {
    // A raw socket hands over the IP header too; a datagram socket only the ICMP message.
    if (kind_ == Kind::Raw) {
        if (size < 20)
            return std::nullopt;
        const size_t header = static_cast<size_t>(data[0] & 0x0F) * 4;
        if (header < 20 || size < header)
            return std::nullopt;
        *ttl = data[8];
        data += header;
        size -= header;
    }
    if (size < kIcmpHeader)
        return std::nullopt;
    // The datagram socket's kernel owns the echo id: only the sequence tells the echoes apart there.
    const bool ours = kind_ == Kind::Datagram || Read16(data + 4) == id_;
    if (data[0] == kEchoReply && ours && Read16(data + 6) == sequence) {
        *bytes = static_cast<int>(size - kIcmpHeader);
        return Status::Reply;
    }
    // An unreachable report quotes the IP header and the first 8 bytes of our echo.
    if (data[0] == kUnreachable && size >= kIcmpHeader + 20 + kIcmpHeader) {
        const unsigned char* quoted = data + kIcmpHeader;
        const size_t header = static_cast<size_t>(quoted[0] & 0x0F) * 4;
        if (header < 20 || size < kIcmpHeader + header + kIcmpHeader)
            return std::nullopt;
        const unsigned char* echo = quoted + header;
        if (echo[0] != kEchoRequest || Read16(echo + 6) != sequence)
            return std::nullopt;
        return data[1] == 0 ? Status::NetworkUnreachable : Status::HostUnreachable;
    }
    return std::nullopt;
}

std::optional<std::string> ResolveIPv4(const std::string& name) {
    if (name.empty() || name.size() > 255)
        return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof text);
    freeaddrinfo(found);
    return std::string(text);
}

}  // namespace os::net
