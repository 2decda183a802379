/*
 * Numbers, sends and resends fragments on one side, and reorders, acknowledges and joins them on
 * the other. A message goes from queueMessage into pending_, moves to inFlight_ when update finds
 * room in the window, and leaves when onAck covers it. Incoming fragments wait in outOfOrder_
 * until nextExpected_ reaches them, then grow assembling_ until a last fragment completes the
 * message. Round trips measured in onAck set the resend delay that update uses.
 */
#include "vendor/liveroom/ReliableChannel.h"

#include <algorithm>

namespace vendor::liveroom {

namespace {

constexpr int64_t kMinRtoMs = 20;
constexpr int64_t kMaxRtoMs = 1000;

// Sequence a comes before b, with wrap-around.
bool before(uint32_t a, uint32_t b) {
    // The unsigned difference wraps and its sign gives the order: a = 0xFFFFFFFF, b = 0 yields -1,
    // so a comes first. This holds while the two are less than 2^31 apart.
    return static_cast<int32_t>(a - b) < 0;
}

}  // namespace

bool ReliableChannel::queueMessage(std::string bytes) {
    if (bytes.empty() || bytes.size() > kMaxMessageBytes)
        return false;
    for (size_t at = 0; at < bytes.size(); at += kMaxFragmentBytes) {
        Datagram fragment;
        fragment.kind = DatagramKind::Data;
        fragment.sequence = nextSendSequence_++;
        fragment.bytes = bytes.substr(at, kMaxFragmentBytes);
        // Also true when the size is an exact multiple of the fragment size, so no empty fragment
        // follows.
        fragment.lastFragment = at + kMaxFragmentBytes >= bytes.size();
        pending_.push_back(std::move(fragment));
    }
    return true;
}

ReliableChannel::Receipt ReliableChannel::onData(const Datagram& data, std::vector<Datagram>* out,
                                                 std::vector<std::string>* messages) {
    Receipt receipt = Receipt::Ignored;
    const bool inWindow =
        !before(data.sequence, nextExpected_) && before(data.sequence, nextExpected_ + kWindow);
    if (inWindow && !outOfOrder_.count(data.sequence)) {
        outOfOrder_.emplace(data.sequence, data);
        receipt = Receipt::Accepted;
        deliverInOrder(messages, &receipt);
    }
    // Beyond the window nothing is acknowledged, so the sender resends it later.
    if (!inWindow && !before(data.sequence, nextExpected_))
        return receipt;
    // Old duplicates are acknowledged again too, since the first acknowledgement may have been
    // lost and the sender would keep resending.
    Datagram ack;
    ack.kind = DatagramKind::Ack;
    ack.value = nextExpected_;
    ack.sequence = data.sequence;
    out->push_back(ack);
    return receipt;
}

void ReliableChannel::deliverInOrder(std::vector<std::string>* messages, Receipt* receipt) {
    for (auto it = outOfOrder_.find(nextExpected_); it != outOfOrder_.end();
         it = outOfOrder_.find(nextExpected_)) {
        // Checked before appending, so assembling_ stays within the bound. nextExpected_ does not
        // advance, which leaves the channel stuck here until its owner drops it.
        if (assembling_.size() + it->second.bytes.size() > kMaxMessageBytes) {
            *receipt = Receipt::Overflow;
            return;
        }
        assembling_ += it->second.bytes;
        if (it->second.lastFragment) {
            messages->push_back(std::move(assembling_));
            assembling_.clear();
        }
        outOfOrder_.erase(it);
        ++nextExpected_;
    }
}

void ReliableChannel::onAck(const Datagram& ack, int64_t nowMs) {
    // Acknowledgements past a gap that stays open: the fragment at the gap was lost; resend it now rather
    // than at its timer.
    if (ack.value == gapAt_ && ack.sequence != ack.value) {
        auto lost = inFlight_.find(gapAt_);
        // If 5 is lost, the acknowledgement of 4 sets gapAt_ to 5, and those of 6, 7 and 8 count
        // to three. Testing for exactly 3 allows one early resend per gap. Backdating by 16 times
        // the maximum delay exceeds the longest backoff, 8 times, so the next update resends it.
        if (++gapAcks_ == 3 && lost != inFlight_.end())
            lost->second.sentAtMs = nowMs - kMaxRtoMs * 16;
    } else if (ack.value != gapAt_) {
        gapAt_ = ack.value;
        gapAcks_ = 0;
    }
    auto one = inFlight_.find(ack.sequence);
    if (one != inFlight_.end()) {
        // Only a fragment sent once gives a round trip that is surely its own.
        if (one->second.sends == 1)
            measure(nowMs - one->second.sentAtMs);
        inFlight_.erase(one);
    }
    while (!inFlight_.empty() && before(inFlight_.begin()->first, ack.value))
        inFlight_.erase(inFlight_.begin());
}

// A first sample of 80 gives a mean of 80, a variation of 40 and a delay of 80 + 160 + 5 = 245 ms.
// A second of 120 gives 85, 40 and 250 ms.
void ReliableChannel::measure(int64_t sampleMs) {
    sampleMs = std::max<int64_t>(sampleMs, 0);
    if (srttMs_ < 0) {
        srttMs_ = sampleMs;
        rttVarMs_ = sampleMs / 2;
    } else {
        rttVarMs_ = (3 * rttVarMs_ + std::abs(srttMs_ - sampleMs)) / 4;
        srttMs_ = (7 * srttMs_ + sampleMs) / 8;
    }
    rtoMs_ = std::clamp(srttMs_ + 4 * rttVarMs_ + 5, kMinRtoMs, kMaxRtoMs);
}

void ReliableChannel::update(int64_t nowMs, std::vector<Datagram>* out) {
    for (auto& [sequence, flight] : inFlight_) {
        // The wait doubles with each send up to eightfold: at 100 ms it is 100, 200, 400, 800,
        // then stays 800.
        if (nowMs - flight.sentAtMs < rtoMs_ << std::min(flight.sends - 1, 3))
            continue;
        flight.sentAtMs = nowMs;
        ++flight.sends;
        out->push_back(flight.datagram);
    }
    // The receiver keeps only kWindow sequences from the oldest unacknowledged one.
    while (!pending_.empty() &&
           (inFlight_.empty() || pending_.front().sequence - inFlight_.begin()->first < kWindow)) {
        InFlight flight{std::move(pending_.front()), nowMs, 1};
        pending_.pop_front();
        out->push_back(flight.datagram);
        inFlight_.emplace(flight.datagram.sequence, std::move(flight));
    }
}

}  // namespace vendor::liveroom
