#pragma once

#include "SyncScreenSvr/core/vqBaseThread.h"
#include "SyncScreenSvr/net/vqMsgSocket.h"

#include <atomic>
#include <cstddef>
#include <set>

class vqSocket;
class vqTcpClient;

// The listening side of the library's servers: accepts connections on its step and turns each into a
// connection object with its own framed socket, started the way the server runs (own thread or roll).
class vqTcpServer : public vqBaseThread {
public:
    virtual bool startThreaded(int port);
    virtual bool startRolling(int port);
    virtual bool openListener(int port);
    virtual void closeAll();
    // Called by a connection that ends; the list's reference passes to the ending connection.
    virtual void removeClient(vqTcpClient* connection);
    virtual void addClient(vqTcpClient* connection);
    virtual vqTcpClient* createClient();

    // The port the listener is bound to (useful after listening on port 0); 0 when not listening.
    int listenPort();
    size_t clientCount();
    // The most bytes queued for one connection before it is broken; set before connections arrive.
    void setPeerQueueLimit(size_t bytes) { peerQueueLimit_ = bytes; }
    size_t peerQueueLimit() const { return peerQueueLimit_; }

protected:
    ~vqTcpServer() override;
    int onStep() override;
    void onEnd() override { closeAll(); }
    int wakeHandle() const override;
    // The accepted connections; the caller holds lock_ while it looks at them.
    const std::set<vqTcpClient*>& clientsLocked() const { return clients_; }

private:
    std::atomic<vqSocket*> listener_{nullptr};  // set and cleared under the lock
    std::set<vqTcpClient*> clients_;  // one reference each, in address order
    std::atomic<size_t> peerQueueLimit_{vqMsgSocket::kUnlimitedQueue};
};
