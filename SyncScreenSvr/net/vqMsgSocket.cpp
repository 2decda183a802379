#include "SyncScreenSvr/net/vqMsgSocket.h"

#include "SyncScreenSvr/core/vqSyncTime.h"
#include "SyncScreenSvr/net/vqRollReadiness.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

bool vqMsgSocket::vqBaseMsg::build(int type, const void* data, int length) {
    clear();
    if (length < 0) {
        return false;
    }
    frame_.resize(static_cast<size_t>(length) + kFrameHeader);
    if (length > 0 && data) {
        std::memcpy(frame_.data() + kFrameHeader, data, static_cast<size_t>(length));
    }
    payloadLength_ = length;
    type_ = type;
    onBuilt();
    vqWire::putBigEndian32(frame_.data(), static_cast<uint32_t>(length + kFrameHeader));
    vqWire::putBigEndian32(frame_.data() + 4, static_cast<uint32_t>(type));
    return true;
}

int vqMsgSocket::vqBaseMsg::parse(const uint8_t* bytes, int count) {
    if (count < 4) {
        return -1;
    }
    int total = static_cast<int>(vqWire::bigEndian32(bytes));
    if (total <= 0) {
        return total;
    }
    if (total < kFrameHeader || total > count) {
        return -1;
    }
    int type = static_cast<int>(vqWire::bigEndian32(bytes + 4));
    return build(type, bytes + kFrameHeader, total - kFrameHeader) ? total : -1;
}

void vqMsgSocket::vqBaseMsg::clear() {
    payloadLength_ = sentBytes_ = type_ = 0;
    frame_.clear();
    frame_.shrink_to_fit();
}

const uint8_t* vqMsgSocket::vqBaseMsg::getFrame(int* length) const {
    if (frame_.empty()) {
        *length = 0;
        return nullptr;
    }
    *length = static_cast<int>(frame_.size());
    return frame_.data();
}

vqMsgSocket::~vqMsgSocket() { closeSocket(); }

void vqMsgSocket::setCallbacks(MessageCallback onMessage, StateCallback onState, void* user) {
    messageCallback_ = onMessage;
    stateCallback_ = onState;
    callbackUser_ = user;
}

void vqMsgSocket::fireState(int state, int argument, vqBaseMsg* message) {
    if (stateCallback_) {
        stateCallback_(state, argument, message, callbackUser_);
    }
}

int vqMsgSocket::closeSocket() {
    std::lock_guard guard(lock_);
    int result = vqSocket::closeSocket();
    for (const Candidate& candidate : candidates_) {
        ::close(candidate.handle);
    }
    candidates_.clear();
    connecting_ = connected_ = false;
    buffer_.clear();
    buffer_.shrink_to_fit();
    start_ = used_ = 0;
    for (vqBaseMsg* message : sendQueue_) {
        message->release();
    }
    sendQueue_.clear();
    frontSent_ = queuedBytes_ = 0;
    queueOverflowed_ = false;
    return result;
}

void vqMsgSocket::onConnectResult(bool ok, int index) {
    {
        std::lock_guard guard(lock_);
        connecting_ = false;
        connected_ = ok;
        if (ok) {
            lastActivity_ = vqSyncTime::calendarNow();
        } else {
            closeSocket();
        }
    }
    fireState(ok ? kConnected : kConnectFailed, index, nullptr);
}

void vqMsgSocket::disconnect(bool byError) {
    bool wasUp = false;
    {
        std::lock_guard guard(lock_);
        wasUp = connected_ || connecting_;
        connecting_ = connected_ = false;
        closeSocket();
    }
    // Only the call that took the connection down reports it, so a local close racing a broken link
    // gives one state, not two.
    if (wasUp) {
        fireState(byError ? kBroken : kClosed, 0, nullptr);
    }
}

void vqMsgSocket::onMessage(vqBaseMsg* message) {
    if (messageCallback_) {
        messageCallback_(message, callbackUser_);
    }
}

int vqMsgSocket::frameLength(const uint8_t* bytes, int count) {
    return count < 4 ? -1 : static_cast<int>(vqWire::bigEndian32(bytes));
}

vqMsgSocket::vqBaseMsg* vqMsgSocket::parseFrame(const uint8_t* bytes, int count) {
    auto* message = new vqBaseMsg;
    if (message->parse(bytes, count) > 0) {
        return message;
    }
    message->release();
    return nullptr;
}

bool vqMsgSocket::isImpossibleFrame(const uint8_t* bytes, int count) {
    if (count < 4) {
        return false;
    }
    int length = static_cast<int>(vqWire::bigEndian32(bytes));
    return length <= 0 || length > receiveMaximum_;
}

bool vqMsgSocket::queueMessage(vqBaseMsg* message) {
    int length = 0;
    message->getFrame(&length);
    size_t bytes = static_cast<size_t>(length);
    size_t limit = sendQueueLimit_;
    std::lock_guard guard(lock_);
    if (queueOverflowed_ || bytes > limit || queuedBytes_ > limit - bytes) {
        queueOverflowed_ = true;
        wake();
        return false;
    }
    message->retain();
    bool waiting = !sendQueue_.empty();
    sendQueue_.push_back(message);
    queuedBytes_ += bytes;
    // With nothing queued before it the frame goes out at once on the caller's thread: a fan-out then
    // costs one write per receiver instead of a wake-up of every receiver's worker. What does not fit
    // waits for the worker; a failed write is found by the worker's next poll.
    if (!waiting && connected_) {
        flushSendQueue();
    }
    if (!sendQueue_.empty()) {
        wake();
    }
    return true;
}

size_t vqMsgSocket::queuedCount() {
    std::lock_guard guard(lock_);
    return sendQueue_.size();
}

size_t vqMsgSocket::queuedBytes() {
    std::lock_guard guard(lock_);
    return queuedBytes_;
}

size_t vqMsgSocket::dropQueued(bool (*keep)(const vqBaseMsg* message)) {
    std::lock_guard guard(lock_);
    size_t dropped = 0;
    std::deque<vqBaseMsg*> kept;
    for (size_t i = 0; i < sendQueue_.size(); ++i) {
        vqBaseMsg* message = sendQueue_[i];
        if ((i == 0 && frontSent_ > 0) || keep(message)) {
            kept.push_back(message);
            continue;
        }
        int length = 0;
        message->getFrame(&length);
        dropped += static_cast<size_t>(length);
        message->release();
    }
    // frontSent_ stays right: a front message with bytes sent is always kept.
    sendQueue_.swap(kept);
    queuedBytes_ -= std::min(queuedBytes_, dropped);
    return dropped;
}

bool vqMsgSocket::flushSendQueue() {
    std::lock_guard guard(lock_);
    while (handle_ >= 0 && !sendQueue_.empty()) {
        vqBaseMsg* message = sendQueue_.front();
        lastActivity_ = vqSyncTime::calendarNow();
        int frameLength = 0;
        const uint8_t* frame = message->getFrame(&frameLength);
        size_t length = static_cast<size_t>(frameLength);
        if (frame && frontSent_ < length) {
            ssize_t n = ::send(handle_, frame + frontSent_, length - frontSent_, MSG_NOSIGNAL);
            if (n < 0) {
                return vqSocketIo::wouldBlock(errno);
            }
            if (n == 0) {
                return true;
            }
            frontSent_ += static_cast<size_t>(n);
            if (frontSent_ < length) {
                return true;
            }
        }
        sendQueue_.pop_front();
        queuedBytes_ -= std::min(queuedBytes_, length);
        frontSent_ = 0;
        onSent(message);
        message->release();
    }
    return handle_ >= 0;
}

void vqMsgSocket::onSent(vqBaseMsg* message) { fireState(kMessageSent, 0, message); }

void vqMsgSocket::onIdleTimeout() {
    lastActivity_ = vqSyncTime::calendarNow();
    fireState(kIdleTimeout, 0, nullptr);
}

bool vqMsgSocket::readOnce(bool* peerClosed) {
    if (handle_ < 0) {
        return false;
    }
    if (start_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + start_, used_ - start_);
        used_ -= start_;
        start_ = 0;
    }
    // The buffer starts small and grows to fit the frame being received, up to the receive maximum; once
    // it is empty again it shrinks back, so an idle connection keeps little memory.
    int64_t frame = frameLength(buffer_.data(), static_cast<int>(used_));
    if (used_ == 0 && buffer_.size() > kInitialBuffer) {
        buffer_.resize(kInitialBuffer);
        buffer_.shrink_to_fit();
    }
    size_t needed = buffer_.empty() ? kInitialBuffer : 0;
    if (frame > static_cast<int64_t>(buffer_.size())) {
        if (frame > receiveMaximum_) {
            return false;
        }
        needed = static_cast<size_t>(std::min<int64_t>(frame + 1024, receiveMaximum_));
    } else if (frame < 0 && !buffer_.empty() && used_ == buffer_.size()) {
        // The frame's length is not known yet (an HTTP header block still arriving): room doubles.
        needed = std::min(buffer_.size() * 2, static_cast<size_t>(receiveMaximum_));
    }
    if (needed > buffer_.size()) {
        buffer_.resize(needed);
    }
    if (used_ >= buffer_.size()) {
        return false;
    }
    lastActivity_ = vqSyncTime::calendarNow();
    ssize_t n = ::recv(handle_, buffer_.data() + used_, buffer_.size() - used_, 0);
    if (n == 0) {
        *peerClosed = true;
        return false;
    }
    if (n < 0) {
        return vqSocketIo::wouldBlock(errno);
    }
    used_ += static_cast<size_t>(n);
    received_ = true;
    return true;
}

void vqMsgSocket::deliverBufferedFrames() {
    for (;;) {
        vqBaseMsg* message = nullptr;
        {
            std::lock_guard guard(lock_);
            int available = static_cast<int>(used_ - start_);
            int length = frameLength(buffer_.data() + start_, available);
            if (length <= 0 || length > available) {
                return;
            }
            message = parseFrame(buffer_.data() + start_, length);
            start_ += static_cast<size_t>(length);
        }
        // A frame that did not parse is dropped; the frames behind it are still cut.
        if (message) {
            onMessage(message);
            message->release();
        }
    }
}

bool vqMsgSocket::receive(bool* peerClosed) {
    *peerClosed = false;
    bool ok = false;
    {
        std::lock_guard guard(lock_);
        ok = readOnce(peerClosed);
    }
    deliverBufferedFrames();
    std::lock_guard guard(lock_);
    return ok && !isImpossibleFrame(buffer_.data() + start_, static_cast<int>(used_ - start_));
}

void vqMsgSocket::closeCandidatesExceptHandle() {
    for (const Candidate& candidate : candidates_) {
        if (candidate.handle != handle_) {
            ::close(candidate.handle);
        }
    }
    candidates_.clear();
}

vqMsgSocket::ConnectPoll vqMsgSocket::pollConnects() {
    std::vector<pollfd> waiting;
    for (const Candidate& candidate : candidates_) {
        if (!candidate.failed) {
            waiting.push_back({candidate.handle, POLLOUT, 0});
        }
    }
    if (waiting.empty()) {
        return ConnectPoll::Failed;
    }
    int ready = ::poll(waiting.data(), waiting.size(), 50);
    if (ready < 0) {
        return ConnectPoll::Failed;
    }
    if (ready == 0) {
        return ConnectPoll::Pending;
    }
    size_t next = 0;
    for (Candidate& candidate : candidates_) {
        if (candidate.failed) {
            continue;
        }
        const pollfd& entry = waiting[next++];
        if (entry.revents == 0) {
            continue;
        }
        int error = 0;
        socklen_t size = sizeof(error);
        if (getsockopt(candidate.handle, SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
            continue;
        }
        // The pending error is read once: a failed attempt is remembered, not polled again.
        if (error == 0 && (entry.revents & POLLOUT)) {
            handle_ = candidate.handle;
            return ConnectPoll::Succeeded;
        }
        candidate.failed = true;
    }
    bool allFailed = std::all_of(candidates_.begin(), candidates_.end(), [](const Candidate& c) { return c.failed; });
    return allFailed ? ConnectPoll::Failed : ConnectPoll::Pending;
}

int vqMsgSocket::stepConnecting() {
    bool ok = false;
    int index = -1;
    {
        std::lock_guard guard(lock_);
        ConnectPoll result = pollConnects();
        if (result == ConnectPoll::Pending) {
            return 10;
        }
        ok = result == ConnectPoll::Succeeded;
        for (size_t i = 0; i < candidates_.size(); ++i) {
            if (candidates_[i].handle == handle_) {
                index = static_cast<int>(i);
            }
        }
        closeCandidatesExceptHandle();
    }
    onConnectResult(ok, index);
    return 0;
}

int vqMsgSocket::onStep() { return step(isRollMode()); }

int vqMsgSocket::step(bool inRoll) {
    if (!connected_ && !connecting_) {
        return 100;
    }
    if (connecting_) {
        return stepConnecting();
    }
    if (queueOverflowed_) {
        disconnect(true);
        return 100;
    }
    if (idleTimeout_ > 0 && vqSyncTime::calendarNow() - lastActivity_ > idleTimeout_) {
        onIdleTimeout();
        return 10;
    }
    bool readable = false;
    bool writable = false;
    bool error = false;
    bool sending = false;
    {
        std::lock_guard guard(lock_);
        sending = !sendQueue_.empty();
        received_ = false;
        // In the roll, a connection with nothing to send asks the round's shared wait instead of polling
        // on its own, and reads at once when that found bytes (a read that finds none costs what a poll
        // would): hundreds of idle connections cost one system call a round, and a message one read.
        if (inRoll && !sending) {
            if (handle_ < 0) {
                return 100;
            }
            if (!vqRollReadiness::mayBeReady(handle_)) {
                writeBlocked_ = false;
                return kIdleWaitMs;
            }
            readable = true;
        } else if (poll(&readable, &writable, &error) < 0) {
            return 100;
        }
    }
    if (error) {
        disconnect(true);
        return 100;
    }
    if (writable && !flushSendQueue()) {
        disconnect(true);
        return 100;
    }
    if (readable) {
        bool peerClosed = false;
        if (!receive(&peerClosed)) {
            disconnect(!peerClosed);
            return 100;
        }
    }
    // A live connection is stepped again at once while it moves bytes. Idle, it waits a moment instead of
    // spinning: a worker per connection spinning on its lock starves the threads that queue messages.
    // Queueing a message wakes the worker at once. Bytes a stalled peer does not take wait the same way,
    // for writability, so a peer that stops reading does not keep a worker busy.
    std::lock_guard guard(lock_);
    bool blocked = !writable && !received_ && !sendQueue_.empty();
    writeBlocked_ = blocked;
    return (!blocked && (sending || received_ || !sendQueue_.empty())) ? 0 : kIdleWaitMs;
}
