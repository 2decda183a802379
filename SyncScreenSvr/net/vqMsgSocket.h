#pragma once

#include "SyncScreenSvr/net/vqSocket.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// A socket that sends and receives whole frames: a send queue of messages and a receive buffer cut into
// messages, with connection-state notifications. Frame: total length (including the 8 header bytes) and
// frame type, both 32-bit big-endian, then the payload.
class vqMsgSocket : public vqSocket {
public:
    // One frame. Created with one reference; whoever gets it releases it.
    class vqBaseMsg : public vqRefObject {
    public:
        virtual bool build(int type, const void* data, int length);
        // Fills the message from the frame at the start of bytes; the frame's total length, or <= 0.
        virtual int parse(const uint8_t* bytes, int count);
        virtual void clear();
        // The bytes to put on the wire, null when there are none.
        virtual const uint8_t* getFrame(int* length) const;
        virtual int getPayloadLength() const { return payloadLength_; }
        virtual int getType() const { return type_; }
        virtual const uint8_t* getPayload() const { return payloadLength_ > 0 ? frame_.data() + 8 : nullptr; }
        virtual void setSentBytes(int sent) { sentBytes_ = sent; }
        virtual int getSentBytes() const { return sentBytes_; }

    protected:
        virtual void onBuilt() {}

    private:
        int payloadLength_ = 0;
        int sentBytes_ = 0;
        int type_ = 0;
        std::vector<uint8_t> frame_;
    };

    enum StateCode {
        kConnected = 0,
        kConnectFailed = 1,
        kClosed = 2,
        kBroken = 3,
        kMessageSent = 10,
        kIdleTimeout = 11,
    };
    static constexpr int kFrameHeader = 8;
    static constexpr int kDefaultReceiveMaximum = 0x40000;
    static constexpr size_t kInitialBuffer = 16 * 1024;
    // How long an idle connection's worker waits; arriving bytes and queued messages end the wait early.
    static constexpr int kIdleWaitMs = 50;
    static constexpr size_t kUnlimitedQueue = SIZE_MAX;

    using MessageCallback = void (*)(vqBaseMsg* message, void* user);
    // argument: the address index for states 0 and 1, else 0; message: the sent message for state 10.
    using StateCallback = void (*)(int state, int argument, vqBaseMsg* message, void* user);

    vqMsgSocket() = default;
    void setCallbacks(MessageCallback onMessage, StateCallback onState, void* user);
    void setReceiveMaximum(int bytes) { receiveMaximum_ = bytes; }

    int closeSocket() override;

    virtual void onConnectResult(bool ok, int index);
    virtual void disconnect(bool byError);
    virtual bool isConnected() const { return connected_; }
    bool isConnecting() const { return connecting_; }
    virtual void onMessage(vqBaseMsg* message);
    // Total length of the frame at the start of bytes; -1 while it cannot be known yet.
    virtual int frameLength(const uint8_t* bytes, int count);
    virtual vqBaseMsg* parseFrame(const uint8_t* bytes, int count);
    // True when the frame at the start of bytes can never be received: its length field is 0, negative or
    // above the receive maximum. Such a connection is closed at once rather than left waiting for bytes.
    virtual bool isImpossibleFrame(const uint8_t* bytes, int count);
    int receiveMaximum() const { return receiveMaximum_; }
    virtual void setIdleTimeout(int seconds) { idleTimeout_ = seconds; }
    virtual int getIdleTimeout() const { return idleTimeout_; }
    virtual bool flushSendQueue();
    virtual bool receive(bool* peerClosed);
    virtual void onSent(vqBaseMsg* message);
    virtual void onIdleTimeout();

    // Queues a message for sending from any thread; the queue keeps its own reference. A message that
    // would take the bytes queued past the limit is refused and the connection is broken at its next step:
    // a peer that stops reading must not make us hold everything sent to it.
    bool queueMessage(vqBaseMsg* message);
    // Messages queued and not yet sent completely.
    size_t queuedCount();
    // Bytes queued and not yet sent.
    size_t queuedBytes();
    void setSendQueueLimit(size_t bytes) { sendQueueLimit_ = bytes; }
    // Drops every queued message that keep refuses, except a front message that has begun to leave (its
    // rest must follow, or the peer loses the framing); the bytes dropped.
    size_t dropQueued(bool (*keep)(const vqBaseMsg* message));

    int onStep() override;
    // One step, by whoever steps the socket: inRoll when that is the roll (the socket's own, or its owner's).
    int step(bool inRoll);
    bool waitsToWrite() const override { return writeBlocked_.load(); }

protected:
    ~vqMsgSocket() override;

    struct Candidate {
        int handle;
        bool failed;
    };
    enum class ConnectPoll { Pending, Succeeded, Failed };
    ConnectPoll pollConnects();
    int stepConnecting();
    void fireState(int state, int argument, vqBaseMsg* message);
    // Reads once into the receive buffer; the caller holds the lock.
    bool readOnce(bool* peerClosed);
    void deliverBufferedFrames();
    void closeCandidatesExceptHandle();

    std::vector<Candidate> candidates_;
    std::atomic<bool> connecting_{false};
    std::atomic<bool> connected_{false};

private:
    MessageCallback messageCallback_ = nullptr;
    StateCallback stateCallback_ = nullptr;
    void* callbackUser_ = nullptr;
    std::vector<uint8_t> buffer_;
    size_t start_ = 0;  // first byte not yet cut into a message
    size_t used_ = 0;
    bool received_ = false;  // the last step read bytes
    int receiveMaximum_ = kDefaultReceiveMaximum;
    std::atomic<int64_t> lastActivity_{0};
    int idleTimeout_ = -1;
    // Frames may be shared by several sockets (the relay queues one frame to every receiver), so how much
    // of the front frame went out is kept here, not in the frame.
    std::deque<vqBaseMsg*> sendQueue_;
    size_t frontSent_ = 0;
    size_t queuedBytes_ = 0;
    std::atomic<size_t> sendQueueLimit_{kUnlimitedQueue};
    std::atomic<bool> queueOverflowed_{false};
    std::atomic<bool> writeBlocked_{false};  // the last step found queued bytes the peer would not take
};

namespace vqWire {
inline void putBigEndian32(uint8_t* out, uint32_t value) {
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}
inline uint32_t bigEndian32(const uint8_t* in) {
    return (uint32_t(in[0]) << 24) | (uint32_t(in[1]) << 16) | (uint32_t(in[2]) << 8) | uint32_t(in[3]);
}
inline void putLittleEndian32(uint8_t* out, uint32_t value) {
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
    out[2] = static_cast<uint8_t>(value >> 16);
    out[3] = static_cast<uint8_t>(value >> 24);
}
inline uint32_t littleEndian32(const uint8_t* in) {
    return uint32_t(in[0]) | (uint32_t(in[1]) << 8) | (uint32_t(in[2]) << 16) | (uint32_t(in[3]) << 24);
}
inline void putLittleEndian64(uint8_t* out, uint64_t value) {
    putLittleEndian32(out, static_cast<uint32_t>(value));
    putLittleEndian32(out + 4, static_cast<uint32_t>(value >> 32));
}
inline uint64_t littleEndian64(const uint8_t* in) {
    return uint64_t(littleEndian32(in)) | (uint64_t(littleEndian32(in + 4)) << 32);
}
}  // namespace vqWire
