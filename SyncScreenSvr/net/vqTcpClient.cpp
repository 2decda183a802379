#include "SyncScreenSvr/net/vqTcpClient.h"

#include "SyncScreenSvr/core/vqSyncTime.h"
#include "SyncScreenSvr/net/vqTcpServer.h"

namespace {

void forwardMessage(vqMsgSocket::vqBaseMsg* message, void* user) {
    static_cast<vqTcpClient*>(user)->onSocketMessage(message);
}

void forwardState(int state, int argument, vqMsgSocket::vqBaseMsg* message, void* user) {
    static_cast<vqTcpClient*>(user)->onSocketState(state, argument, message);
}

class PlainMsgSocket : public vqMsgSocket {};

}  // namespace

vqTcpClient::vqTcpClient() { rateWindowStart_ = vqSyncTime::calendarNow(); }

vqTcpClient::~vqTcpClient() { closeConnection(); }

bool vqTcpClient::setServer(vqTcpServer* server) {
    if (server) {
        server->retain();
        server_ = server;
    }
    return true;
}

bool vqTcpClient::attachSocket(int handle) {
    vqMsgSocket* socket = createSocket(handle);
    if (!socket) {
        return false;
    }
    socket->setCallbacks(forwardMessage, forwardState, this);
    if (vqTcpServer* owner = server()) {
        socket->setSendQueueLimit(owner->peerQueueLimit());
    }
    {
        std::lock_guard<std::mutex> lock(socketMutex_);
        socket_ = socket;
    }
    socket->onConnectResult(true, 0);
    return true;
}

void vqTcpClient::closeConnection() {
    if (vqTcpServer* server = server_.exchange(nullptr)) {
        server->removeClient(this);
        server->release();
    }
    vqMsgSocket* socket = nullptr;
    {
        std::lock_guard<std::mutex> lock(socketMutex_);
        socket = socket_.exchange(nullptr);
    }
    if (socket) {
        socket->closeSocket();
        socket->release();
    }
}

void vqTcpClient::onSocketMessage(vqBaseMsg* message) {
    ++messagesReceived_;
    bytesReceived_ += message->getPayloadLength();
    handleMessage(message);
}

void vqTcpClient::handleMessage(vqBaseMsg*) {}

void vqTcpClient::onSocketState(int state, int, vqBaseMsg* message) {
    switch (state) {
        case vqMsgSocket::kClosed:
        case vqMsgSocket::kBroken:
        case vqMsgSocket::kIdleTimeout:
            closeConnection();
            break;
        case vqMsgSocket::kMessageSent:
            onMessageSent(message);
            break;
        default:
            break;
    }
}

vqRef<vqMsgSocket> vqTcpClient::liveSocket() const {
    std::lock_guard<std::mutex> lock(socketMutex_);
    return vqRef<vqMsgSocket>::retained(socket_.load());
}

bool vqTcpClient::send(vqBaseMsg* message) {
    vqRef<vqMsgSocket> socket = liveSocket();
    if (!socket) {
        return false;
    }
    bytesSent_ += message->getPayloadLength();
    ++messagesSent_;
    bool queued = socket->queueMessage(message);
    if (!queued || socket->queuedBytes() > 0) {
        wake();  // the connection's worker sends the rest, or ends a connection whose queue overflowed
    }
    return queued;
}

void vqTcpClient::onMessageSent(vqBaseMsg*) {}

int vqTcpClient::getBitrate(int flags, bool reset) {
    int64_t bytes = 0;
    if (flags & 1) {
        bytes += bytesReceived_;
    }
    if (flags & 2) {
        bytes += bytesSent_;
    }
    int64_t now = vqSyncTime::calendarNow();
    int64_t elapsed = now - rateWindowStart_;
    if (elapsed < 2) {
        return 0;
    }
    if (reset) {
        rateWindowStart_ = now;
        bytesReceived_ = 0;
        bytesSent_ = 0;
    }
    return static_cast<int>(bytes * 8 / elapsed);
}

vqMsgSocket* vqTcpClient::createSocket(int handle) {
    auto* socket = new PlainMsgSocket;
    socket->attach(handle);
    return socket;
}

int vqTcpClient::onStep() {
    // The step may end the connection and release the socket: keep it alive until the step returns.
    vqRef<vqMsgSocket> socket = liveSocket();
    return socket ? socket->step(isRollMode()) : 10;
}

int vqTcpClient::wakeHandle() const {
    vqRef<vqMsgSocket> socket = liveSocket();
    return socket ? socket->handle() : -1;
}

bool vqTcpClient::waitsToWrite() const {
    vqRef<vqMsgSocket> socket = liveSocket();
    return socket && socket->waitsToWrite();
}
