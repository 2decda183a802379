#pragma once

#include "os/UniqueFd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace os::net {

// ICMP echoes to IPv4 hosts: an unprivileged datagram socket where the system allows it
// ("net.ipv4.ping_group_range"), else a raw socket (root or CAP_NET_RAW). Replies that are short, foreign
// or for another echo are skipped.
class IcmpChannel {
public:
    enum class Kind { Datagram, Raw };
    enum class Status { Reply, NetworkUnreachable, HostUnreachable, TimedOut, Failed };
    struct Echo {
        Status status = Status::Failed;
        int bytes = 0;
        int ttl = 0;
        int rttMs = 0;
    };
    static constexpr int kTtl = 64;
    static constexpr int kPayloadBytes = 32;
    // Makes the socket of that type (SOCK_DGRAM or SOCK_RAW) for ICMP; -1 when the system refuses.
    using SocketOpener = std::function<int(int type)>;

    // Null when neither kind of socket opens.
    static std::unique_ptr<IcmpChannel> Open(const SocketOpener& opener = {});
    Kind kind() const { return kind_; }
    Echo Send(const std::string& dottedAddress, uint16_t sequence, int timeoutMs);

private:
    IcmpChannel(UniqueFd fd, Kind kind) : fd_(std::move(fd)), kind_(kind) {}
    // The echo reply or error for this sequence in a received packet, or none.
    std::optional<Status> Match(const unsigned char* data, size_t size, uint16_t sequence, int* ttl,
                                int* bytes) const;

    UniqueFd fd_;
    Kind kind_;
    uint16_t id_ = 0;
};

// The first IPv4 address of a name, dotted; none when it does not resolve.
std::optional<std::string> ResolveIPv4(const std::string& name);

}  // namespace os::net
