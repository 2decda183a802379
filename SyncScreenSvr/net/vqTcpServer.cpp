#include "SyncScreenSvr/net/vqTcpServer.h"

#include "SyncScreenSvr/net/vqMsgSocket.h"
#include "SyncScreenSvr/net/vqSocket.h"
#include "SyncScreenSvr/net/vqTcpClient.h"

#include <unistd.h>

#include <mutex>
#include <vector>

namespace {
// A plain listening socket object.
class ListeningSocket : public vqSocket {};
}  // namespace

vqTcpServer::~vqTcpServer() { closeAll(); }

bool vqTcpServer::startThreaded(int port) { return openListener(port) && startThread(); }

bool vqTcpServer::startRolling(int port) { return openListener(port) && startInRoll(); }

bool vqTcpServer::openListener(int port) {
    auto* socket = new ListeningSocket;
    if (!socket->listenOn(port, false)) {
        socket->closeSocket();
        socket->release();
        return false;
    }
    std::lock_guard guard(lock_);
    if (vqSocket* old = listener_.exchange(socket)) {
        old->release();
    }
    return true;
}

void vqTcpServer::closeAll() {
    std::set<vqTcpClient*> taken;
    vqSocket* listener = nullptr;
    {
        std::lock_guard guard(lock_);
        taken.swap(clients_);
        listener = listener_.exchange(nullptr);
    }
    for (vqTcpClient* connection : taken) {
        connection->stop();
    }
    if (listener) {
        listener->closeSocket();
        listener->release();
    }
}

void vqTcpServer::removeClient(vqTcpClient* connection) {
    bool present = false;
    {
        std::lock_guard guard(lock_);
        present = clients_.erase(connection) > 0;
    }
    if (present) {
        connection->stop();
    }
}

void vqTcpServer::addClient(vqTcpClient* connection) {
    std::lock_guard guard(lock_);
    connection->retain();
    clients_.insert(connection);
}

vqTcpClient* vqTcpServer::createClient() {
    struct PlainConnection : vqTcpClient {};
    return new PlainConnection;
}

int vqTcpServer::listenPort() {
    std::lock_guard guard(lock_);
    vqSocket* listener = listener_.load();
    return listener ? listener->localPort() : 0;
}

size_t vqTcpServer::clientCount() {
    std::lock_guard guard(lock_);
    return clients_.size();
}

int vqTcpServer::onStep() {
    for (;;) {
        int handle = -1;
        {
            std::lock_guard guard(lock_);
            vqSocket* listener = listener_.load();
            if (!listener || listener->handle() < 0) {
                return 100;
            }
            bool readable = false;
            if (listener->poll(&readable, nullptr, nullptr) < 0) {
                return 100;
            }
            if (!readable) {
                return vqMsgSocket::kIdleWaitMs;
            }
            if (!listener->accept(&handle, nullptr)) {
                return 100;
            }
        }
        vqTcpClient* connection = createClient();
        bool added = false;
        if (connection && connection->setServer(this) && connection->attachSocket(handle)) {
            addClient(connection);
            added = true;
            // Started after it is listed, so a connection that ends at once finds itself in the list.
            bool started = isRollMode() ? connection->startInRoll() : connection->startThread();
            if (!started) {
                removeClient(connection);
            }
        }
        if (connection) {
            connection->release();
        }
        if (!added) {
            ::close(handle);
        }
    }
}

int vqTcpServer::wakeHandle() const {
    vqSocket* listener = listener_.load();
    return listener ? listener->handle() : -1;
}
