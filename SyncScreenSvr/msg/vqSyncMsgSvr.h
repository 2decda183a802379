#pragma once

#include "SyncScreenSvr/core/vqSyncTime.h"
#include "SyncScreenSvr/net/vqTcpClient.h"
#include "SyncScreenSvr/net/vqTcpServer.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

class vqSyncFanOutWorker;
class vqSyncMsgInfo;
class vqSyncMsgSvr;

// One classroom client's connection to the relay: unregistered until its hello names its id.
class vqSyncMsgSvrClient : public vqTcpClient {
public:
    void closeConnection() override;
    void handleMessage(vqBaseMsg* message) override;
    virtual void dispatch(vqSyncMsgInfo* info);
    virtual bool sendFrame(vqBaseMsg* message);
    // Set once by the hello, on the connection's own step.
    virtual std::string getClientId() const { return clientId_; }

protected:
    ~vqSyncMsgSvrClient() override;
    vqSyncMsgSvr* relayServer() const;
    // Closes a connection that did not say hello within the server's time-out.
    int onStep() override;

    std::string clientId_;
    const double acceptedAt_ = vqSyncTime::now();
};

// The message relay: connections announce their id in a hello; messages go unchanged to every named
// connection, and those naming the reserved server id go to the host. File parts go to the HTTP store.
// The relay carries no authentication: the classroom peers rely on that.
class vqSyncMsgSvr : public vqTcpServer {
public:
    using vqBaseMsg = vqMsgSocket::vqBaseMsg;

    void removeClient(vqTcpClient* connection) override;
    vqTcpClient* createClient() override;
    virtual void onClientHello(vqSyncMsgSvrClient* connection);
    virtual void relay(vqSyncMsgSvrClient* connection, vqSyncMsgInfo* info);
    virtual void deliverToHost(vqSyncMsgInfo* info);
    virtual bool sendToClients(const char* ids, int msgId, const void* data, int size);
    virtual void onFilePart(vqSyncMsgSvrClient* connection, vqSyncMsgInfo* info);
    virtual void fireEvent(int event, const char* sendId, const char* recvId, int msgId, void* data, int size);

    size_t registeredCount();

    static constexpr int kDefaultHelloTimeoutMs = 10000;
    static constexpr size_t kDefaultPeerQueueLimit = 4 * 1024 * 1024;
    // How long a connection may stay without a hello before it is closed; set before connections arrive.
    void setHelloTimeout(int milliseconds) { helloTimeoutMs_ = milliseconds; }
    int helloTimeoutMs() const { return helloTimeoutMs_; }

    vqSyncMsgSvr() { setPeerQueueLimit(kDefaultPeerQueueLimit); }
    // Threaded, the relay writes to receivers on a few fan-out workers instead of the sender's thread.
    bool startThreaded(int port) override;

protected:
    ~vqSyncMsgSvr() override = default;
    void onEnd() override;
    void stopFanOut();
    // Writes frame to receiver: through its fan-out worker when there are workers, else at once.
    void sendToReceiver(vqSyncMsgSvrClient* receiver, vqBaseMsg* frame);
    // Queues frame on every registered connection named in the comma-separated ids; true when the reserved
    // server id was among them. Takes the server's lock.
    bool queueToNamed(const char* ids, vqBaseMsg* frame);

    std::map<std::string, vqSyncMsgSvrClient*> table_;  // no references: a connection leaves before it ends
    std::atomic<int> helloTimeoutMs_{kDefaultHelloTimeoutMs};
    std::vector<vqSyncFanOutWorker*> fanOut_;  // the creator's reference each; set before the first client
};
