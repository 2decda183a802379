#include "vendor/liveroom/Datagram.h"

#include "vendor/liveroom/BitStream.h"

namespace vendor::liveroom {

std::string encodeDatagram(const Datagram& datagram) {
    BitStream out;
    out.writeUInt8(kDatagramMagic);
    out.writeUInt8(static_cast<uint8_t>(datagram.kind));
    switch (datagram.kind) {
        case DatagramKind::ConnectRequest:
            out.writeUInt8(datagram.version);
            out.writeString(datagram.bytes.substr(0, kMaxPasswordBytes));
            break;
        case DatagramKind::Refuse:
            out.writeUInt8(datagram.reason);
            break;
        case DatagramKind::Data:
            out.writeUInt32(datagram.sequence);
            out.writeUInt8(datagram.lastFragment ? 1 : 0);
            out.writeString(datagram.bytes.substr(0, kMaxFragmentBytes));
            break;
        case DatagramKind::Ack:
            out.writeUInt32(datagram.value);
            out.writeUInt32(datagram.sequence);
            break;
        case DatagramKind::Ping:
        case DatagramKind::Pong:
            out.writeUInt32(datagram.value);
            break;
        case DatagramKind::Accept:
        case DatagramKind::Disconnect:
            break;
    }
    return std::string(reinterpret_cast<const char*>(out.data()), out.size());
}

namespace {

bool readBody(BitStream& in, Datagram* out) {
    uint8_t flag = 0;
    switch (out->kind) {
        case DatagramKind::ConnectRequest:
            return in.readUInt8(&out->version) && in.readString(&out->bytes) &&
                   out->bytes.size() <= kMaxPasswordBytes;
        case DatagramKind::Refuse:
            return in.readUInt8(&out->reason);
        case DatagramKind::Data:
            if (!in.readUInt32(&out->sequence) || !in.readUInt8(&flag) || flag > 1)
                return false;
            out->lastFragment = flag == 1;
            return in.readString(&out->bytes) && out->bytes.size() <= kMaxFragmentBytes;
        case DatagramKind::Ack:
            return in.readUInt32(&out->value) && in.readUInt32(&out->sequence);
        case DatagramKind::Ping:
        case DatagramKind::Pong:
            return in.readUInt32(&out->value);
        case DatagramKind::Accept:
        case DatagramKind::Disconnect:
            return true;
    }
    return false;
}

}  // namespace

bool decodeDatagram(const uint8_t* data, size_t size, Datagram* out) {
    BitStream in(data, size);
    uint8_t magic = 0, kind = 0;
    if (!in.readUInt8(&magic) || magic != kDatagramMagic || !in.readUInt8(&kind))
        return false;
    if (kind < static_cast<uint8_t>(DatagramKind::ConnectRequest) ||
        kind > static_cast<uint8_t>(DatagramKind::Disconnect))
        return false;
    *out = Datagram{};
    out->kind = static_cast<DatagramKind>(kind);
    return readBody(in, out) && in.bytesLeft() == 0;
}

}  // namespace vendor::liveroom
