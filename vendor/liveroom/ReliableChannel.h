#pragma once

#include "vendor/liveroom/Datagram.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace vendor::liveroom {

// Reliable, ordered delivery of whole messages on one channel of one connection, without sockets: the
// owner feeds it datagrams and the time, and sends what it hands out. Messages are split into numbered
// fragments; the receiver acknowledges each fragment with the next sequence it expects, keeps out-of-order
// fragments inside its window only (the sender resends the rest), and puts the fragments back together.
class ReliableChannel {
public:
    static constexpr size_t kMaxMessageBytes = 256 * 1024;
    static constexpr uint32_t kWindow = 128;

    enum class Receipt { Accepted, Ignored, Overflow };

    // False when the message is empty or too big.
    bool queueMessage(std::string bytes);
    // Adds to out the acknowledgement and to messages whatever became deliverable in order. Overflow: the
    // peer sent a message over the size bound; the connection should be dropped.
    Receipt onData(const Datagram& data, std::vector<Datagram>* out, std::vector<std::string>* messages);
    void onAck(const Datagram& ack, int64_t nowMs);
    // Fragments to send now: new ones inside the window and the ones whose resend time passed.
    void update(int64_t nowMs, std::vector<Datagram>* out);

    // Nothing waits to be sent or acknowledged.
    bool idle() const { return pending_.empty() && inFlight_.empty(); }
    int64_t retransmitTimeoutMs() const { return rtoMs_; }

private:
    struct InFlight {
        Datagram datagram;
        int64_t sentAtMs = 0;
        int sends = 0;
    };

    void measure(int64_t sampleMs);
    void deliverInOrder(std::vector<std::string>* messages, Receipt* receipt);

    std::deque<Datagram> pending_;
    std::map<uint32_t, InFlight> inFlight_;
    uint32_t nextSendSequence_ = 0;

    std::map<uint32_t, Datagram> outOfOrder_;
    uint32_t nextExpected_ = 0;
    std::string assembling_;

    uint32_t gapAt_ = 0;
    int gapAcks_ = 0;

    int64_t srttMs_ = -1;
    int64_t rttVarMs_ = 0;
    int64_t rtoMs_ = 100;
};

}  // namespace vendor::liveroom
