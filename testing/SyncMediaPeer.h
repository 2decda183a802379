#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <cerrno>
#include <optional>
#include <vector>

namespace vqtest {

using Bytes = std::vector<uint8_t>;

inline uint32_t readLe32(const uint8_t* in) {
    return uint32_t(in[0]) | (uint32_t(in[1]) << 8) | (uint32_t(in[2]) << 16) | (uint32_t(in[3]) << 24);
}

inline void writeLe32(uint8_t* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

inline Bytes leWord(uint32_t value) {
    Bytes out(4);
    writeLe32(out.data(), value);
    return out;
}

// A client of the media relay on a plain blocking socket: sends frames as a broadcaster or receiver would,
// and reads what the relay sends, each read bounded by a 5-second time-out.
class MediaPeer {
public:
    explicit MediaPeer(int port, int receiveBuffer = 0) {
        handle_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0) {
            setsockopt(handle_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
        }
        timeval wait{5, 0};
        setsockopt(handle_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        setsockopt(handle_, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof(wait));
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
        connected_ = ::connect(handle_, reinterpret_cast<sockaddr*>(&where), sizeof(where)) == 0;
    }
    ~MediaPeer() { ::close(handle_); }
    MediaPeer(const MediaPeer&) = delete;
    MediaPeer& operator=(const MediaPeer&) = delete;

    bool connected() const { return connected_; }

    // A frame: total length and type, big-endian, then the payload.
    bool sendFrame(uint32_t type, const Bytes& payload, uint32_t claimedLength = 0) {
        uint32_t total = claimedLength ? claimedLength : static_cast<uint32_t>(payload.size() + 8);
        Bytes frame(8);
        for (int i = 0; i < 4; ++i) {
            frame[i] = static_cast<uint8_t>(total >> (24 - 8 * i));
            frame[4 + i] = static_cast<uint8_t>(type >> (24 - 8 * i));
        }
        frame.insert(frame.end(), payload.begin(), payload.end());
        return sendAll(frame);
    }
    bool sendRecord(const Bytes& record) { return sendFrame(1, record); }
    bool sayBroadcaster() { return sendRecord(leWord(1)); }
    bool sayReceiver() { return sendRecord(leWord(2)); }

    // The payload of the next frame of type 1; nothing on a time-out, a close or another frame type.
    std::optional<Bytes> readRecord() {
        uint8_t header[8];
        if (!readAll(header, sizeof(header))) {
            return std::nullopt;
        }
        uint32_t total = (uint32_t(header[0]) << 24) | (uint32_t(header[1]) << 16) | (uint32_t(header[2]) << 8) |
                         uint32_t(header[3]);
        if (total < 8 || header[7] != 1) {
            return std::nullopt;
        }
        Bytes payload(total - 8);
        if (!readAll(payload.data(), payload.size())) {
            return std::nullopt;
        }
        return payload;
    }
    // Reads exactly size bytes, whatever frames they belong to.
    bool readBytes(size_t size) {
        Bytes dropped(size);
        return readAll(dropped.data(), size);
    }
    // True when the relay closed the connection, reading and dropping what it sent first.
    bool closedByRelay() {
        char chunk[65536];
        ssize_t n = 0;
        while ((n = ::recv(handle_, chunk, sizeof(chunk), 0)) > 0) {
        }
        return n == 0;
    }
    // True when bytes wait to be read, without waiting.
    bool hasPendingBytes() {
        char byte = 0;
        return ::recv(handle_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
    }

private:
    bool sendAll(const Bytes& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(handle_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += static_cast<size_t>(n);
        }
        return true;
    }
    bool readAll(uint8_t* out, size_t size) {
        size_t got = 0;
        while (got < size) {
            ssize_t n = ::recv(handle_, out + got, size - got, 0);
            if (n < 0 && errno == EINTR) {
                continue;  // a signal for another part of the process (a child that ended)
            }
            if (n <= 0) {
                return false;
            }
            got += static_cast<size_t>(n);
        }
        return true;
    }

    int handle_ = -1;
    bool connected_ = false;
};

}  // namespace vqtest
