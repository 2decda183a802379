#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vendor::liveroom {

// One datagram of our own wire format. Every datagram starts with kDatagramMagic and its kind.
enum class DatagramKind : uint8_t {
    ConnectRequest = 1,  // protocol version, password
    Accept = 2,
    Refuse = 3,  // reason: the identifier the refused side reports
    Data = 4,    // sequence, last-fragment flag, fragment bytes
    Ack = 5,     // next expected sequence, the sequence received
    Ping = 6,    // stamp
    Pong = 7,    // the ping's stamp
    Disconnect = 8,
};

inline constexpr uint8_t kDatagramMagic = 0x4C;
inline constexpr uint8_t kProtocolVersion = 1;
inline constexpr size_t kMaxFragmentBytes = 1200;
inline constexpr size_t kMaxPasswordBytes = 255;

struct Datagram {
    DatagramKind kind = DatagramKind::Ping;
    uint8_t version = kProtocolVersion;
    uint8_t reason = 0;
    bool lastFragment = false;
    uint32_t sequence = 0;  // Data; Ack: the sequence received
    uint32_t value = 0;     // Ack: next expected sequence; Ping, Pong: stamp
    std::string bytes;      // ConnectRequest: password; Data: fragment
};

std::string encodeDatagram(const Datagram& datagram);
// False for anything but a whole, well-formed datagram: wrong magic, unknown kind, lengths beyond the
// bytes, fragments or passwords over their bounds, trailing bytes.
bool decodeDatagram(const uint8_t* data, size_t size, Datagram* out);

}  // namespace vendor::liveroom
