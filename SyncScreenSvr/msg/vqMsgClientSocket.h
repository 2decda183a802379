#pragma once

#include "SyncScreenSvr/net/vqClientSocket.h"

#include <string>
#include <vector>

// The client side of the message relay: races connections to every server address, keeps the first that
// answers, says hello with its client id, sends the host's messages and uploads, and reports received
// messages and connection changes as events (1 connected, 2 disconnected, 3 message). It never reconnects.
class vqMsgClientSocket : public vqClientSocket {
public:
    using EventSink = void (*)(int event, const char* sendId, const char* recvId, int msgId, void* data, int size,
                               void* user);
    enum Event { kEventConnected = 1, kEventDisconnected = 2, kEventMessage = 3 };
    enum Reason { kReasonFailed = 0, kReasonClosed = 1, kReasonBroken = 2 };

    vqMsgClientSocket(std::string clientId, EventSink sink, void* user);

    bool start(const std::vector<std::string>& addresses, int port, int index, bool threaded);
    bool sendMessage(const char* recvId, int msgId, const void* data, int size);
    bool sendHello();
    bool sendFile(const char* path, const char* name, int offset, int total, const void* data, int size);

    void onMessage(vqBaseMsg* message) override;
    virtual void onState(int state, int argument);
    virtual void fireEvent(int event, const char* sendId, const char* recvId, int msgId, void* data, int size);

    const std::string& clientId() const { return clientId_; }

protected:
    ~vqMsgClientSocket() override = default;
    bool queueInfo(class vqSyncMsgInfo* info);

    const std::string clientId_;
    EventSink sink_;
    void* sinkUser_;
    std::vector<std::string> addresses_;
    int port_ = 0;
    int currentIndex_ = -1;
    bool threaded_ = false;
};
