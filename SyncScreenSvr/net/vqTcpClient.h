#pragma once

#include "SyncScreenSvr/net/vqMsgSocket.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class vqTcpServer;

// One accepted connection: an active object around its framed socket. It holds a reference to its server
// until it ends, and tells the server before its socket is released, so a sender that found it in the
// server's list under the server's lock always finds a live socket.
class vqTcpClient : public vqBaseThread {
public:
    using vqBaseMsg = vqMsgSocket::vqBaseMsg;

    virtual bool setServer(vqTcpServer* server);
    virtual bool attachSocket(int handle);
    virtual void closeConnection();
    virtual void onSocketMessage(vqBaseMsg* message);
    virtual void handleMessage(vqBaseMsg* message);
    virtual void onSocketState(int state, int argument, vqBaseMsg* message);
    virtual bool send(vqBaseMsg* message);
    virtual void onMessageSent(vqBaseMsg* message);
    // Bits per second over the rate window (bit 0: received, bit 1: sent); 0 before 2 seconds passed.
    virtual int getBitrate(int flags, bool reset);
    virtual vqMsgSocket* createSocket(int handle);

    int messagesSent() const { return messagesSent_; }
    int messagesReceived() const { return messagesReceived_; }

protected:
    vqTcpClient();
    ~vqTcpClient() override;
    int onStep() override;
    void onEnd() override { closeConnection(); }
    int wakeHandle() const override;
    bool waitsToWrite() const override;
    vqTcpServer* server() const { return server_.load(); }
    // The socket, retained for the caller: senders on other threads (fan-out workers) may use it while the
    // connection ends, so it is taken under the same lock that lets it go.
    vqRef<vqMsgSocket> liveSocket() const;

private:

    std::atomic<vqTcpServer*> server_{nullptr};
    mutable std::mutex socketMutex_;
    std::atomic<vqMsgSocket*> socket_{nullptr};
    std::atomic<int> messagesSent_{0};
    std::atomic<int> messagesReceived_{0};
    std::atomic<int64_t> bytesSent_{0};
    std::atomic<int64_t> bytesReceived_{0};
    std::atomic<int64_t> rateWindowStart_{0};

    friend class vqTcpServer;
};
